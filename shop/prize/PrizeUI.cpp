/*
 * Runs the prize screen from the choice of a horse to the draw and the close. SetHorseToShow picks
 * the slot and Show checks it, spawns the preview model and lets UnlockPrizeController fill the
 * grid; that controller calls back to choose which button group is on screen. LevelUpHorse and
 * WinPrize pass the player's taps to the controller. Hide hands back gems spent on raises that no
 * draw has used, so a draw has to come before it.
 */
#include "shop/prize/PrizeUI.h"

#include "core/hub/OversightModel.h"
#include "core/hub/StableSlots.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/stables/StablesModel.h"
#include "shop/common/ClearChildren.h"
#include "shop/prize/PrizeItemPanel.h"
#include "shop/prize/UnlockPrizeController.h"
#include "shop/prize/WonItemPanel.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

void PrizeUI::Awake() {
    uiFramework = FindObjectOfType<UIFramework>();
    horseSpawner = FindObjectOfType<HorseSpawner>();
    prizeController = FindObjectOfType<UnlockPrizeController>();
}

void PrizeUI::Start() {
    // Until the stables or the main view choose, the screen is the selected horse's.
    if (horseChosen) return;
    if (auto* hub = FindObjectOfType<OversightModel>()) currentHorseID = hub->SelectedHorse();
}

void PrizeUI::SetHorseToShow(int stableID) {
    currentHorseID = stableID;
    // Keeps Start from putting the selected horse in place of this slot when the call comes before
    // Start has run.
    horseChosen = true;
}

bool PrizeUI::HasHorseToShow() const {
    if (!IsStableSlot(currentHorseID) || !HorseDataManager::Instance().GetHorseData(currentHorseID)) return false;
    auto* hub = FindObjectOfType<OversightModel>();
    auto* stables = hub ? hub->Model<StablesModel>() : nullptr;
    // Where there is no stables model to ask, a valid slot with a record is enough.
    return !stables || (stables->GetHorseInStable(currentHorseID) >= 0 && !stables->IsHorseBeingAdded(currentHorseID));
}

bool PrizeUI::Show() {
    if (!HasHorseToShow()) {
        engine::Log::Info("PrizeUI: stable slot " + std::to_string(currentHorseID) + " has no horse to show");
        return false;
    }
    Window* window = Window::On(gameObject());
    // The model comes first, because the controller notes what it wears and hands it to the cells
    // for their previews. MoveIn comes last, so the screen slides in already filled.
    return window && window->Open(nullptr, [this] {
        HorseBody* model = SpawnPreviewHorse();
        if (auto* controller = prizeController.Get()) controller->SpawnLockedPrizesForHorse(currentHorseID, model);
        if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    });
}

HorseBody* PrizeUI::SpawnPreviewHorse() {
    engine::Transform* stand = horseSpawnPos.Get();
    HorseSpawner* spawner = horseSpawner.Get();
    if (!stand || !spawner) return nullptr;
    // The model of an earlier opening would otherwise share the stand with the new one.
    ClearChildren(*stand);
    // The model dresses a copy: previews must not reach the slot's kept record.
    const auto record = HorseDataManager::Instance().GetHorseData(currentHorseID);
    HorseBody* model = record ? spawner->SpawnDisplayHorse(std::make_shared<HorseData>(*record), *stand,
                                                           engine::Vector3::zero, engine::Quaternion::identity)
                              : nullptr;
    if (model)
        if (auto* box = model->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    currentPreviewHorse = model;
    return model;
}

void PrizeUI::Hide() {
    // Done before the window is looked up, so the gems go back even when there is no window to
    // close.
    if (auto* controller = prizeController.Get()) controller->ReturnUnusedSpentGems();
    Window* window = Window::On(gameObject());
    if (!window) return;
    window->Close([this] {
        UIFramework* framework = uiFramework.Get();
        if (!framework) return;
        framework->MoveOut(gameObject());
        // Hide does not know which group is showing, so all three are moved out.
        for (const auto* group : {&levelUpButtonParent, &winPrizeButtonParent, &noButtonLabelParent})
            if (auto* object = group->Get()) framework->MoveOut(*object);
    });
}

void PrizeUI::HideWonItemPanel() {
    if (auto* panel = wonItemPanel.Get()) panel->HideWonItemPanel();
}

void PrizeUI::LevelUpHorse() {
    if (auto* controller = prizeController.Get()) controller->LevelUpHorse();
}

void PrizeUI::WinPrize() {
    UnlockPrizeController* controller = prizeController.Get();
    // A second tap as the button slides out has no draw left to use.
    if (!controller || !controller->CanWinPrize()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    // The prize is unlocked for the horse here, before the reveal opens, so the win does not
    // depend on the reveal. The lambda takes a copy because it may run after this method has
    // returned.
    const auto prize = controller->UnlockRandomPrize();
    // The reveal takes the screen's place: opened from it, which then closes.
    if (WonItemPanel* panel = wonItemPanel.Get(); panel && prize)
        if (Window* reveal = Window::On(panel->gameObject()))
            reveal->Open(&gameObject(), [panel, won = *prize] { panel->ShowWonItem(won); });
    // Reached also when no prize came or no reveal could open. A successful draw has set the count
    // of spent gems to 0, so this close returns nothing for raises it used.
    Hide();
}

void PrizeUI::HideIncreaseChanceButtons(const std::vector<engine::Ref<PrizeItemPanel>>& cells) {
    UIFramework* framework = uiFramework.Get();
    if (!framework) return;
    for (const auto& cell : cells)
        if (auto* panel = cell.Get()) panel->HideIncreaseChanceButton(*framework);
}

// Takes the level to be bought, not the one held: for a horse at level 3 the controller passes 4
// and the price of that step.
void PrizeUI::ShowLevelUpButton(int level, int cost) {
    if (auto* label = horseLevel.Get()) label->SetTextFromTerm(LEVEL_PARAM, std::to_string(level), NEXT_LEVEL_TERM);
    if (auto* label = levelUpCost.Get()) label->SetText(std::to_string(cost));
    ShowOneGroup(levelUpButtonParent.Get());
}

void PrizeUI::ShowWinPrizeButton() { ShowOneGroup(winPrizeButtonParent.Get()); }

// Expects a localisation term, not finished text.
void PrizeUI::ShowNoButtonLabel(std::string_view labelText) {
    if (auto* label = noButtonLabel.Get()) label->SetTextFromTerm(labelText);
    ShowOneGroup(noButtonLabelParent.Get());
}

// Moves one group in and the others out, so a change of group needs no record of the last one. A
// null argument, from a missing reference, moves out every group there is.
void PrizeUI::ShowOneGroup(engine::GameObject* shown) {
    UIFramework* framework = uiFramework.Get();
    if (!framework) return;
    for (engine::GameObject* group : {levelUpButtonParent.Get(), winPrizeButtonParent.Get(), noButtonLabelParent.Get()}) {
        if (!group) continue;
        if (group == shown)
            framework->MoveIn(*group, UIFramework::standardMoveInDelay);
        else
            framework->MoveOut(*group);
    }
}

void PrizeUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("horseSpawnPos", horseSpawnPos).Need("wonItemPanel", wonItemPanel).Need("horseLevel", horseLevel)
        .Need("levelUpCost", levelUpCost).Need("levelUpButtonParent", levelUpButtonParent)
        .Need("winPrizeButtonParent", winPrizeButtonParent).Need("noButtonLabelParent", noButtonLabelParent);
}

}
