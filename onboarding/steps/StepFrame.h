#pragma once

#include "onboarding/framework/TutorialEventFrame.h"

#include "quests/level/QuestType.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class PointingArrow;
namespace engine {
class Transform;
}
namespace engine::ui {
class UIButton;
class UIFollowTarget;
}
namespace QuillmoorGames::Stallwend {
class FollowTargetGenerator;
}
namespace QuillmoorGames::Stallwend::MainScene {
class QuestAchievedNotice;
class QuestPanel;
}

// What the main-scene and race steps share on top of the step base: the common queues, ending
// on another system's event, holding the runner, and the step-owned arrow over a world object.
class StepFrame : public TutorialEventFrame {
public:
    static constexpr float ARROW_WAIT = 0.5f;
    // The direction of every arrow that hovers over a world object: its tip to the right.
    static constexpr engine::Vector3 WORLD_ARROW_DIR{1.0f, 0.0f, 0.0f};

protected:
    void Queue(Action action) { frameEvents.push_back(std::move(action)); }
    // Wait, message, wait 0.5 s, arrow.
    void QueueMessageThenArrow(float firstWait);
    // The runner stops at the next action until Release (a hold queued as an action stops it there).
    void Hold() { canGoNextEvent = false; }
    void Release() { canGoNextEvent = true; }
    Action HoldAction() {
        return [this] { Hold(); };
    }
    // Holds the runner until the condition holds, checked from the next frame on.
    Action HoldUntil(std::function<bool()> condition);

    // Ends the step when the event is next raised; the handler goes with the step's end.
    template <class... A>
    void EndOn(engine::Event<A...>& event) {
        ListenUntilEnd(event, [this](A...) { EndFrame(); });
    }

    // Switches the button off for the rest of the step (EndFrame switches it back on).
    void DisableWhileRunning(engine::ui::UIButton* button);
    // A quest notice the step leads through: its claim is the arrow's target, and its later,
    // which would take that claim away, is off for the rest of the step (before the base start:
    // listed, so that the start switches it off).
    void TakeClaimOf(QuillmoorGames::Stallwend::MainScene::QuestAchievedNotice& notice);
    // In the quest log: every go button but those of that kind of quest is off for the rest of
    // the step; the go button of the last row of that kind, or none.
    engine::GameObject* KeepOnlyGoButtonsOf(QuillmoorGames::Stallwend::QuestType kind,
                                            const std::vector<QuillmoorGames::Stallwend::MainScene::QuestPanel*>& rows);
    // Buttons a panel adds while the step runs (only those of that object name, when given) stay
    // off for the rest of the step.
    void DisableAddedButtons(engine::Event<engine::ui::UIButton&>& added, std::string onlyNamed = {});

    // A new arrow made from the template to follow the world object on screen, its tip to the
    // right, hovering over it; none when the generator or the template is missing.
    PointingArrow* SpawnWorldArrow(QuillmoorGames::Stallwend::FollowTargetGenerator* generator,
                                   engine::Transform& worldObject, const std::string& arrowPrefab,
                                   engine::Ref<engine::ui::UIFollowTarget>& follow);
    // Destroys an arrow made by SpawnWorldArrow, when it still exists.
    static void DestroyWorldArrow(engine::Ref<engine::ui::UIFollowTarget>& follow);

    // The shared arrow's drag gesture with a food picture, and the arrow picture back.
    void PlayFoodDrag(const std::string& spriteName, const engine::GameObject* from, engine::Vector3 to);
    void RevertArrowPicture();
    // The world position of the scene's UI root (the middle of the screen).
    engine::Vector3 UIRootPosition() const;
    // The child of an object at a path, or none.
    static engine::GameObject* ChildAt(const engine::GameObject* parent, std::string_view path);

private:
    engine::Routine ReleaseWhen(std::function<bool()> condition);
};
