/*
 * Steps an animator state machine by hand with chosen time steps and compares what it reports with
 * expected text or frame numbers. Most cases share a fixture that parses one JSON controller,
 * advances the machine and turns the notes of a step into a short string such as "update:A exit:A
 * enter:B ". Parameters are set between steps, so an expected string shows both which transition
 * fired and in what order its notes came. A separate timing test builds small controllers on the
 * fly to pin down the frame on which a clip ends. The last tests load controllers from disk and
 * from faulty JSON.
 */
#include "engine/anim/AnimatorMachine.h"
#include "engine/core/Runtime.h"
#include "tests/support/FloatWaits.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::anim {
namespace {

// Three steps up from tests/engine/anim reach the root, and content/anim is entered from there, so
// moving this source to another depth breaks the path.
const std::string kContent = (test::SourceFile("tests/engine/anim/AnimatorMachineTest.cpp").parent_path() / "../../../content/anim").string();

// A loops a 1 s clip, B plays a 2 s clip once and C has no clip. Step sizes in the tests are
// chosen for these lengths: 0.5 s is half a play of A but a quarter of a play of B. The events of
// Loop_Clip are listed out of time order, 0.5 before 0. No transition out of B reads a parameter
// except the one from "*", which tests rely on to keep a trigger pending.
constexpr const char* kTest = R"({
  "name": "Test",
  "parameters": [
    {"name": "go", "type": "bool"},
    {"name": "poke", "type": "trigger"},
    {"name": "speed", "type": "float", "default": 1},
    {"name": "mode", "type": "int"},
    {"name": "lift", "type": "float"}
  ],
  "clips": [
    {"name": "Loop_Clip", "length": 1.0, "loop": true,
     "events": [{"normalizedTime": 0.5, "function": "Half"}, {"normalizedTime": 0, "function": "Begin"}]},
    {"name": "Once_Clip", "length": 2.0, "curves": {"lift": [[0, 0], [0.5, 10], [1, 10]]}}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "A",
    "states": [
      {"name": "A", "clip": "Loop_Clip", "speedParameter": "speed"},
      {"name": "B", "clip": "Once_Clip", "tag": "busy"},
      {"name": "C"}
    ],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "if"}]},
      {"from": "A", "to": "C", "conditions": [{"parameter": "poke", "mode": "if"}]},
      {"from": "B", "to": "A", "exitTime": 1},
      {"from": "C", "to": "A", "exitTime": 0.5, "conditions": [{"parameter": "go", "mode": "ifNot"}]},
      {"from": "*", "to": "C", "conditions": [{"parameter": "mode", "mode": "equals", "threshold": 3}]}
    ]
  }]
})";

// Every entry ends with a space, the last one too, so expected strings must end with one as well.
// Events are written by function name and the other kinds by state name.
std::string Describe(const AnimatorMachine& m, const std::vector<AnimatorNote>& notes) {
    std::string out;
    for (const auto& n : notes) {
        // Notes carry indices into the controller rather than names, so they must be read against
        // the controller of the machine that produced them.
        const auto& state = m.Controller().layers[n.layer].states[n.state].name;
        switch (n.kind) {
        case AnimatorNoteKind::Enter: out += "enter:" + state + " "; break;
        case AnimatorNoteKind::Update: out += "update:" + state + " "; break;
        case AnimatorNoteKind::Exit: out += "exit:" + state + " "; break;
        // The event pointer is read for this kind of note alone.
        case AnimatorNoteKind::Event: out += "event:" + n.event->functionName + " "; break;
        }
    }
    return out;
}

// Members are built in the order they are declared: the runtime, then the scope that makes it
// current, then the machine. Tests look for the machine's messages in rt.Logs(), so keep the
// machine last.
class AnimatorMachineTest : public ::testing::Test {
protected:
    Runtime rt;
    Runtime::Scope scope{rt};
    AnimatorMachine m{AnimatorController::FromJson(kTest, "test")};
    // Starts from an empty list, so the returned text covers this one step.
    std::string Step(float dt) {
        std::vector<AnimatorNote> notes;
        m.Advance(dt, notes);
        return Describe(m, notes);
    }
};

TEST_F(AnimatorMachineTest, DefaultStateIsEnteredOnFirstEvaluationWithItsStartEvent) {
    EXPECT_EQ(Step(0.1f), "enter:A event:Begin ");
    EXPECT_EQ(Step(0.1f), "update:A ");
    EXPECT_NEAR(m.CurrentState(0).normalizedTime, 0.2f, 1e-6f);
}

TEST_F(AnimatorMachineTest, LoopingClipFiresItsEventsOnEveryPlay) {
    std::string all;
    // 0.125 has an exact binary form, so the sum is exactly 2.5 and the last step ends right on
    // the third Half event. That event is counted, so the end of a step belongs to the step.
    for (int i = 0; i < 20; ++i) all += Step(0.125f); // 2.5 plays
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        // The search resumes one character past the last hit; resuming at the hit itself would
        // find it forever.
        for (auto p = all.find(what); p != std::string::npos; p = all.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("event:Begin"), 3u); // at 0, 1 and 2
    EXPECT_EQ(count("event:Half"), 3u);  // at 0.5, 1.5 and 2.5
}

// 0.1 s at speed 2 is 0.2 s of a 1 s clip, so the normalized time is 0.2.
TEST_F(AnimatorMachineTest, StateSpeedParameterScalesPlayback) {
    m.SetFloat("speed", 2);
    Step(0.1f);
    EXPECT_NEAR(m.CurrentState(0).normalizedTime, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(m.CurrentState(0).speed, 2);
}

// The step that enters B adds no time to it: nineteen further steps make 1.9 s and the twentieth
// reaches 2 s. "go" is still set when A is entered again, yet the step ends there, so one step
// makes one transition.
TEST_F(AnimatorMachineTest, BoolConditionTransitionsAndExitTimeReturns) {
    Step(0.1f);
    m.SetBool("go", true);
    EXPECT_EQ(Step(0.1f), "update:A exit:A enter:B ");
    EXPECT_TRUE(m.CurrentState(0).IsName("B"));
    EXPECT_TRUE(m.CurrentState(0).IsTag("busy"));
    EXPECT_FLOAT_EQ(m.CurrentState(0).length, 2);
    std::string rest;
    for (int i = 0; i < 19; ++i) rest += Step(0.1f);
    EXPECT_EQ(rest.find("exit:B"), std::string::npos); // 1.9 s of a 2 s clip
    EXPECT_EQ(Step(0.1f), "update:B exit:B enter:A ");
}

// A clip of float length ends, and its last event fires, on the frame of 1/60 s its exact
// length falls in (at state speed 2 in half the frames); so do clips of a whole number of
// seconds, whose frame times add up a hair short in float.
TEST(AnimatorMachineTiming, ClipsEndOnTheFrameTheirFloatLengthFallsIn) {
    Runtime rt;
    Runtime::Scope scope(rt);
    // Expected frame numbers for one clip length, counted from 1.
    struct Length {
        std::string name;
        float seconds;
        int framesAtSpeed1;
        int framesAtSpeed2;
    };
    std::vector<Length> lengths;
    for (const test::FloatWait& w : test::kFloatWaits) lengths.push_back({w.name, w.seconds, w.framesAtScale1, w.framesAtScale2});
    // These two lengths are nominally a whole number of frames, 60 and 12, where a sum slightly
    // short of the length would end the clip one frame late.
    lengths.push_back({"1.0f", 1.0f, 60, 30});
    lengths.push_back({"0.2f", 0.2f, 12, 6});
    for (const Length& length : lengths) {
        for (const float speed : {1.0f, 2.0f}) {
            SCOPED_TRACE(length.name + " at speed " + std::to_string(speed));
            char json[512];
            // Nine significant digits bring a float back unchanged, so the parsed length is the
            // tested one to the last bit. The text is a printf format: a percent sign added to the
            // JSON must be doubled, and text beyond the buffer would be cut off and fail to parse.
            std::snprintf(json, sizeof json, R"({
              "clips": [{"name": "Trot", "length": %.9g, "events": [{"normalizedTime": 1, "function": "Landed"}]}],
              "layers": [{"name": "Base", "defaultState": "Trot",
                          "states": [{"name": "Trot", "clip": "Trot", "speed": %g}, {"name": "Stand"}],
                          "transitions": [{"from": "Trot", "to": "Stand", "exitTime": 1}]}]})",
                          static_cast<double>(length.seconds), static_cast<double>(speed));
            AnimatorMachine machine(AnimatorController::FromJson(json, "timing"));
            // The list is reused from frame to frame without being cleared here. The landing count
            // can stay at 1 only because Advance does not leave old notes in it.
            std::vector<AnimatorNote> notes;
            int ended = -1, landed = -1, landings = 0;
            // The five extra frames let a late end show its real frame number and would reveal a
            // second landing.
            for (int frame = 1; frame <= length.framesAtSpeed1 + 5; ++frame) {
                machine.Advance(static_cast<float>(1.0 / 60), notes);
                for (const AnimatorNote& note : notes) {
                    // The count goes up for event notes alone, since the comparison of the kind
                    // comes first; the first landing also records its frame.
                    if (note.kind == AnimatorNoteKind::Event && ++landings == 1) landed = frame;
                    if (note.kind == AnimatorNoteKind::Exit && ended < 0) ended = frame;
                }
            }
            const int expected = speed == 1.0f ? length.framesAtSpeed1 : length.framesAtSpeed2;
            EXPECT_EQ(ended, expected);
            // The event sits at normalized time 1, so it has to fire on the very frame that leaves
            // the state and must not be lost to the transition.
            EXPECT_EQ(landed, expected);
            EXPECT_EQ(landings, 1);
        }
    }
}

// GetBool reads triggers too. It gives false after the step because taking the transition cleared
// the trigger.
TEST_F(AnimatorMachineTest, TriggerIsConsumedByTheTransitionItFires) {
    Step(0.1f);
    m.SetTrigger("poke");
    EXPECT_EQ(Step(0.1f), "update:A exit:A enter:C ");
    EXPECT_FALSE(m.GetBool("poke"));
}

// No transition out of B tests "poke", so it would stay set until something resets it.
TEST_F(AnimatorMachineTest, UnconsumedTriggerCanBeReset) {
    Step(0.1f);
    m.SetBool("go", true);
    Step(0.1f); // now in B, which ignores the trigger
    m.SetTrigger("poke");
    EXPECT_TRUE(m.GetBool("poke"));
    m.ResetTrigger("poke");
    EXPECT_FALSE(m.GetBool("poke"));
}

// Eight steps bring C to exactly 1.0 play, past its first exit point at 0.5. Clearing "go" then
// does not release it at once, since that point is behind it: four more steps reach 1.5, the next
// one. If any time beyond 0.5 were enough, the count would be 1.
TEST_F(AnimatorMachineTest, ExitTimeBelowOneRecursEachPlayUntilConditionsHold) {
    Step(0.1f);
    m.SetTrigger("poke");
    Step(0.1f); // in C (empty state: one play per second)
    m.SetBool("go", true);
    for (int i = 0; i < 8; ++i) Step(0.125f); // passes 0.5 with go set: stays
    EXPECT_TRUE(m.CurrentState(0).IsName("C"));
    m.SetBool("go", false);
    int steps = 0;
    // The limit of ten keeps a machine that fails to leave C from hanging the test.
    while (steps < 10 && m.CurrentState(0).IsName("C")) {
        Step(0.125f);
        ++steps;
    }
    EXPECT_EQ(steps, 4); // left when the second play passed 0.5
    EXPECT_TRUE(m.CurrentState(0).IsName("A"));
}

// "mode" stays 3, so the condition still holds in the second step; without the rule that step
// would read exit:C enter:C.
TEST_F(AnimatorMachineTest, AnyStateTransitionDoesNotReenterItsTarget) {
    Step(0.1f);
    m.SetInteger("mode", 3);
    EXPECT_EQ(Step(0.1f), "update:A exit:A enter:C ");
    EXPECT_EQ(Step(0.1f), "update:C ");
}

// Curve keys are in normalized time. 0.5 s of the 2 s clip is 0.25, halfway between the keys (0,
// 0) and (0.5, 10), which gives 5. Another 0.5 s reaches the key at 0.5 and gives 10.
TEST_F(AnimatorMachineTest, ClipCurveDrivesItsFloat) {
    Step(0.1f);
    m.SetBool("go", true);
    Step(0.1f);
    Step(0.5f); // B at 0.25 of its play
    EXPECT_NEAR(m.GetFloat("lift"), 5, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(m.GetFloat("lift"), 10, 1e-4f);
}

// Play stores a request, so A is still current until the next step. A step of 0 s carries it out
// without moving time, which leaves the start offset of 0.25 readable. A request for an unknown
// state returns false and is logged.
TEST_F(AnimatorMachineTest, PlaySwitchesOnTheNextEvaluation) {
    Step(0.1f);
    EXPECT_TRUE(m.Play("B", -1, 0.25f));
    EXPECT_TRUE(m.CurrentState(0).IsName("A"));
    EXPECT_EQ(Step(0), "exit:A enter:B ");
    EXPECT_FLOAT_EQ(m.CurrentState(0).normalizedTime, 0.25f);
    EXPECT_FALSE(m.Play("Nowhere"));
    EXPECT_TRUE(rt.Logs().Contains("no state \"Nowhere\""));
}

// SetFloat moves the value by itself through the time passed to it; the machine is not advanced
// here. Sixty calls cover 1 s, ten times the damping time of 0.1 s.
TEST_F(AnimatorMachineTest, DampedFloatReachesItsTarget) {
    float previous = 0;
    for (int i = 0; i < 60; ++i) {
        m.SetFloat("lift", 4, 0.1f, 1.0f / 60);
        EXPECT_GE(m.GetFloat("lift"), previous); // approaches without turning back
        EXPECT_LE(m.GetFloat("lift"), 4);
        previous = m.GetFloat("lift");
    }
    EXPECT_NEAR(m.GetFloat("lift"), 4, 0.01f);
    EXPECT_GT(m.GetFloat("lift"), 3.99f);
    m.SetFloat("lift", 4, 0.1f, 1.0f / 60);
    const float oneStep = m.GetFloat("lift");
    EXPECT_NEAR(oneStep, 4, 0.001f);
}

// One frame is a sixth of the damping time, so the value must leave 0 but stay below a quarter of
// the way to 4.
TEST_F(AnimatorMachineTest, DampedFloatMovesPartWayInOneFrame) {
    m.SetFloat("lift", 4, 0.1f, 1.0f / 60);
    EXPECT_GT(m.GetFloat("lift"), 0);
    EXPECT_LT(m.GetFloat("lift"), 1);
}

// A write of the wrong type is logged and dropped: "go" still reads false after the attempt to set
// it to 1 as a float.
TEST_F(AnimatorMachineTest, WrongParameterNameOrTypeIsLoggedAndReadsZero) {
    m.SetFloat("nothing", 3);
    EXPECT_TRUE(rt.Logs().Contains("parameter \"nothing\" does not exist"));
    m.SetFloat("go", 1);
    EXPECT_TRUE(rt.Logs().Contains("parameter \"go\" is a bool, not a float"));
    EXPECT_EQ(m.GetInteger("go"), 0);
    EXPECT_FALSE(m.GetBool("go"));
}

TEST(AnimatorController, ShippedControllersLoad) {
    for (const char* file : {"MainHorse.json", "RaceHorse.json"}) {
        SCOPED_TRACE(file);
        auto c = AnimatorController::Load(kContent + "/" + file);
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->layers.empty());
    }
    auto horse = AnimatorController::Load(kContent + "/MainHorse.json");
    bool jumpMain = false;
    for (const auto& clip : horse->clips) jumpMain = jumpMain || clip.name.find("JumpMain") != std::string::npos;
    EXPECT_TRUE(jumpMain);
}

// Each faulty text must raise a runtime_error whose message holds both the name passed as the
// second argument and the cause. Another type of exception would leave the loop and fail the test.
TEST(AnimatorController, FaultsNameTheFileAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "parse error"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "X"}]}]})", "unknown clip \"X\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "no state \"B\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p"}]}]}]})",
         "unknown parameter \"p\""},
        {R"({"parameters": [{"name": "p", "type": "vector"}], "layers": []})", "not float, int, bool or trigger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AnimatorController::FromJson(c.json, "bad.json");
            // Reached when parsing raised nothing. It records a failure and goes on, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}
}
