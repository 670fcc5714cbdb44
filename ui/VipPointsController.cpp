/*
 * Makes the VIP bank and turns its level into promo unlocks on the horse curve rows, once for the
 * level found in Awake and again at each level change the bank reports. Showing and hiding the bar
 * goes through the UI framework, with a flag that stops a repeated move.
 */
#include "ui/VipPointsController.h"

#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"
#include "core/hub/ShopGridFlags.h"
#include "ui/UIFramework.h"

#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

VipPointsController::~VipPointsController() = default;

void VipPointsController::Awake() {
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
    shopController = engine::Object::FindObjectOfType<ShopGridFlags>();
    bank = std::make_unique<VipPointsBank>(runtime().GetProtectedPrefs());
    Listen(bank->VipLevelChanged, [this](VipPointsBank&, const IntIdEventArgs& e) { GrantVipLevelRewards(e.ID); });
    GrantVipLevelRewards(bank->VipLevel());
}

void VipPointsController::GrantVipLevelRewards(int level) {
    // Grants add up: level 3 unlocks rows asking for 1, 2 or 3, so a jump over levels misses none.
    // A lower level locks nothing again.
    for (const auto& row : DifficultyCurves::HorseCurvesDataList())
        if (row && row->VipHorse && row->VipLevelReq <= level && !row->EventReward) row->SetPromoUnlocked(true);
    if (auto* shop = shopController.Get()) shop->SetVipGridRequiresUpdating();
}

void VipPointsController::ShowVipBar() {
    if (vipBarShowing_) return;
    if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    vipBarShowing_ = true;
}

void VipPointsController::HideVipBar() {
    if (!vipBarShowing_) return;
    if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
    vipBarShowing_ = false;
}

}
