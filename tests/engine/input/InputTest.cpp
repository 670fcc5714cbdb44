/*
 * Checks how injected input becomes the state that a frame reads. The Inject calls only queue
 * events; BeginFrame takes them in, so most tests call it by hand to play one frame at a time.
 * Events that would hide one another, such as a press and its release, are spread over several
 * frames so that readers see both. The last test runs a whole Runtime step instead, to show that
 * input comes before Update.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include "tests/support/CallLog.h"

#include <gtest/gtest.h>

namespace engine::input {
namespace {

class InputTest : public ::testing::Test {
protected:
    Runtime rt;
    Runtime::Scope scope{rt};
    Input& in = Input::Current();
};

TEST_F(InputTest, TouchRunsThroughItsPhasesOneFrameEach) {
    in.InjectTouchDown(0, {100, 50});
    in.InjectTouchMove(0, {110, 60});
    in.InjectTouchUp(0);
    // The three events were queued before the first frame, yet come out one a frame; otherwise a
    // quick tap would never be seen as Began.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        in.BeginFrame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, phase);
    }
    // The ended touch can still be read during its last frame, at the place it was last moved to;
    // the next frame drops it.
    EXPECT_EQ(in.GetTouch(0).position, Vector2(110, 60));
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, HeldTouchIsStationaryAndMovesCarryTheirDelta) {
    // Finger 3 is the only touch, so it is read below as GetTouch(0): the index is a place in the
    // list, not the finger's id.
    in.InjectTouchDown(3, {10, 10});
    in.BeginFrame();
    // A frame with nothing new for the finger turns Began into Stationary.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectTouchMove(3, {15, 10});
    // Two moves waiting for the same frame become one: from (10, 10) to (20, 12) the delta is (10,
    // 2).
    in.InjectTouchMove(3, {20, 12});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(10, 2));
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(5).fingerId, 0); // out of range reads empty
}

TEST_F(InputTest, KeysAndButtonsGoDownAndUpForOneFrame) {
    in.InjectKeyDown("escape");
    in.InjectMouseDown(0);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetKey("escape"));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    // With no new event the down state is over after its one frame, while the key and button still
    // read as held.
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetKey("escape"));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.InjectKeyUp("escape");
    in.InjectMouseUp(0);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp("escape"));
    EXPECT_FALSE(in.GetKey("escape"));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    // A button number that does not exist reads as up.
    EXPECT_FALSE(in.GetMouseButton(99));
}

TEST_F(InputTest, KeyPressedAndReleasedAtOnceIsSeenOverTwoFrames) {
    in.InjectKeyDown("space");
    in.InjectKeyUp("space");
    // The release is kept back for the next frame. Taken together with the press, it would leave
    // the key up again before a reader could ask for it.
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown("space"));
    EXPECT_FALSE(in.GetKeyUp("space"));
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp("space"));
}

// The front end's taps hand their press to a widget and put a finger down for the game's touch
// waits, one a frame: a few taps in a row hold up no key pressed after them, which goes down in
// the next frame still, while the taps' touches follow in their turn.
TEST_F(InputTest, AHandledTapsTouchesHoldUpNoKeyInjectedAfterThem) {
    in.InjectHandledTap(9, {5, 5});
    in.InjectHandledTap(9, {5, 5});
    in.InjectKeyDown("backspace");
    in.InjectKeyUp("backspace");
    // Two taps give four touch events, spread over four frames. The key was queued behind them but
    // goes down in frame 0 and up in frame 1, just as if it had been injected alone.
    const TouchPhase touches[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        in.BeginFrame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, touches[frame]);
        EXPECT_TRUE(in.GetTouch(0).handledByUI);
        EXPECT_EQ(in.GetKeyDown("backspace"), frame == 0);
        EXPECT_EQ(in.GetKeyUp("backspace"), frame == 1);
    }
}

// An ordinary finger keeps the order of events: what was injected after its up waits for it.
TEST_F(InputTest, AFingersUpHoldsUpAKeyInjectedAfterIt) {
    in.InjectTouchDown(0, {5, 5});
    in.InjectTouchUp(0);
    // The finger's down takes the first frame and its up has to wait for the second, so the key
    // behind it goes down in that second frame as well.
    in.InjectKeyDown("a");
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey("a"));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetKeyDown("a"));
}

// A key that one reader answers reads as up to every reader after it, down or held, until it is
// released; then it goes down again as any key does.
TEST_F(InputTest, ATakenKeyReadsAsUpUntilItIsReleased) {
    // The handler runs inside BeginFrame, as the key goes down, so the key is already taken when
    // the checks below read it.
    auto taker = in.KeyWentDown.Subscribe([&](const std::string& key) {
        if (key == "escape") in.TakeKey(key);
    });
    in.InjectKeyDown("escape");
    in.InjectKeyDown("space");
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown("escape"));
    EXPECT_FALSE(in.GetKey("escape"));
    EXPECT_TRUE(in.GetKeyDown("space")) << "only the key taken";
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey("escape")) << "still held, still taken";
    in.InjectKeyUp("escape");
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp("escape")) << "its release is not seen either";
    // Ends the subscription, or the second press would be taken as well.
    taker.Reset();
    in.InjectKeyDown("escape");
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown("escape")) << "pressed again, it goes down";
}

TEST_F(InputTest, PauseAndQuitAreRaisedInTheInputPhase) {
    std::vector<bool> pauses;
    int quits = 0;
    auto a = in.ApplicationPauseChanged.Subscribe([&](bool p) { pauses.push_back(p); });
    auto b = in.QuitRequested.Subscribe([&] { ++quits; });
    in.InjectPause(true);
    // Asking for the pause twice raises one change: the list at the end holds a single true before
    // its false.
    in.InjectPause(true);
    // Nothing is raised at the moment of injection; handlers run when the frame takes the event
    // in.
    EXPECT_TRUE(pauses.empty());
    in.BeginFrame();
    EXPECT_TRUE(in.applicationPaused());
    in.InjectPause(false);
    in.InjectQuit();
    // Two requests waiting for the same frame raise the event once.
    in.InjectQuit();
    in.BeginFrame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(in.quitRequested());
}

TEST_F(InputTest, TwoRuntimesShareNoInput) {
    in.InjectKeyDown("a");
    in.BeginFrame();
    Runtime other;
    Runtime::Scope otherScope(other);
    // Current() now gives the input of the inner runtime, while in still refers to that of the
    // fixture.
    Input::Current().BeginFrame();
    EXPECT_FALSE(Input::Current().GetKey("a"));
}


TEST(InputPhase, FrameTakesInjectedInputBeforeUpdateAndSendsPauseToComponents) {
    Runtime rt;
    Runtime::Scope scope(rt);
    auto calls = test::MakeCallList();
    auto& log = GameObject::Create("Hub").AddComponent<test::CallLog>(calls);
    bool escapeInUpdate = false;
    // Reads the key from within the component's Update, where it can be down only if the step took
    // the input in beforehand.
    log.on["Update"] = [&] { escapeInUpdate = Input::Current().GetKeyDown("escape"); };
    Input::Current().InjectKeyDown("escape");
    Input::Current().InjectPause(true);
    // Drops the calls recorded while the component was set up, so that the front of the list is
    // the first call of the step.
    calls->clear();
    rt.Step(1.0 / 60);
    EXPECT_TRUE(escapeInUpdate);
    ASSERT_FALSE(calls->empty());
    EXPECT_EQ(calls->front(), "OnApplicationPause(true):Hub");
}

}
}
