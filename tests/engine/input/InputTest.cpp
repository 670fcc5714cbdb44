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
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        in.BeginFrame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, phase);
    }
    EXPECT_EQ(in.GetTouch(0).position, Vector2(110, 60));
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, HeldTouchIsStationaryAndMovesCarryTheirDelta) {
    in.InjectTouchDown(3, {10, 10});
    in.BeginFrame();
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectTouchMove(3, {15, 10});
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
    EXPECT_FALSE(in.GetMouseButton(99));
}

TEST_F(InputTest, KeyPressedAndReleasedAtOnceIsSeenOverTwoFrames) {
    in.InjectKeyDown("space");
    in.InjectKeyUp("space");
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown("space"));
    EXPECT_FALSE(in.GetKeyUp("space"));
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp("space"));
}

TEST_F(InputTest, PauseAndQuitAreRaisedInTheInputPhase) {
    std::vector<bool> pauses;
    int quits = 0;
    auto a = in.ApplicationPauseChanged.Subscribe([&](bool p) { pauses.push_back(p); });
    auto b = in.QuitRequested.Subscribe([&] { ++quits; });
    in.InjectPause(true);
    in.InjectPause(true);
    EXPECT_TRUE(pauses.empty());
    in.BeginFrame();
    EXPECT_TRUE(in.applicationPaused());
    in.InjectPause(false);
    in.InjectQuit();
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
    Input::Current().BeginFrame();
    EXPECT_FALSE(Input::Current().GetKey("a"));
}


TEST(InputPhase, FrameTakesInjectedInputBeforeUpdateAndSendsPauseToComponents) {
    Runtime rt;
    Runtime::Scope scope(rt);
    auto calls = test::MakeCallList();
    auto& log = GameObject::Create("Hub").AddComponent<test::CallLog>(calls);
    bool escapeInUpdate = false;
    log.on["Update"] = [&] { escapeInUpdate = Input::Current().GetKeyDown("escape"); };
    Input::Current().InjectKeyDown("escape");
    Input::Current().InjectPause(true);
    calls->clear();
    rt.Step(1.0 / 60);
    EXPECT_TRUE(escapeInUpdate);
    ASSERT_FALSE(calls->empty());
    EXPECT_EQ(calls->front(), "OnApplicationPause(true):Hub");
}

}
}
