/*
 * Feeds one horse's XP, level and energy from the hub's banks to two bars and a label. Bank events
 * act only as triggers: each refresh reads the values for currentHorse_ again, so an event for
 * another slot merely redraws the same numbers. Start subscribes and shows settled bars; later XP
 * and energy refreshes animate.
 */
#include "core/bars/BarController.h"

#include "core/bars/BarDisplay.h"
#include "core/hub/OversightModel.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void BarController::Awake() { oversightModel = GetComponent<OversightModel>(); }

void BarController::Start() {
    auto* hub = oversightModel.Get();
    // Without a hub nothing is subscribed or shown; the refresh methods check again because they
    // can also be reached through the public setters.
    if (!hub) return;
    currentHorse_ = hub->SelectedHorse();
    auto& xp = hub->XpAndLevelBank();
    Listen(xp.HorseXPValueChanged, [this](XPandLevelBank&, const IntIdEventArgs&) {
        if (canUpdateDisplay) RefreshXP();
    });
    Listen(xp.HorseLevelChanged, [this](XPandLevelBank&, const IntIdEventArgs&) {
        if (canUpdateDisplay) RefreshLevel();
    });
    Listen(hub->EnergyBank().EnergyValueChanged, [this](EnergyBank&, const IntIdEventArgs&) { RefreshEnergy(); });
    // The stored values from the scene's first frame: counting up from empty, a bar would read for
    // a moment as energy the horse lacks (just after a race cut short gave it back, too) or XP it
    // lost.
    RefreshEnergy(true);
    RefreshLevel();
    RefreshXP(true);
}

void BarController::SetCanUpdateDisplay(bool value) {
    canUpdateDisplay = value;
    if (!value) return;
    // Events skipped during the hold are not queued; one refresh from the bank catches up with all
    // of them. Energy is left out because it was never held.
    RefreshXP();
    RefreshLevel();
}

void BarController::SetCurrentHorse(int currentHorse) {
    // Set before the refreshes, which read it. They do not consult canUpdateDisplay, so a switch
    // shows the new horse even during a hold.
    currentHorse_ = currentHorse;
    RefreshEnergy();
    RefreshLevel();
    RefreshXP();
}

void BarController::RefreshXP(bool atOnce) {
    auto* hub = oversightModel.Get();
    if (!hub) return;
    const auto& bank = hub->XpAndLevelBank();
    // The bar shows progress within the level, so both numbers are taken from its lower bound: XP
    // 150 between 100 and 300 shows as 50 of 200.
    const int lower = bank.CalcHorseLowerXPBound(currentHorse_);
    Show(xpBar.Get(), static_cast<float>(bank.GetHorseXP(currentHorse_) - lower),
         static_cast<float>(bank.CalcHorseUpperXPBound(currentHorse_) - lower), atOnce);
}

void BarController::RefreshLevel() {
    auto* hub = oversightModel.Get();
    if (auto* label = horseLevel.Get(); hub && label)
        label->SetText(std::to_string(hub->XpAndLevelBank().CalcHorseLevel(currentHorse_)));
}

void BarController::RefreshEnergy(bool atOnce) {
    if (auto* hub = oversightModel.Get())
        Show(energyBar.Get(), static_cast<float>(hub->EnergyBank().GetHorseEnergy(currentHorse_)),
             static_cast<float>(hub->GetMaxEnergy()), atOnce);
}

void BarController::Show(BarDisplay* bar, float value, float max, bool atOnce) {
    if (!bar) return;
    if (atOnce) bar->ShowSettled(value, max);
    else bar->UpdateDisplay(value, max);
}

}
