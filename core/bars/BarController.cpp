#include "core/bars/BarController.h"

#include "core/bars/BarDisplay.h"
#include "core/hub/OversightModel.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void BarController::Awake() { oversightModel = GetComponent<OversightModel>(); }

void BarController::Start() {
    auto* hub = oversightModel.Get();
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
    // The stored energy from the scene's first frame: counting up from empty, the bar would read
    // for a moment as energy the horse lacks (just after a race cut short gave it back, too).
    if (auto* bar = energyBar.Get()) {
        const auto max = static_cast<float>(hub->GetMaxEnergy());
        bar->UpdateDisplayQuick(static_cast<float>(hub->EnergyBank().GetHorseEnergy(currentHorse_)), max);
        bar->UpdatePreviousMax(max);
    }
    RefreshLevel();
    RefreshXP();
}

void BarController::SetCanUpdateDisplay(bool value) {
    canUpdateDisplay = value;
    if (!value) return;
    RefreshXP();
    RefreshLevel();
}

void BarController::SetCurrentHorse(int currentHorse) {
    currentHorse_ = currentHorse;
    RefreshEnergy();
    RefreshLevel();
    RefreshXP();
}

void BarController::RefreshXP() {
    auto* hub = oversightModel.Get();
    auto* bar = xpBar.Get();
    if (!hub || !bar) return;
    const auto& bank = hub->XpAndLevelBank();
    const int lower = bank.CalcHorseLowerXPBound(currentHorse_);
    bar->UpdateDisplay(static_cast<float>(bank.GetHorseXP(currentHorse_) - lower),
                       static_cast<float>(bank.CalcHorseUpperXPBound(currentHorse_) - lower));
}

void BarController::RefreshLevel() {
    auto* hub = oversightModel.Get();
    if (auto* label = horseLevel.Get(); hub && label)
        label->SetText(std::to_string(hub->XpAndLevelBank().CalcHorseLevel(currentHorse_)));
}

void BarController::RefreshEnergy() {
    auto* hub = oversightModel.Get();
    auto* bar = energyBar.Get();
    if (!hub || !bar) return;
    bar->UpdateDisplay(static_cast<float>(hub->EnergyBank().GetHorseEnergy(currentHorse_)),
                       static_cast<float>(hub->GetMaxEnergy()));
}

}
