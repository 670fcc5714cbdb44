#include "tests/onboarding/TutorialWorld.h"
#include "tests/support/EventRecorder.h"

#include "engine/input/Input.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchHandler.h"
#include "engine/ui/UIWorldCover.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"
#include "engine/prefs/ProtectedStore.h"

namespace tutorialtest {
namespace {

// Counts the clicks an object gets.
class Clicks : public engine::Behaviour, public engine::ui::UITouchHandler {
public:
    int* count = nullptr;
    void OnClick() override { ++*count; }
};

class TutorialFramework : public TutorialWorld {
protected:
    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
};

TEST_F(TutorialFramework, StepEndingInItsOwnStartIsFollowedAtOnceAndBothStartsCarryTheLaterIndex) {
    events = {{"ev", {{"gate", {}, true}, {"second", {"a"}}}}};
    Load();
    test::EventRecorder<const std::string&, int> started(Event("ev").FrameStarted);
    Holder().StartEvent("ev");
    // The next step starts inside the gate step's end, before its own StartFrame returns.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:gate", "start:second", "a", "end:gate"}));
    ASSERT_EQ(started.Count(), 2u);
    EXPECT_EQ(std::get<1>(started.Calls()[0]), 1);
    EXPECT_EQ(std::get<1>(started.Calls()[1]), 1);
    EXPECT_EQ(Event("ev").activeFrameName, "second");
}

TEST_F(TutorialFramework, ActionsRunOnePerFrameFromTheStartingFrameAndLateAdditionsNeverRun) {
    events = {{"ev", {{"five", {"a1", "grow", "a3", "a4", "a5"}}}}};
    Load();
    const auto begun = Frame();
    Holder().StartEvent("ev");
    game.RunFrames(10);
    ASSERT_EQ(journal.lines, (std::vector<std::string>{"start:five", "a1", "a3", "a4", "a5"}));
    // a1 in the starting frame, then one action a frame ("grow" takes the frame between).
    EXPECT_EQ(journal.frames[1], begun);
    EXPECT_EQ(journal.frames[2], begun + 2);
    EXPECT_EQ(journal.frames[3], begun + 3);
    EXPECT_EQ(journal.frames[4], begun + 4);
    EXPECT_FALSE(journal.Has("late"));
}

TEST_F(TutorialFramework, RealTimeWaitsCountAtEveryTimeScale) {
    for (const double scale : {0.0, 1.0, 3.0}) {
        SCOPED_TRACE(scale);
        journal = {};
        events = {{"ev" + std::to_string(static_cast<int>(scale)), {{"waits", {"wait:1", "after"}}}}};
        Load();
        game.runtime().GetTime().SetTimeScale(scale);
        Holder().StartEvent(events[0].name);
        game.RunFor(0.9);
        EXPECT_FALSE(journal.Has("after"));
        game.RunFor(0.2);
        EXPECT_TRUE(journal.Has("after"));
        game.runtime().GetTime().SetTimeScale(1.0);
    }
}

TEST_F(TutorialFramework, TouchWaitHoldsUntilATouchAndAFingerAlreadyDownEndsItAtOnce) {
    events = {{"ev", {{"touchy", {"touch", "after"}}}}};
    Load();
    auto& input = game.runtime().Single<engine::input::Input>();
    Holder().StartEvent("ev");
    game.RunFrames(30);
    EXPECT_FALSE(journal.Has("after"));
    input.InjectTouchDown(1, {10, 10});
    game.RunFrames(2);
    EXPECT_TRUE(journal.Has("after"));

    // A second event whose touch wait begins while that finger is still down.
    journal = {};
    events = {{"again", {{"held", {"touch", "after"}}}}};
    Load();
    input.InjectTouchDown(2, {20, 20});
    game.RunFrames(1);
    const auto begun = Frame();
    Holder().StartEvent("again");
    game.RunFrames(1);
    ASSERT_TRUE(journal.Has("after"));
    EXPECT_EQ(journal.frames.back(), begun + 1);
}

// A target that is not drawn holds the step at its arrow until it is; the arrow then keeps to
// it for the rest of the step, without releasing a later wait of the step: a target that goes
// off the screen is the step's fault, and the arrow does not stand aside for it; one found anew
// (a list that made its rows again) is pointed at at once. A command that takes the arrow over
// ends that.
TEST_F(TutorialFramework, TheArrowWaitsForItsTargetOnScreenAndKeepsToIt) {
    events = {{"ev", {{"pointing", {"arrow", "after", "touch", "touched"}}}}};
    engine::GameObject* target = nullptr;
    engine::GameObject* remade = nullptr;
    alsoBuild = [&] {
        target = &engine::GameObject::Create("Target");
        target->AddComponent<engine::ui::UISprite>();
        target->SetActive(false);
        remade = &engine::GameObject::Create("Remade");
        remade->AddComponent<engine::ui::UISprite>();
        FindStep("ev", "pointing")->arrowTarget = target;
    };
    Load();
    PointingArrow& arrow = *Event("ev").pointingArrow;
    Holder().StartEvent("ev");
    game.RunFrames(5);
    EXPECT_FALSE(journal.Has("after")) << "the step waits for its target";
    EXPECT_FALSE(arrow.active) << "no arrow at nothing";
    target->SetActive(true);
    game.RunFrames(3);
    EXPECT_TRUE(arrow.active);
    EXPECT_EQ(arrow.target.Get(), target);
    EXPECT_TRUE(journal.Has("after"));
    target->SetActive(false);
    game.RunFrames(2);
    EXPECT_TRUE(arrow.shown()) << "the arrow stays at a target gone from the screen";
    EXPECT_EQ(arrow.target.Get(), target);
    FindStep("ev", "pointing")->arrowTarget = remade;
    game.RunFrames(2);
    EXPECT_EQ(arrow.target.Get(), remade) << "the target found anew";
    EXPECT_FALSE(journal.Has("touched")) << "the step's touch wait still holds";
    arrow.Deactivate();
    FindStep("ev", "pointing")->arrowTarget = target;
    target->SetActive(true);
    game.RunFrames(3);
    EXPECT_FALSE(arrow.active) << "an arrow taken away stays away";
}

// The touch a step waits for is the message box's own: neither the map under it nor a button
// tapped straight on answers, but a control left live over the box (the skip) does; a step whose
// touch is also its action passes it on, and the world answers it when the step asks for the
// world (the ride). A control that is none of the step's answers in no case, the world only in
// the step that asks for it, also once the touch has come.
TEST_F(TutorialFramework, TheTouchAStepWaitsForIsTakenByTheBoxUnlessPassedOn) {
    int map = 0, button = 0, skip = 0;
    const auto tappable = [](const char* name, int& count) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<engine::ui::UIBoxCollider>();
        object.AddComponent<Clicks>().count = &count;
        return object;
    };
    struct Case {
        const char* wait;
        bool world;
        int mapDuring;
        int mapAfter;
    };
    for (const Case& c : {Case{"touch", false, 0, 0}, Case{"touch:pass", false, 0, 0}, Case{"touch:pass", true, 1, 3}}) {
        SCOPED_TRACE(std::string(c.wait) + (c.world ? " with the world" : ""));
        map = button = skip = 0;
        journal = {};
        const std::string name = std::string("ev_") + c.wait + (c.world ? "_world" : "");
        events = {{name, {{"waiting", {c.wait, "after"}}}}};
        alsoBuild = [&] { FindStep(name, "waiting")->worldLiveWhileRunning = c.world; };
        Load();
        engine::GameObject& ground = tappable("Ground", map);
        engine::GameObject& under = tappable("Under", button);
        engine::GameObject& skipControl = tappable("Skip", skip);
        Dialogue().liveControls.emplace_back(&skipControl);
        auto& events = engine::ui::UIEvents::Current();
        events.SetFallThrough(&ground);
        Holder().StartEvent(name);
        game.RunFrames(2);
        ASSERT_FALSE(journal.Has("after"));
        EXPECT_TRUE(events.TapObject(skipControl));
        EXPECT_EQ(skip, 1) << "the skip stays live";
        EXPECT_TRUE(events.TapObject(under));
        events.Tap({300, 300});
        EXPECT_EQ(button, 0);
        EXPECT_EQ(map, c.mapDuring);
        game.runtime().Single<engine::input::Input>().InjectTouchDown(3, {300, 300});
        game.RunFrames(2);
        game.runtime().Single<engine::input::Input>().InjectTouchUp(3);
        game.RunFrames(2);
        EXPECT_TRUE(journal.Has("after"));
        events.Tap({300, 300});
        EXPECT_TRUE(events.TapObject(under));
        EXPECT_EQ(button, 0) << "the step still runs";
        EXPECT_EQ(map, c.mapAfter);
    }
}

// While a step runs only what it asks for answers: its arrow's target, the controls it names, its
// message box and the skip over it. The window the step works in answers nothing of its own (its
// close, its tabs, its other buys), nor does a dialog that opens during the step and holds the
// touches for itself: within it, too, only the step's controls answer.
TEST_F(TutorialFramework, DuringAStepOnlyItsOwnControlsAnswer) {
    events = {{"ev", {{"steady", {"arrow", "wait:5", "after", "end"}}}}};
    engine::GameObject *target = nullptr, *named = nullptr, *other = nullptr, *window = nullptr, *inWindow = nullptr,
                       *dialog = nullptr, *dialogOk = nullptr, *dialogShare = nullptr;
    const auto tappable = [](const char* name, engine::Transform* parent = nullptr) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        object.AddComponent<engine::ui::UIBoxCollider>();
        return object;
    };
    alsoBuild = [&] {
        engine::GameObject::Create("Windows").AddComponent<QuillmoorGames::Stallwend::WindowStack>();
        window = &engine::GameObject::Create("Window");
        window->AddComponent<QuillmoorGames::Stallwend::Window>();
        target = &tappable("Target", &window->transform());
        target->AddComponent<engine::ui::UISprite>();
        inWindow = &tappable("InWindow", &window->transform());
        named = &tappable("Named");
        other = &tappable("Other");
        dialog = &engine::GameObject::Create("Dialog");
        dialog->AddComponent<engine::ui::UIWorldCover>();
        dialogOk = &tappable("DialogOk", &dialog->transform());
        dialogShare = &tappable("DialogShare", &dialog->transform());
        FindStep("ev", "steady")->arrowTarget = target;
        FindStep("ev", "steady")->liveWhileRunning.emplace_back(named);
    };
    Load();
    auto& events = engine::ui::UIEvents::Current();
    Holder().StartEvent("ev");
    // The window the step works in is open through the manager, whose hold lets its controls
    // through: of those, only the step's own answer.
    auto& windowOfStep = *window->GetComponent<QuillmoorGames::Stallwend::Window>();
    ASSERT_TRUE(windowOfStep.Open());
    game.RunFrames(2);
    EXPECT_TRUE(events.Reaches(*target)) << "the step's target in the window it works in";
    EXPECT_FALSE(events.Reaches(*inWindow)) << "the window the step works in";
    EXPECT_FALSE(events.Reaches(*other));
    windowOfStep.Close();
    EXPECT_FALSE(events.Reaches(*target)) << "its window has closed";
    EXPECT_TRUE(events.Reaches(*named));
    EXPECT_TRUE(events.Reaches(Dialogue().gameObject())) << "the touch a message waits for";
    EXPECT_FALSE(events.Reaches(*inWindow)) << "the window the step works in";
    EXPECT_FALSE(events.Reaches(*other));
    // A dialog opens over the step and holds the touches: its OK is what the step asks for now.
    engine::Subscription dialogHold = events.HoldTouches(*dialog, {engine::Ref<engine::GameObject>(dialog)});
    FindStep("ev", "steady")->arrowTarget = dialogOk;
    EXPECT_FALSE(events.Reaches(*dialogOk)) << "not pointed at yet";
    game.RunFrames(1);
    EXPECT_TRUE(events.Reaches(*dialogOk));
    EXPECT_FALSE(events.Reaches(*dialogShare)) << "the dialog's other button";
    EXPECT_FALSE(events.Reaches(*named)) << "the dialog holds what lies under it";
    int shares = 0, oks = 0;
    dialogShare->AddComponent<Clicks>().count = &shares;
    dialogOk->AddComponent<Clicks>().count = &oks;
    events.TapObject(*dialogShare);
    events.TapObject(*dialogOk);
    EXPECT_EQ(shares, 0);
    EXPECT_EQ(oks, 1);
    dialogHold.Reset();
    game.RunFor(5.5);
    ASSERT_TRUE(journal.Has("after"));
    game.RunFrames(2);
    EXPECT_TRUE(events.Reaches(*other)) << "the step has ended";
    ASSERT_TRUE(windowOfStep.Open());
    EXPECT_TRUE(events.Reaches(*inWindow));
}

// A step's target answers only once the step points its arrow at it: between the end of one step
// and the arrow of the next (its lead-in wait, its message), only the skip over the message box
// and the controls kept live everywhere answer, so a quick tap cannot leave a step undone.
TEST_F(TutorialFramework, AStepsTargetAnswersOnlyOnceItsArrowPointsAtIt) {
    events = {{"ev", {{"first", {"touch", "end"}}, {"second", {"wait:1", "arrow", "after"}}}}};
    engine::GameObject *target = nullptr, *tool = nullptr, *skip = nullptr;
    alsoBuild = [&] {
        target = &engine::GameObject::Create("Target");
        target->AddComponent<engine::ui::UIBoxCollider>();
        target->AddComponent<engine::ui::UISprite>();
        tool = &engine::GameObject::Create("Tool");
        tool->AddComponent<engine::ui::UIBoxCollider>();
        skip = &engine::GameObject::Create("Skip");
        skip->AddComponent<engine::ui::UIBoxCollider>();
        FindStep("ev", "second")->arrowTarget = target;
    };
    Load();
    auto& events = engine::ui::UIEvents::Current();
    events.KeepLive(*tool);
    Dialogue().liveControls.emplace_back(skip);
    Holder().StartEvent("ev");
    game.RunFrames(2);
    EXPECT_FALSE(events.Reaches(*target)) << "the step before runs";
    game.runtime().Single<engine::input::Input>().InjectTouchDown(3, {300, 300});
    game.RunFrames(2);
    game.runtime().Single<engine::input::Input>().InjectTouchUp(3);
    game.RunFrames(2);
    ASSERT_TRUE(FindStep("ev", "second")->running());
    EXPECT_FALSE(events.Reaches(*target)) << "its own step runs, but has not pointed at it yet";
    EXPECT_TRUE(events.Reaches(*tool));
    EXPECT_TRUE(events.Reaches(*skip));
    game.RunFor(1.2);
    ASSERT_TRUE(journal.Has("after"));
    EXPECT_TRUE(events.Reaches(*target));
}

TEST_F(TutorialFramework, HolderQueriesAnswerByEventAndUnknownNamesStartNothing) {
    events = {{"one", {{"s1", {"a", "end"}}}}, {"two", {{"s2", {"end"}}}}};
    Load();
    auto& holder = Holder();
    EXPECT_EQ(holder.tutorialEvents.size(), 2u);
    EXPECT_EQ(holder.StartEvent("missing"), nullptr);
    EXPECT_EQ(holder.GetTutorialEvent("missing"), nullptr);
    EXPECT_FALSE(holder.CheckIfEventIsDirty("missing"));
    EXPECT_FALSE(holder.GetEventCompletionStatus("missing"));
    EXPECT_FALSE(holder.GetTutorialCompletionStatus());

    ASSERT_NE(holder.StartEvent("one"), nullptr);
    EXPECT_TRUE(holder.CheckIfEventIsDirty("one"));
    EXPECT_TRUE(Protected().GetBool("one_event_isDirty"));
    EXPECT_FALSE(holder.GetEventCompletionStatus("one"));
    game.RunFrames(2);
    EXPECT_TRUE(holder.GetEventCompletionStatus("one"));
    EXPECT_TRUE(Protected().GetBool("one_event_isComplete"));
    EXPECT_TRUE(Protected().GetBool("holder_one"));
    EXPECT_FALSE(holder.GetTutorialCompletionStatus());

    // Completing by force an event fetched from the holder writes only the event's own flag.
    holder.GetTutorialEvent("two")->ForceComplete();
    EXPECT_TRUE(Protected().GetBool("two_event_isComplete"));
    EXPECT_FALSE(Protected().HasKey("holder_two"));
    EXPECT_TRUE(holder.GetTutorialCompletionStatus());

    holder.CleanEvent();
    EXPECT_TRUE(Protected().HasKey("holder_isDirty"));
    EXPECT_FALSE(Protected().GetBool("holder_isDirty", true));
}

TEST_F(TutorialFramework, HolderWithoutEventsCountsAsComplete) {
    Load();
    EXPECT_TRUE(Holder().GetTutorialCompletionStatus());
}

TEST_F(TutorialFramework, ForceCompletingAnUnstartedEventReportsTheFrameStoredAtTheLastQuit) {
    for (const std::string stored : {"", "QuestsButtonStep"}) {
        SCOPED_TRACE(stored);
        journal = {};
        if (!stored.empty()) Protected().SetString(TutorialEvent::LAST_ACTIVE_FRAME_KEY, stored);
        events = {{"ev", {{"s1", {"end"}}}}};
        Load();
        auto& event = Event("ev");
        std::vector<std::string> seen;
        auto token = event.EventCompleted.Subscribe(
            [&](TutorialEvent* sender) { seen.push_back(sender->activeFrameName + (sender->forceCompleted ? "!" : "")); });
        event.ForceComplete();
        EXPECT_EQ(seen, std::vector<std::string>{stored + "!"});
        EXPECT_TRUE(journal.lines.empty());
    }
}

TEST_F(TutorialFramework, ForceCompleteEndsTheRunningStepWithoutStartingTheNext) {
    events = {{"ev", {{"first", {"a", "touch", "b"}}, {"second", {"c"}}}}};
    Load();
    auto& event = Event("ev");
    test::EventRecorder<TutorialEvent*> completed(event.EventCompleted);
    Holder().StartEvent("ev");
    game.RunFrames(3);
    event.ForceComplete();
    EXPECT_TRUE(journal.Has("end:first"));
    EXPECT_FALSE(journal.Has("start:second"));
    EXPECT_EQ(completed.Count(), 1u);
    EXPECT_TRUE(event.forceCompleted);
    EXPECT_FALSE(FindStep("ev", "first")->gameObject().activeSelf());
}

TEST_F(TutorialFramework, AStepEndsOnceAndDropsItsHandlersWithItsEnd) {
    events = {{"ev", {{"first", {"a"}}, {"second", {"b"}}}}};
    Load();
    auto& event = Event("ev");
    auto* first = FindStep("ev", "first");
    test::EventRecorder<> ended(first->FrameEnded);
    test::EventRecorder<> closed(Dialogue().DialogueClosed);
    Holder().StartEvent("ev");
    first->Finish.Raise();
    EXPECT_EQ(event.currentFrameIndex, 1);
    // A stale raise of the event that ended the step, and a second end, change nothing.
    first->Finish.Raise();
    first->EndFrame();
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_EQ(closed.Count(), 1u);
    EXPECT_EQ(event.currentFrameIndex, 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:first", "a", "finish:first", "start:second", "b", "end:first"}));
    EXPECT_EQ(first->Finish.SubscriberCount(), 0u);
}

TEST_F(TutorialFramework, TheBaseEndOfAStepActsOnceAndHidesItsParts) {
    events = {{"ev", {{"second", {"b"}}}}};
    engine::ui::UIButton* button = nullptr;
    alsoBuild = [&] {
        auto& eventObject = *engine::GameObject::Find("Holder")->transform().Find("ev");
        auto& object = engine::GameObject::Create("plain", &eventObject);
        auto& plain = object.AddComponent<TutorialEventFrame>();
        auto& buttonObject = engine::GameObject::Create("StepButton");
        button = &buttonObject.AddComponent<engine::ui::UIButton>();
        plain.buttonsToDisable.emplace_back(button);
        auto& event = *eventObject.gameObject().GetComponent<TutorialEvent>();
        event.tutorialEventFrames.insert(event.tutorialEventFrames.begin(), engine::Ref<TutorialEventFrame>(&plain));
    };
    Load();
    auto* plain = engine::GameObject::Find("Holder")->transform().Find("ev/plain")->gameObject().GetComponent<TutorialEventFrame>();
    EXPECT_FALSE(plain->gameObject().activeSelf()) << "a step hides itself until started";
    test::EventRecorder<> ended(plain->FrameEnded);
    test::EventRecorder<> closed(Dialogue().DialogueClosed);
    test::EventRecorder<> hidden(Event("ev").pointingArrow->Deactivated);
    Holder().StartEvent("ev");
    EXPECT_TRUE(plain->gameObject().activeSelf());
    EXPECT_FALSE(button->isEnabled());
    plain->EndFrame();
    plain->EndFrame();
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_EQ(closed.Count(), 1u);
    EXPECT_EQ(hidden.Count(), 1u);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(plain->gameObject().activeSelf());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:second", "b"}));
}

TEST_F(TutorialFramework, StartFromFrameOutsideTheStepsIsIgnoredAndAnEmptyEventCompletesWhenStarted) {
    events = {{"ev", {{"only", {"a"}}}}, {"empty", {}}};
    Load();
    auto& event = Event("ev");
    for (const int index : {-1, 1, 7}) event.StartEventFromFrame(index);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(Protected().GetBool("ev_event_isDirty"));
    event.StartEventFromFrame(0);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:only", "a"}));
    EXPECT_FALSE(Protected().GetBool("ev_event_isDirty"));

    test::EventRecorder<TutorialEvent*> completed(Event("empty").EventCompleted);
    Holder().StartEvent("empty");
    EXPECT_EQ(completed.Count(), 1u);
    EXPECT_FALSE(Event("empty").forceCompleted);
}

TEST_F(TutorialFramework, TheActiveStepIsStoredWhenTheGameEnds) {
    events = {{"ev", {{"waiting", {"touch"}}}}};
    Load();
    Holder().StartEvent("ev");
    game.runtime().SendApplicationQuit();
    EXPECT_EQ(Protected().GetString(TutorialEvent::LAST_ACTIVE_FRAME_KEY), "waiting");
}

TEST_F(TutorialFramework, NothingIsStoredAtQuitWithoutARunningStep) {
    events = {{"ev", {{"quick", {"a", "end"}}}}};
    Load();
    Holder().StartEvent("ev");
    game.RunFrames(2);
    game.runtime().SendApplicationQuit();
    EXPECT_FALSE(Protected().HasKey(TutorialEvent::LAST_ACTIVE_FRAME_KEY));
}

}
}
