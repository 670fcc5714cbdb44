#include "core/bars/PlayerXPDisplay.h"

#include "core/bars/BarDisplay.h"
#include "core/hub/OversightModel.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void PlayerXPDisplay::Awake() {
    oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    xpBar = GetComponent<BarDisplay>();
}

void PlayerXPDisplay::Start() {
    auto* hub = oversightModel.Get();
    if (!hub) return;
    Listen(hub->XpAndLevelBank().PlayerXPValueChanged, [this](XPandLevelBank&) { RefreshBar(); });
    Listen(hub->XpAndLevelBank().PlayerLevelChanged, [this](XPandLevelBank&, const IntIdEventArgs&) {
        if (!xpBar || !xpBar->wrapPending()) RefreshLevel();
    });
    if (auto* bar = xpBar.Get()) Listen(bar->EndOfBarReached, [this] { RefreshLevel(); });
    RefreshBar();
    RefreshLevel();
}

void PlayerXPDisplay::RefreshBar() {
    auto* hub = oversightModel.Get();
    auto* bar = xpBar.Get();
    if (!hub || !bar) return;
    const auto& bank = hub->XpAndLevelBank();
    const int lower = bank.CalcPlayerLowerXPBound();
    bar->UpdateDisplay(static_cast<float>(bank.GetPlayerXP() - lower), static_cast<float>(bank.CalcUpperXPBound() - lower));
}

void PlayerXPDisplay::RefreshLevel() {
    auto* hub = oversightModel.Get();
    if (auto* label = playerLevel.Get(); hub && label) label->SetText(std::to_string(hub->XpAndLevelBank().PlayerLevel()));
}

}
