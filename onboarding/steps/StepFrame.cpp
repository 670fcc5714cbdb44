/*
 * Supplies the pieces the steps are assembled from: queued waits and actions, holds on the runner,
 * and buttons kept off. The helpers meet in shared state: arrowTarget is what the shared arrow
 * points at, and buttonsToDisable lists what is off for the step. Arrows over world objects are
 * separate, and their owner keeps the follow reference needed to destroy them.
 */
#include "onboarding/steps/StepFrame.h"

#include "onboarding/arrow/PointingArrow.h"

#include "mainscene/follow/FollowTargetGenerator.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "quests/level/Quest.h"
#include "quests/log/QuestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UIRoot.h"

// With firstWait 1.0 the message comes at 1 s and the arrow at 1.5 s.
void StepFrame::QueueMessageThenArrow(float firstWait) {
    Queue(Wait(firstWait));
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { PointArrowToTarget(); });
}

// The action only starts the wait and returns; the hold is what keeps later actions back. The
// condition is copied into the coroutine, so the action keeps its own.
StepFrame::Action StepFrame::HoldUntil(std::function<bool()> condition) {
    return [this, condition = std::move(condition)] {
        Hold();
        StartCoroutine(ReleaseWhen(condition));
    };
}

// Taken by value so that the coroutine owns the condition while suspended; a reference could
// outlive its source.
engine::Routine StepFrame::ReleaseWhen(std::function<bool()> condition) {
    co_await engine::WaitUntil{std::move(condition)};
    Release();
}

void StepFrame::DisableWhileRunning(engine::ui::UIButton* button) {
    if (!button) return;
    bool listed = false;
    // A button is listed once however often this is called, but it is switched off each time, in
    // case it came on again in between.
    for (const auto& ref : buttonsToDisable) listed = listed || ref.Get() == button;
    if (!listed) buttonsToDisable.emplace_back(button);
    button->SetIsEnabled(false);
}

void StepFrame::TakeClaimOf(QuillmoorGames::Stallwend::MainScene::QuestAchievedNotice& notice) {
    arrowTarget = notice.claimButton().gameObject();
    if (running()) DisableWhileRunning(&notice.laterButton());
    else buttonsToDisable.emplace_back(&notice.laterButton());
}

// For kind RACE and rows FARM_FOOD, RACE, RACE, the first button goes off, both race buttons are
// left as they are, and the last one is returned.
engine::GameObject* StepFrame::KeepOnlyGoButtonsOf(QuillmoorGames::Stallwend::QuestType kind,
                                                   const std::vector<QuillmoorGames::Stallwend::MainScene::QuestPanel*>& rows) {
    engine::GameObject* own = nullptr;
    for (auto* row : rows) {
        auto* go = row->goButton.Get();
        // A row without a button or a quest is passed over, neither returned nor switched off.
        if (!go || !row->Quest) continue;
        if (row->Quest->Type == kind) own = &go->gameObject();
        else DisableWhileRunning(go);
    }
    return own;
}

void StepFrame::DisableAddedButtons(engine::Event<engine::ui::UIButton&>& added, std::string onlyNamed) {
    // The name is captured by value because the handler runs after this call has returned. An
    // empty name matches each added button.
    ListenUntilEnd(added, [this, onlyNamed](engine::ui::UIButton& button) {
        if (onlyNamed.empty() || button.gameObject().name == onlyNamed) DisableWhileRunning(&button);
    });
}

PointingArrow* StepFrame::SpawnWorldArrow(QuillmoorGames::Stallwend::FollowTargetGenerator* generator,
                                          engine::Transform& worldObject, const std::string& arrowPrefab,
                                          engine::Ref<engine::ui::UIFollowTarget>& follow) {
    if (!generator) return nullptr;
    engine::ui::UIFollowTarget* made = generator->SpawnUIPrefabForTransform(worldObject, arrowPrefab, 0.0f);
    if (!made) return nullptr;
    // Stored before the arrow is looked for, so DestroyWorldArrow can still remove the spawned
    // object when it holds no PointingArrow and null is returned.
    follow = *made;
    auto* arrow = made->GetComponentInChildren<PointingArrow>(true);
    if (!arrow) return nullptr;
    arrow->Activate();
    arrow->SetArrowPointDir(WORLD_ARROW_DIR);
    return arrow;
}

void StepFrame::DestroyWorldArrow(engine::Ref<engine::ui::UIFollowTarget>& follow) {
    if (auto* made = follow.Get()) engine::Object::Destroy(&made->gameObject());
    // Cleared even when the object is already gone, so a second call does nothing.
    follow = {};
}

void StepFrame::PlayFoodDrag(const std::string& spriteName, const engine::GameObject* from, engine::Vector3 to) {
    auto* arrow = pointingArrow.Get();
    // Checked before the picture changes, so a missing start object does not leave the arrow
    // showing food.
    if (!arrow || !from) return;
    arrow->ChangeSprite(spriteName);
    arrow->PerformDragAnimation(from->transform().position(), to, arrowDir);
}

void StepFrame::RevertArrowPicture() {
    if (auto* arrow = pointingArrow.Get()) arrow->RevertSpriteToArrow();
}

engine::Vector3 StepFrame::UIRootPosition() const {
    auto* root = FindObjectOfType<engine::ui::UIRoot>();
    // Falls back to the zero vector when the scene has no UI root.
    return root ? root->transform().position() : engine::Vector3{};
}

engine::GameObject* StepFrame::ChildAt(const engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().Find(path);
    return child ? &child->gameObject() : nullptr;
}
