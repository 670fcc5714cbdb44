/*
 * Plays short hints on request with an arrow of its own: dragging a food item, or pointing at one
 * of three buttons. Each request moves the arrow next to its target in the hierarchy, starts the
 * animation and calls ShowFor, which records the hint and starts a timer. The timer, or the follow
 * view closing, ends in DisableArrow, which acts only if its hint is still the recorded one.
 */
#include "onboarding/hints/HelpPointer.h"

#include "onboarding/arrow/PointingArrow.h"

#include "horses/feeding/FoodBank.h"
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIRoot.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
constexpr engine::Vector3 FROM_THE_LEFT{-1.0f, 0.0f, 0.0f};
}

void HelpPointer::Start() {
    Arrow();
    // The arrow is made ahead of the first request and stays out of sight until then.
    if (auto* a = arrow.Get()) a->Deactivate();
    if (auto* view = mainViewGUI.Get())
        Listen(view->HorseFollowViewEnabled(), [this](engine::Transform*, bool opened) {
            // Closing the follow view ends the food hint alone; a button hint that is showing
            // carries another status and stays.
            if (!opened) DisableArrow(PointerStatus::FoodDrag);
        });
}

PointingArrow* HelpPointer::Arrow() {
    if (auto* made = arrow.Get()) return made;
    if (arrowPrefab.empty()) return nullptr;
    engine::GameObject* object = Instantiate(arrowPrefab, uiRootTransform.Get());
    arrow = object ? object->GetComponentInChildren<PointingArrow>(true) : nullptr;
    return arrow.Get();
}

void HelpPointer::ReparentArrow(engine::Transform* parent) {
    auto* a = Arrow();
    // A null parent leaves the arrow where it is.
    if (a && parent) a->transform().SetParent(parent);
}

void HelpPointer::EnableArrow() {
    ReparentArrow(uiRootTransform.Get());
    if (auto* a = Arrow()) a->gameObject().SetActive(true);
}

void HelpPointer::PlayDragFoodAnimation(FoodBank& foodBank) {
    auto* a = Arrow();
    const int food = static_cast<int>(foodBank.GetFirstFoodTypeAvailable());
    // The food kind is used as an index, so a negative value or one past the list shows no hint.
    if (!a || food < 0 || food >= static_cast<int>(foodTransforms.size())) return;
    auto* item = foodTransforms[static_cast<std::size_t>(food)].Get();
    if (!item) return;
    engine::Transform* itemsParent = item->transform().parent();
    // The arrow goes two levels above the item, beside the container that holds the items and not
    // inside it.
    ReparentArrow(itemsParent ? itemsParent->parent() : nullptr);
    // Kinds count from 0 and sprites from 1: kind 2 uses the sprite numbered 3.
    a->ChangeSprite(std::string(PointingArrow::FOOD_SPRITE_STEM) + std::to_string(food + 1));
    a->Activate();
    auto* root = item->GetComponentInParent<engine::ui::UIRoot>(true);
    // The drag ends at the position of the UI root above the item. Without such a root it starts
    // and ends on the item.
    const engine::Vector3 to = root ? root->transform().position() : item->transform().position();
    a->PerformDragAnimation(item->transform().position(), to, engine::Vector3{});
    ShowFor(PointerStatus::FoodDrag);
}

void HelpPointer::PointAtButton(engine::GameObject* button, float distance, PointerStatus status) {
    auto* a = Arrow();
    if (!a || !button) return;
    a->ChangeSprite(ARROW_SPRITE_NAME);
    ReparentArrow(button->transform().parent());
    a->PointTo(*button, FROM_THE_LEFT, distance, 0.0f);
    ShowFor(status);
}

void HelpPointer::PlayUpgradeStableAnimation() {
    PointAtButton(stableUpgradeButton.Get(), STABLE_DISTANCE, PointerStatus::UpgradeStable);
}

void HelpPointer::PlayUpgradeFarmAnimation() {
    PointAtButton(farmUpgradeButton.Get(), FARM_DISTANCE, PointerStatus::UpgradeFarm);
}

void HelpPointer::PlayRaceHorseAnimation() {
    PointAtButton(raceHorseButton.Get(), RACE_DISTANCE, PointerStatus::RaceHorse);
}

void HelpPointer::ShowFor(PointerStatus status) {
    pointerStatus = status;
    // The routine carries its own status. If the food hint starts at 0 s and the farm hint at 2 s,
    // the timer at 4 s finds UpgradeFarm recorded and does nothing, and the farm hint goes at 6 s.
    StartCoroutine(StopAfterDelay(status));
}

engine::Routine HelpPointer::StopAfterDelay(PointerStatus status) {
    co_await engine::WaitForSeconds{STOP_ARROW_DELAY};
    DisableArrow(status);
}

void HelpPointer::DisableArrow(PointerStatus status) {
    if (status != pointerStatus) return;
    // Back to the UI root, so that a hidden arrow does not stay inside the panel it last pointed
    // into.
    ReparentArrow(uiRootTransform.Get());
    if (auto* a = Arrow()) a->Deactivate();
    pointerStatus = PointerStatus::Nothing;
}

void HelpPointer::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("arrowPrefab", arrowPrefab).Need("uiRootTransform", uiRootTransform)
        .Need("stableUpgradeButton", stableUpgradeButton).Need("farmUpgradeButton", farmUpgradeButton)
        .Need("raceHorseButton", raceHorseButton).Need("foodTransforms", foodTransforms)
        .Need("oversightModel", oversightModel).Need("mainViewGUI", mainViewGUI);
}

}
