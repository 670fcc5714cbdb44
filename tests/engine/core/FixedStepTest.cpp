#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/CoreTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::coretest {
namespace {

// Notes "Fixed(dt)" for each FixedUpdate and "Stay" for each trigger stay on its object.
class StepLog : public Behaviour {
public:
    explicit StepLog(std::vector<std::string>& log) : log_(log) {}
    void FixedUpdate() override {
        EXPECT_TRUE(Time::Current().inFixedTimeStep());
        EXPECT_DOUBLE_EQ(Time::Current().deltaTime(), Time::Current().fixedDeltaTime());
        log_.push_back("Fixed");
    }
    void OnTriggerStay(Collider*) override { log_.push_back("Stay"); }
    void Update() override {
        EXPECT_FALSE(Time::Current().inFixedTimeStep());
        log_.push_back("Update");
    }

private:
    std::vector<std::string>& log_;
};

class FixedStepTest : public CoreTest {
protected:
    std::vector<std::string> log;
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

// Steps follow scaled time: as many per frame as it holds, none at time scale 0, and a long
// frame counts no more than the maximum frame time.
TEST_F(FixedStepTest, AFrameRunsAsManyStepsAsItsScaledTimeHolds) {
    struct Case {
        const char* name;
        double frame;
        double scale;
        int frames;
        int steps;
    };
    const Case cases[] = {
        {"60 frames at the step's own rate", kFrame, 1, 60, 60},
        {"time scale 2", kFrame, 2, 60, 120},
        {"time scale 0.5", kFrame, 0.5, 60, 30},
        {"time scale 0", kFrame, 0, 60, 0},
        {"frames of 0.1 s", 0.1, 1, 10, 60},
        {"a stall of 5 s counts a third of a second", 5, 1, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime{RuntimeOptions{.seed = 1}};
        Runtime::Scope current(runtime);
        std::vector<std::string> steps;
        GameObject::Create("Body").AddComponent<StepLog>(steps);
        runtime.Step(kFrame);  // Start runs; FixedUpdate waits for a started component
        steps.clear();
        runtime.GetTime().SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) runtime.Step(c.frame);
        EXPECT_EQ(static_cast<int>(std::count(steps.begin(), steps.end(), "Fixed")), c.steps);
        EXPECT_EQ(static_cast<int>(std::count(steps.begin(), steps.end(), "Update")), c.frames);
    }
}

// Each step runs the FixedUpdates first, then the triggers, so a visitor that stays is heard
// once per step: twice a frame at time scale 2, never at time scale 0.
TEST_F(FixedStepTest, TriggerStayIsHeardOncePerStepAfterTheStepsFixedUpdate) {
    GameObject& gate = GameObject::Create("Gate");
    auto& box = gate.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    gate.AddComponent<StepLog>(log);
    GameObject& horse = GameObject::Create("Horse");
    horse.AddComponent<SphereCollider>().radius = 0.5f;
    horse.AddComponent<Rigidbody>();
    Frames(2);  // started, and the pair has entered
    log.clear();
    rt.GetTime().SetTimeScale(2);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Fixed", "Stay", "Fixed", "Stay", "Update"}));
    log.clear();
    rt.GetTime().SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(Count("Stay"), 0);
    EXPECT_EQ(Count("Fixed"), 0);
    EXPECT_EQ(Count("Update"), 3);
}

TEST_F(FixedStepTest, TheStepTimeIsSettableAndRefusesZero) {
    rt.GetTime().SetFixedDeltaTime(0.02);
    rt.GetTime().SetFixedDeltaTime(0);
    rt.GetTime().SetFixedDeltaTime(-1);
    EXPECT_DOUBLE_EQ(rt.GetTime().fixedDeltaTime(), 0.02);
    GameObject::Create("Body").AddComponent<StepLog>(log);
    Frames(1);
    log.clear();
    Frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(Count("Fixed"), 50);
    EXPECT_NEAR(rt.GetTime().fixedTime(), 1.0, 0.021);
}

}
}
