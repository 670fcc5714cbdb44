/*
 * Hands the LevelBar base the VIP bank's two change events and its getters for points, bounds and
 * level, so the bar can follow them; without a controller it follows nothing.
 */
#include "ui/VipPointsBar.h"

#include "ui/VipPointsController.h"

#include "engine/core/RequiredReferences.h"

namespace QuillmoorGames::Stallwend {

void VipPointsBar::Start() {
    // Bank() dereferences what the controller's Awake makes, so that Awake must have run first.
    auto* controller = engine::Object::FindObjectOfType<VipPointsController>();
    if (!controller) return;
    using B = VipPointsBank;
    Follow(*controller, controller->Bank(), &B::VipPointsChanged, &B::VipLevelChanged, vipLevelLabel,
           {&B::VipPoints, &B::CalcLowerVipPointBound, &B::CalcUpperVipPointBound, &B::VipLevel});
}

void VipPointsBar::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("vipLevelLabel", vipLevelLabel);
}

}
