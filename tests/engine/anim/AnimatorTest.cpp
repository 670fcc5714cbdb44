/*
 * Runs the animator as a component inside a stepped runtime and checks what reaches the other
 * components and state behaviours. The helper classes write a line into one shared list whenever
 * the engine calls them, so a test steps some frames, takes the list and compares the order of
 * calls. The fixture's controller has a looping idle state and a half-second jump with two events.
 * Parameter changes and Play requests take effect in a later step, so each is followed by one
 * before its result is read.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::anim {
namespace {

constexpr double kFrame = 1.0 / 60;
using Calls = std::shared_ptr<std::vector<std::string>>;

// No default state is given, and the tests find the machine in Idle, the first one listed. The
// jump lasts 0.5 s, or 30 frames, so its events fall at 0.1 s and 0.3 s. "Nobody" is deliberately
// a name that no component registers.
constexpr const char* kHorse = R"({
  "name": "Horse",
  "parameters": [{"name": "jumping", "type": "bool"}, {"name": "velz", "type": "float"}],
  "clips": [
    {"name": "Horse_Idle", "length": 1.0, "loop": true},
    {"name": "Horse_JumpMain", "length": 0.5, "events": [
      {"normalizedTime": 0.2, "function": "TakeOff", "float": 1.5},
      {"normalizedTime": 0.6, "function": "Nobody"}]}
  ],
  "layers": [{
    "name": "Base Layer",
    "states": [{"name": "Idle", "clip": "Horse_Idle"}, {"name": "Jump", "clip": "Horse_JumpMain"}],
    "transitions": [
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jumping"}]},
      {"from": "Jump", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

// Records the frame callbacks and the animation event it receives.
class Rider : public Behaviour {
public:
    // Animation events find their target by this registered name, so it must match the "function"
    // text in the controller.
    explicit Rider(Calls calls) : calls_(std::move(calls)) { RegisterMethod("TakeOff", &Rider::TakeOff); }
    void Update() override { calls_->push_back("Update"); }
    void OnAnimatorMove() override { calls_->push_back("OnAnimatorMove"); }
    void LateUpdate() override { calls_->push_back("LateUpdate"); }
    // The event's "float" value arrives as the argument. It is written as tenths, 1.5 giving
    // "TakeOff(15)", to keep float formatting out of the comparison.
    void TakeOff(float strength) { calls_->push_back("TakeOff(" + std::to_string(static_cast<int>(strength * 10)) + ")"); }

private:
    Calls calls_;
};

// Writes each state callback with state, layer and object, as in "enter:Jump@0 on Horse".
class Watch : public StateMachineBehaviour {
public:
    explicit Watch(Calls calls) : calls_(std::move(calls)) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override { Write("enter", a, s, layer); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override { Write("update", a, s, layer); }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override { Write("exit", a, s, layer); }

private:
    void Write(const char* what, Animator& a, const AnimatorStateInfo& s, int layer) {
        calls_->push_back(std::string(what) + ":" + s.name + "@" + std::to_string(layer) + " on " + a.gameObject().name);
    }
    Calls calls_;
};

// The object is created through a static call that takes no runtime, so the runtime and its scope
// must be declared before it. The call list is shared by pointer with the helpers.
class AnimatorTest : public ::testing::Test {
protected:
    Runtime rt;
    Runtime::Scope scope{rt};
    Calls calls = std::make_shared<std::vector<std::string>>();
    GameObject& horse = GameObject::Create("Horse");
    Animator& animator = horse.AddComponent<Animator>(AnimatorController::FromJson(kHorse, "horse"));

    // Empties the list in place instead of replacing it, because the helpers hold the same list.
    std::vector<std::string> Take() {
        auto out = *calls;
        calls->clear();
        return out;
    }
};

TEST_F(AnimatorTest, EvaluatesAfterUpdateAndCallsOnAnimatorMoveBeforeLateUpdate) {
    horse.AddComponent<Rider>(calls);
    rt.Step(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update", "OnAnimatorMove", "LateUpdate"}));
}

// The behaviour is attached to Jump alone, so the step that enters Idle stays silent. Clearing
// "jumping" does not cut the jump short, as Jump leaves by exit time; it keeps Idle from starting
// another jump during the 40 frames. The jump needs 30 of them, so the exit is the last call
// recorded.
TEST_F(AnimatorTest, StateCallbacksHearEnterUpdateAndExit) {
    animator.AddStateBehaviour<Watch>(0, "Jump", calls);
    rt.Step(kFrame);
    EXPECT_TRUE(Take().empty());
    animator.SetBool("jumping", true);
    rt.Step(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Jump@0 on Horse"}));
    animator.SetBool("jumping", false);
    rt.Step(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"update:Jump@0 on Horse"}));
    for (int i = 0; i < 40; ++i) rt.Step(kFrame);
    const auto rest = Take();
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "exit:Jump@0 on Horse");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NE(animator.GetBehaviour<Watch>(), nullptr);
}

// No frame is run, so the list holds just the two calls made by hand.
TEST_F(AnimatorTest, TestsCanDriveAStateCallbackDirectly) {
    Watch& watch = animator.AddStateBehaviour<Watch>(0, "Jump", calls);
    AnimatorStateInfo info;
    info.name = "Jump";
    watch.OnStateEnter(animator, info, 0);
    watch.OnStateExit(animator, info, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Jump@0 on Horse", "exit:Jump@0 on Horse"}));
}

// Twenty frames are about 0.33 s: enough to pass both events, at 0.1 s and 0.3 s, but short of the
// jump's end, so TakeOff is heard once. An event without a receiver is logged and the run goes on.
TEST_F(AnimatorTest, AnimationEventsCallRegisteredMethodsByName) {
    horse.AddComponent<Rider>(calls);
    animator.SetBool("jumping", true);
    rt.Step(kFrame); // enters the jump
    Take();
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        rt.Step(kFrame);
        for (const auto& c : Take())
            if (c.rfind("TakeOff", 0) == 0) seen.push_back(c);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"TakeOff(15)"}));
    EXPECT_TRUE(rt.Logs().Contains("the animation event \"Nobody\" has no receiver"));
}

// 60 frames at half speed play 0.5 s of the 1 s idle clip. The next 60, with the component
// disabled, would bring it to 1.0 if it were still evaluated.
TEST_F(AnimatorTest, SpeedScalesAndDisablingStopsEvaluation) {
    animator.speed = 0.5f;
    for (int i = 0; i < 60; ++i) rt.Step(kFrame);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
    animator.SetEnabled(false);
    for (int i = 0; i < 60; ++i) rt.Step(kFrame);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, DampedFloatThroughTheComponentReachesItsTarget) {
    for (int i = 0; i < 60; ++i) animator.SetFloat("velz", 8.5f, 0.1f, static_cast<float>(kFrame));
    EXPECT_NEAR(animator.GetFloat("velz"), 8.5f, 0.01f);
}

TEST_F(AnimatorTest, ClipsArePartOfTheController) {
    // An assertion, since the loop below would prove little on an empty list.
    ASSERT_EQ(animator.animationClips().size(), 2u);
    float jumpLength = 0;
    for (const auto& clip : animator.animationClips())
        if (clip.name.find("JumpMain") != std::string::npos) jumpLength = clip.length;
    EXPECT_FLOAT_EQ(jumpLength, 0.5f);
    EXPECT_EQ(animator.GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator.parameters().size(), 2u);
}

// The state can be read before the first step and is already Idle. After CrossFade the target is
// reported as current on the next frame, not once the 0.25 fade has passed.
TEST_F(AnimatorTest, PlayAndCrossFadeSwitchOnTheNextFrame) {
    animator.Play("Jump");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    rt.Step(kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    animator.CrossFade("Idle", 0.25f);
    rt.Step(kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Without a controller a write is logged and has no effect, and reads give defaults.
TEST(AnimatorWithoutController, ReadsZeroAndSaysWhy) {
    Runtime rt;
    Runtime::Scope scope(rt);
    auto& a = GameObject::Create("Statue").AddComponent<Animator>();
    a.SetBool("moving", true);
    EXPECT_FALSE(a.GetBool("moving"));
    EXPECT_TRUE(rt.Logs().Contains("without a controller"));
    EXPECT_EQ(a.layerCount(), 0);
    // The step itself is the check: evaluation has to get through a frame with no layers.
    rt.Step(kFrame);
}

// Swaps the animator's controller from inside a state callback.
class Swapper : public StateMachineBehaviour {
public:
    // Runs while the old controller is still being evaluated, which is what makes the swap
    // delicate.
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        a.SetController(AnimatorController::FromJson(R"({"layers": [{"name": "L", "states": [{"name": "Other"}]}]})", "other"));
    }
};

// One frame is 0.033 of the 0.5 s clip, so the step goes from 0.19 to about 0.223 and crosses
// TakeOff at 0.2. The entry callback has replaced the controller by then, so the event of the old
// one must not be delivered.
TEST_F(AnimatorTest, ControllerSwappedByACallbackEndsTheEvaluationSafely) {
    horse.AddComponent<Rider>(calls);
    animator.AddStateBehaviour<Swapper>(0, "Jump");
    rt.Step(kFrame);
    Take();
    animator.Play("Jump", 0, 0.19f); // entering it passes the clip's event at 0.2 in the same step
    rt.Step(kFrame);
    for (const auto& c : Take()) EXPECT_EQ(c.find("TakeOff"), std::string::npos) << c;
    // The new controller gets a step of its own before its state is read.
    rt.Step(kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Other"));
}

}
}
