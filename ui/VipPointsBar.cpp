#include "ui/VipPointsBar.h"

#include "core/bars/BarDisplay.h"
#include "engine/ui/UILabel.h"
#include "ui/VipPointsController.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void VipPointsBar::Awake() {
    vipPointsController = engine::Object::FindObjectOfType<VipPointsController>();
    vipBar = GetComponent<BarDisplay>();
}

void VipPointsBar::Start() {
    auto* controller = vipPointsController.Get();
    if (!controller) return;
    Listen(controller->Bank().VipPointsChanged, [this](VipPointsBank&) { RefreshBar(); });
    Listen(controller->Bank().VipLevelChanged, [this](VipPointsBank&, const IntIdEventArgs&) {
        // The points event before the level change has already set the bar.
        if (!vipBar || !vipBar->wrapPending()) RefreshLevel();
    });
    if (auto* bar = vipBar.Get()) Listen(bar->EndOfBarReached, [this] { RefreshLevel(); });
    RefreshBar();
    RefreshLevel();
}

void VipPointsBar::RefreshBar() {
    auto* controller = vipPointsController.Get();
    auto* bar = vipBar.Get();
    if (!controller || !bar) return;
    const auto& bank = controller->Bank();
    const int lower = bank.CalcLowerVipPointBound();
    bar->UpdateDisplay(static_cast<float>(bank.VipPoints() - lower),
                       static_cast<float>(bank.CalcUpperVipPointBound() - lower));
}

void VipPointsBar::RefreshLevel() {
    auto* controller = vipPointsController.Get();
    if (auto* label = vipLevelLabel.Get(); controller && label)
        label->SetText(std::to_string(controller->Bank().VipLevel()));
}

}
