/*
 * Moves the panels of the stables view in and out for the stable the camera rests on, and passes
 * the player's button presses on as events. Shown asks the camera anew on each call, so no panel
 * keeps its own idea of the current stable. A flag per group records whether it is moved in: a
 * repeated Show refreshes the contents without moving the group again, and a repeated Hide does
 * nothing. Selling takes the view down while its dialog is up and brings it back once the player
 * has answered.
 */
#include "mainscene/stables/StablesUI.h"

#include "core/labels/LabelSwitcher.h"
#include "core/time/TimeDelay.h"
#include "mainscene/equip/EquipUI.h"
#include "horses/bodies/HorseBody.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/levelup/LevelStars.h"
#include "mainscene/stables/PrizeHorseSelector.h"
#include "mainscene/stables/Stable.h"
#include "mainscene/stables/StablesCamera.h"
#include "mainscene/stables/StablesModel.h"
#include "ui/DialogPanel.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/TouchCameraController.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

void StablesUI::Awake() {
    // The stars are found by position, on the first child of the group's first child. If the
    // layout differs, levelStars stays empty and ShowStableLevel sets no stars.
    if (auto* group = stableLevelGroup.Get(); group && group->transform().childCount() > 0) {
        engine::Transform* item = group->transform().GetChild(0);
        if (item->childCount() > 0) levelStars = item->GetChild(0)->GetComponent<LevelStars>();
    }
    stablesCamera = engine::Object::FindObjectOfType<StablesCamera>();
    equipUI = engine::Object::FindObjectOfType<EquipUI>();
    feedUI = engine::Object::FindObjectOfType<FeedUI>();
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
}

void StablesUI::Start() {
    ShowHideStablesView(false);
    // A Hide call moves nothing whose flag is not set, so the groups are switched off directly
    // here.
    for (const auto& group : {buyStableGroup, upgradeStableGroup, horseUIGroup})
        if (group) UIFramework::DeactivateArray(*group);
}

// Null in front of an empty place as well as without a camera, so callers have to check it.
Stable* StablesUI::Shown() const {
    const StablesCamera* camera = stablesCamera.Get();
    return camera ? camera->NearestStable() : nullptr;
}

void StablesUI::MoveIn(engine::GameObject* group) {
    if (auto* framework = uiFramework.Get(); framework && group) framework->MoveIn(*group, UIFramework::standardMoveInDelay);
}

void StablesUI::MoveOut(engine::GameObject* group) {
    if (auto* framework = uiFramework.Get(); framework && group) framework->MoveOut(*group);
}

// --- the view ---

void StablesUI::ShowHideStablesView(bool show) {
    // The camera's parent is switched, which takes the whole rig along. It must be active before
    // EnableView, since the camera shows its panels only while its object is active.
    if (StablesCamera* camera = stablesCamera.Get())
        if (engine::Transform* rig = camera->transform().parent()) rig->gameObject().SetActive(show);
    if (show)
        EnableView();
    else
        DisableView();
}

void StablesUI::EnableView() {
    StablesCamera* camera = stablesCamera.Get();
    if (!camera) return;
    if (auto* touch = camera->touchCamera()) touch->SetEnabled(true);
    camera->SetEnabled(true);
    // Refresh has an effect only on an enabled camera, so it comes after SetEnabled.
    camera->Refresh();
}

// Leaves the rig active, so SellHorse can use it to clear the panels without closing the view. The
// return button's label is left as it is, and a sell dialog still open is closed.
void StablesUI::DisableView() {
    if (StablesCamera* camera = stablesCamera.Get()) {
        if (auto* touch = camera->touchCamera()) touch->SetEnabled(false);
        camera->SetEnabled(false);
    }
    HideStableLevel();
    HideUpgradeStableButton();
    HideBuyStableButton();
    HideHorseUIKeepReturnLabel();
    HideTimeDelay();
    if (DialogPanel* dialog = sellHorseDialog_.Get()) CloseSellHorseDialog(dialog);
}

// --- groups ---

void StablesUI::ShowStableLevel() {
    Stable* stable = Shown();
    // Set before the flag is tested, so the stars follow the camera from one stable to the next
    // while the group stays in.
    if (auto* stars = levelStars.Get(); stars && stable) stars->SetNumberOfStars(stable->Level);
    if (stableLevelGroupMovedIn) return;
    MoveIn(stableLevelGroup.Get());
    stableLevelGroupMovedIn = true;
}

void StablesUI::HideStableLevel() {
    if (!stableLevelGroupMovedIn) return;
    MoveOut(stableLevelGroup.Get());
    stableLevelGroupMovedIn = false;
}

void StablesUI::ShowUpgradeStableButton() {
    if (Stable* stable = Shown()) {
        if (auto* label = stableLevelLabel.Get()) label->SetText(std::to_string(stable->Level));
        if (auto* label = upgradeCostLabel.Get()) label->SetText(std::to_string(stable->UpgradeCost));
    }
    if (upgradeStableGroupMovedIn) return;
    MoveIn(upgradeStableGroup.Get());
    upgradeStableGroupMovedIn = true;
}

void StablesUI::HideUpgradeStableButton() {
    if (!upgradeStableGroupMovedIn) return;
    MoveOut(upgradeStableGroup.Get());
    upgradeStableGroupMovedIn = false;
}

void StablesUI::ShowBuyStableButton() {
    if (auto* label = buyCostLabel.Get()) label->SetText(std::to_string(buyStableCost));
    if (!buyStableGroupMovedIn) {
        // Remembers which of the two objects was moved in. The cost may drop to 0 before the next
        // hide, and choosing again by cost would then move out the wrong one.
        buyShown = buyStableCost > 0 ? buyStableGroup : noMoreStablesParent;
        MoveIn(buyShown.Get());
        buyStableGroupMovedIn = true;
    }
    // The buy panel and the horse panels exclude each other, and the return label goes off with
    // them.
    HideHorseUI();
}

void StablesUI::HideBuyStableButton() {
    if (!buyStableGroupMovedIn) return;
    MoveOut(buyShown.Get());
    buyShown.Reset();
    buyStableGroupMovedIn = false;
}

void StablesUI::ShowHorseUI() {
    if (!horseUIGroupMovedIn) {
        MoveIn(horseUIGroup.Get());
        horseUIGroupMovedIn = true;
        // The feeding panel's bars, without its food row, follow the horse in front.
        if (auto* feed = feedUI.Get()) feed->Show(false);
        UpdateShownHorseInfo();
        return;
    }
    Stable* stable = Shown();
    // Filling the panel again for the same stable would overwrite a name the player is still
    // typing.
    if (stable && horseShownFrom.Get() == stable) return;
    UpdateShownHorseInfo();
}

void StablesUI::UpdateShownHorseInfo() {
    Stable* stable = Shown();
    if (!stable) return;
    if (auto* input = horseNameInput.Get()) {
        input->SetValue(stable->HorseName);
        input->placeholder = stable->HorseName;
    }
    if (auto* label = sellPriceLabel.Get()) label->SetText(std::to_string(stable->SellPrice));
    if (auto* feed = feedUI.Get(); feed && stable->Horse) feed->SetHorseToFeed(stable->Horse->gameObject(), stable->ID);
    if (auto* equip = equipUI.Get()) equip->SpawnUnlockedPrizesForHorse(stable->ID, stable->Horse.Get());
    if (auto* prize = engine::Object::FindObjectOfType<PrizeHorseSelector>()) prize->SetHorseToShow(stable->ID);
    if (auto* label = returnButtonLabel.Get()) label->SwitchOn();
    // This id outlives the panel: hiding resets horseShownFrom but not this.
    stableIDOfLastShownHorse = stable->ID;
    horseShownFrom = stable;
}

void StablesUI::HideHorseUIKeepReturnLabel() {
    if (!horseUIGroupMovedIn) return;
    MoveOut(horseUIGroup.Get());
    if (auto* feed = feedUI.Get()) feed->Hide(false);
    if (auto* equip = equipUI.Get()) equip->Hide();
    horseUIGroupMovedIn = false;
    horseShownFrom.Reset();
}

// The label is switched off even when the horse panels were already out.
void StablesUI::HideHorseUI() {
    HideHorseUIKeepReturnLabel();
    if (auto* label = returnButtonLabel.Get()) label->SwitchOff();
}

void StablesUI::ShowTimeDelay() {
    Stable* stable = Shown();
    TimeDelay* timer = stable ? stable->CurrentTimeDelay.Get() : nullptr;
    // Repeated calls with the same timer end here. For another timer the panel moves out, takes
    // the new timer and moves in again; for none it moves out and stays out.
    if (timeDelayShown && timer == currentTimeDelay.Get()) return;
    UIFramework* framework = uiFramework.Get();
    TimeDelayUI* panel = framework ? framework->timeDelay.Get() : nullptr;
    if (!panel) return;
    if (timeDelayShown) MoveOut(&panel->gameObject());
    panel->SetTimeDelay(timer);
    currentTimeDelay = timer;
    timeDelayShown = timer != nullptr;
    if (timer) MoveIn(&panel->gameObject());
}

void StablesUI::HideTimeDelay() {
    if (timeDelayShown)
        if (UIFramework* framework = uiFramework.Get(); framework && framework->timeDelay)
            MoveOut(&framework->timeDelay->gameObject());
    // Reset even when the panel could not be reached, so the next ShowTimeDelay starts afresh.
    timeDelayShown = false;
    currentTimeDelay.Reset();
}

// --- the player's actions ---

void StablesUI::UpgradeStable() {
    if (Stable* stable = Shown()) OnUpgradeStable.Raise(*this, IntIdEventArgs(stable->ID));
}

void StablesUI::BuyStable() {
    OnBuyStable.Raise(*this, EventArgs{});
    // Hidden whether or not the purchase went through. The next ShowBuyStableButton then chooses
    // its object anew from the current cost.
    HideBuyStableButton();
}

void StablesUI::SelectHorse() {
    if (Stable* stable = Shown(); stable && stable->HasHorse) OnSelectHorse.Raise(*this, IntIdEventArgs(stable->ID));
}

void StablesUI::SetHorseName() {
    Stable* stable = Shown();
    const engine::ui::UIInputField* input = horseNameInput.Get();
    if (stable && input) ChangeHorseName.Raise(stable->ID, input->value());
}

void StablesUI::SellHorse() {
    Stable* stable = Shown();
    UIFramework* framework = uiFramework.Get();
    if (!stable || !framework) return;
    DisableView();
    // Copied for the callbacks, which run only when the player answers, so that they do not depend
    // on the stable object or on where the camera is by then.
    const int stableID = stable->ID;
    // A horse still called "Name Me" is announced by its kind, translated if possible and as the
    // bare term if not. Without a kind the default name is all there is to show, so it counts as
    // named.
    const bool named = stable->HorseName != StablesModel::DEFAULT_HORSE_NAME || stable->HorseKind.empty();
    const std::string shownName =
        named ? stable->HorseName
              : runtime().Single<engine::l10n::Localization>().GetTranslation(stable->HorseKind).value_or(stable->HorseKind);
    DialogPanel* dialog = framework->SpawnDialog(framework->dialog1, named ? SELL_HEADER_TERM : SELL_UNNAMED_HEADER_TERM,
                                                 SELL_BODY_TERM, SELL_PICTURE, YES_TERM, NO_TERM,
                                                 engine::l10n::Parameter{SELL_HEADER_PARAM, shownName});
    // The view was taken down above, so each failure from here on has to bring it back.
    if (!dialog) {
        EnableView();
        return;
    }
    sellHorseDialog_ = dialog;
    // The callbacks hold references instead of bare pointers, so they can tell when this object is
    // gone.
    engine::Ref<StablesUI> self(this);
    engine::Ref<DialogPanel> shown(dialog);
    dialog->AddCallbackToButton1([self, shown, stableID] {
        if (self) self->SellHorseConfirmed(stableID, shown.Get());
    });
    dialog->AddCallbackToButton2([self, shown] {
        if (self) self->CloseSellHorseEnableView(shown.Get());
    });
    // The dialog's own close button moves it out itself.
    dialog->AddCallbackToCloseButton([self, shown] {
        if (!self) return;
        // Only forgets the dialog if it is still the current one.
        if (self->sellHorseDialog_.Get() == shown.Get()) self->sellHorseDialog_.Reset();
        self->EnableView();
    });
    if (!dialog->Open()) {
        sellHorseDialog_.Reset();
        EnableView();
    }
}

void StablesUI::SellHorseConfirmed(int stableID, DialogPanel* dialog) {
    // Raised before the view returns, so that the camera's refresh comes after the sale has been
    // announced.
    OnSellHorse.Raise(*this, IntIdEventArgs(stableID));
    EnableView();
    CloseSellHorseDialog(dialog);
}

void StablesUI::CloseSellHorseEnableView(DialogPanel* dialog) {
    EnableView();
    CloseSellHorseDialog(dialog);
}

void StablesUI::CloseSellHorseDialog(DialogPanel* dialog) {
    if (!dialog) return;
    dialog->Close();
    // The object stays for DIALOG_DESTROY_DELAY after Close, so the closing is not cut short.
    engine::Object::Destroy(&dialog->gameObject(), DIALOG_DESTROY_DELAY);
    if (sellHorseDialog_.Get() == dialog) sellHorseDialog_.Reset();
}

void StablesUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // The objects looked up in Awake are not declared here; the code tests them for null where it
    // uses them.
    refs.NeedItems("stableLevelGroup", stableLevelGroup).NeedItems("upgradeStableGroup", upgradeStableGroup)
        .NeedItems("buyStableGroup", buyStableGroup).Need("noMoreStablesParent", noMoreStablesParent)
        .NeedItems("horseUIGroup", horseUIGroup).Need("stableLevelLabel", stableLevelLabel)
        .Need("upgradeCostLabel", upgradeCostLabel).Need("buyCostLabel", buyCostLabel)
        .Need("sellPriceLabel", sellPriceLabel).Need("horseNameInput", horseNameInput)
        .Need("returnButtonLabel", returnButtonLabel);
}

}
