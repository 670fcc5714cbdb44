#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class PointingArrow;
class TutorialDialogue;
namespace engine::ui {
class UIButton;
}

// Base of every tutorial step. A step object sits under its event, deactivates itself when
// created and is activated when the event starts it. A step class:
//  - overrides StartFrame: calls the base first (which refuses a step not handed its dialogue
//    and arrow, or one already running), does its setup, queues its actions in frameEvents,
//    subscribes to the event that ends it with ListenUntilEnd, then calls StartFrameEvents();
//  - ends by calling EndFrame (as its last action, inside StartFrame, or from its handler);
//  - overrides EndFrame as `if (!running()) return; TutorialEventFrame::EndFrame(); <undo setup>`,
//    so a step ends once: a second end (a stale event, a skip after the end) does nothing.
class TutorialEventFrame : public engine::Behaviour {
public:
    using OnFrameEnded = std::function<void()>;
    using Action = std::function<void()>;
    static constexpr int DEFAULT_DIALOG_POSITION = 4;

    engine::Event<> FrameEnded;
    engine::Ref<TutorialDialogue> tutorialDialog;
    engine::Ref<PointingArrow> pointingArrow;
    bool initialized = false;
    bool buttonPressed = false;
    std::vector<Action> frameEvents;
    int currentFrameIndex = 0;
    bool canGoNextEvent = true;
    std::string dialogueTitleTerm;
    std::string dialogueParagraphTerm;
    int dialogPositionIndex = DEFAULT_DIALOG_POSITION;
    float arrowDisFromTarget = 0.0f;
    float arrowPerpOffset = 0.0f;
    engine::Vector3 arrowDir{0.0f, -1.0f, 0.0f};
    engine::Ref<engine::GameObject> arrowTarget;
    std::vector<engine::Ref<engine::ui::UIButton>> buttonsToDisable;
    // While a step runs only what it asks for answers: its arrow's target (once the arrow points at
    // it), its message's go-on, these (a drag's item and zone, the race's jump), the skip over its
    // message box and the controls kept live everywhere (the developer's tools); the world (a tap
    // on the ground) only when worldLiveWhileRunning. Everything else, the close and tabs of the window the step works
    // in included, answers nothing until the step ends, whichever window opens meanwhile.
    std::vector<engine::Ref<engine::GameObject>> liveWhileRunning;
    bool worldLiveWhileRunning = false;

    // Activates the step's object and switches the listed buttons off; only once handed the
    // dialogue and arrow, and not again while running.
    virtual void StartFrame();
    // Hides the object, message and arrow, switches the buttons back on, drops every handler
    // subscribed with ListenUntilEnd, then raises FrameEnded. Nothing when not running.
    virtual void EndFrame();

    // Runs frameEvents (as counted now): the first at once, then one a frame while
    // canGoNextEvent holds.
    void StartFrameEvents();
    void ShowDialogue();
    void CloseDialogue();
    // Points the arrow at arrowTarget once the player can see it: while the target is set but
    // not drawn, the action runner waits. For the rest of the step the arrow keeps to the
    // target, and to the one found again when its list makes its rows anew, until another command
    // takes the arrow. Nothing the player taps can take the target away while the step runs, so
    // the arrow never stands aside: a target off the screen is the step's fault, shown as it is.
    void PointArrowToTarget();
    // Holds the action runner for that many seconds of real time.
    void WaitForNextEvent(float time);
    // Holds the action runner until the screen is touched (a touch already down counts). The
    // message box takes that touch unless it is passed on to what lies under it (a step whose
    // touch is also its action: the jump, the ride).
    void WaitForTouchInput(bool passTouchOn = false);
    void ToggleButtonActivity(bool enabled);
    void Initialize(TutorialDialogue* tutorialDialog, PointingArrow* pointingArrow);
    void OnButtonPressed();

    // Started and not yet ended.
    bool running() const { return running_; }
    // The action runner waits for a touch of the screen.
    bool waitingForTouch() const { return waitingForTouch_; }

    // Queue helpers for the actions that take an argument.
    Action Wait(float seconds);

    void Awake() override;

protected:
    // Looks the arrow target up again when it is gone or not yet found (a list that made its
    // rows again); steps that find their target at run time override it. The default keeps it.
    virtual void FindArrowTarget() {}

    // Subscribes a handler for as long as the step runs: EndFrame drops it, and it is also
    // skipped once the step's object is destroyed (a scene that ends without EndFrame).
    template <class... A, class F>
    void ListenUntilEnd(engine::Event<A...>& event, F handler);
    // The same for a handler that must outlive the end (one the step drops itself).
    template <class... A, class F>
    engine::Subscription ListenTied(engine::Event<A...>& event, F handler);

private:
    engine::Routine RunFrameEvents(int count);
    engine::Routine WaitTillNextEvent(float time);
    engine::Routine StartWaitForTouchInput(bool passTouchOn);
    engine::Routine KeepArrowOnTarget();

    // Confines the touches to the step's own controls while it runs.
    void HoldTouchesForStep();

    bool running_ = false;
    bool waitingForTouch_ = false;
    bool keepingArrow_ = false;
    engine::Subscription stepHold_;
    bool heldForArrow_ = false;
    // What the step's arrow has pointed at: the target answers from then on.
    engine::Ref<engine::GameObject> pointedAt_;
    std::vector<engine::Subscription> untilEnd_;
};

template <class... A, class F>
engine::Subscription TutorialEventFrame::ListenTied(engine::Event<A...>& event, F handler) {
    engine::Ref<TutorialEventFrame> self(this);
    if constexpr (std::is_member_function_pointer_v<F>) {
        return event.Subscribe([self, handler](A... args) {
            using Owner = typename engine::detail::MemberOwner<F>::type;
            if (auto* step = dynamic_cast<Owner*>(self.Get())) (step->*handler)(args...);
        });
    } else {
        return event.Subscribe([self, handler = std::move(handler)](A... args) mutable {
            if (self) handler(args...);
        });
    }
}

template <class... A, class F>
void TutorialEventFrame::ListenUntilEnd(engine::Event<A...>& event, F handler) {
    untilEnd_.push_back(ListenTied(event, std::move(handler)));
}
