/*
 * Runs navigation agents frame by frame on two small graphs and checks planning, steering, arrival
 * and the crossing of links. The fixture installs a graph, places an object with an agent on it
 * and steps the runtime until the agent arrives or stands on a link. SetDestination only requests
 * a path; the next step plans it and starts moving. Two helper behaviours switch off the agent's
 * position updates and place the object themselves in OnAnimatorMove, which tests the order of
 * agent step, Update and animation within a frame.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::nav {
namespace {

// The runtime is stepped by this fixed amount, so frame counts convert directly to simulated
// seconds.
constexpr double kFrame = 1.0 / 60;

// A 30 x 30 square of nine 10-unit cells with the middle one cut out.
constexpr const char* kRing = R"({
  "areas": [{"name": "Walkable"}, {"name": "Not Walkable"}, {"name": "Jump"}],
  "vertices": [[0,0,0],[10,0,0],[20,0,0],[30,0,0], [0,0,10],[10,0,10],[20,0,10],[30,0,10],
               [0,0,20],[10,0,20],[20,0,20],[30,0,20], [0,0,30],[10,0,30],[20,0,30],[30,0,30]],
  "polygons": [{"vertices": [0,1,5,4]}, {"vertices": [1,2,6,5]}, {"vertices": [2,3,7,6]},
               {"vertices": [4,5,9,8]}, {"vertices": [6,7,11,10]},
               {"vertices": [8,9,13,12]}, {"vertices": [9,10,14,13]}, {"vertices": [10,11,15,14]}]
})";

// Two islands joined by a one-way jump from (9, 0, 5) to (21, 0, 5).
constexpr const char* kIslands = R"({
  "areas": [{"name": "Walkable"}, {"name": "Not Walkable"}, {"name": "Jump"}, {"name": "FlyOver"}],
  "vertices": [[0,0,0],[10,0,0],[10,0,10],[0,0,10], [20,0,0],[30,0,0],[30,0,10],[20,0,10]],
  "polygons": [{"vertices": [0,1,2,3]}, {"vertices": [4,5,6,7]}],
  "links": [{"start": [9,0,5], "end": [21,0,5], "area": "Jump", "bidirectional": false}]
})";

class NavMeshAgentTest : public ::testing::Test {
protected:
    Runtime rt;
    // Declared after rt because it is built from it; members are destroyed in reverse order, so
    // the scope ends while rt still exists.
    Runtime::Scope scope{rt};

    // The graph is installed and the object placed before the component is added, so both are in
    // place when the agent is created. With these values it reaches full speed in 0.2 s, over 0.6
    // units, and the tests rely on a top speed of 6.
    NavMeshAgent& Agent(const char* graph, Vector3 at) {
        NavMesh::SetData(NavMeshData::FromJson(graph, "test"));
        GameObject& horse = GameObject::Create("Horse");
        horse.transform().SetPosition(at);
        NavMeshAgent& agent = horse.AddComponent<NavMeshAgent>();
        agent.speed = 6;
        agent.acceleration = 30;
        return agent;
    }

    // Steps until the agent arrives or stands on a link; false when it never does.
    bool RunUntilSettled(NavMeshAgent& agent, const std::function<void()>& eachFrame = {}) {
        // At most 1800 frames, or 30 simulated seconds, so an agent that never settles fails the
        // test instead of hanging it.
        for (int i = 0; i < 60 * 30; ++i) {
            rt.Step(kFrame);
            // Runs before the exit checks, so the observer sees the final frame too.
            if (eachFrame) eachFrame();
            // Standing on a link also returns true, so callers that care which case ended the run
            // must check for it themselves.
            if (agent.isOnOffMeshLink()) return true;
            // pathPending is tested first: right after SetDestination the agent is still at rest
            // and has no path, which could otherwise pass for arrival.
            if (!agent.pathPending() && agent.remainingDistance() < 1e-4f && agent.velocity().magnitude() < 1e-4f)
                return true;
        }
        return false;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleToItsDestination) {
    // Start and goal lie on opposite sides of the cut-out cell, so the straight line between them
    // is blocked.
    NavMeshAgent& agent = Agent(kRing, {2, 0, 15});
    EXPECT_TRUE(agent.SetDestination({28, 0, 15}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    rt.Step(kFrame);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.path().status, NavMeshPathStatus::PathComplete);
    // The same step that plans the path also moves the agent, so a little of the length is already
    // used; a frame at full speed covers 0.1.
    EXPECT_NEAR(agent.remainingDistance(), agent.path().Length(), 0.2f);
    bool enteredHole = false;
    float topSpeed = 0;
    ASSERT_TRUE(RunUntilSettled(agent, [&] {
        const Vector3 p = agent.transform().position();
        // The path bends at the corners of the hole, so a margin of 0.01 keeps touching them from
        // counting as entering. The flag latches, because one bad frame is enough to fail.
        enteredHole = enteredHole || (p.x > 10.01f && p.x < 19.99f && p.z > 10.01f && p.z < 19.99f);
        topSpeed = std::max(topSpeed, agent.velocity().magnitude());
    }));
    EXPECT_FALSE(enteredHole);
    EXPECT_EQ(agent.transform().position(), Vector3(28, 0, 15));
    EXPECT_NEAR(topSpeed, 6, 0.01f);
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, SteeringTargetIsTheNextCornerAndTheObjectFacesIt) {
    NavMeshAgent& agent = Agent(kRing, {2, 0, 15});
    // Allows about 167 degrees in one frame, more than either corner requires, so the object has
    // finished turning after a single step.
    agent.angularSpeed = 10000;
    agent.SetDestination({28, 0, 15});
    rt.Step(kFrame);
    const Vector3 corner = agent.steeringTarget();
    // Start and goal both lie on z = 15, the middle line of the hole, so the two ways round are
    // equally long and either corner is right.
    EXPECT_TRUE(corner == Vector3(10, 0, 10) || corner == Vector3(10, 0, 20)) << corner;
    const Vector3 toCorner = (corner - agent.transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(agent.transform().forward(), toCorner), 0.999f);
}

TEST_F(NavMeshAgentTest, StopsAtAnOffMeshLinkUntilItIsCompleted) {
    NavMeshAgent& agent = Agent(kIslands, {2, 0, 5});
    agent.SetDestination({28, 0, 5});
    ASSERT_TRUE(RunUntilSettled(agent));
    ASSERT_TRUE(agent.isOnOffMeshLink());
    EXPECT_NEAR(agent.velocity().magnitude(), 6, 0.01f); // it came in at full speed
    const OffMeshLinkData link = agent.currentOffMeshLinkData();
    EXPECT_TRUE(link.valid);
    EXPECT_EQ(link.startPos, Vector3(9, 0, 5));
    EXPECT_EQ(link.endPos, Vector3(21, 0, 5));
    EXPECT_EQ(link.area, NavMesh::GetAreaFromName("Jump"));
    // Extra frames show that the agent stays at the link's start and drops its speed to zero,
    // however long it waits.
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    EXPECT_TRUE(agent.isOnOffMeshLink()); // waits for whoever crosses it
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    EXPECT_EQ(agent.transform().position(), Vector3(9, 0, 5));

    agent.CompleteOffMeshLink();
    EXPECT_FALSE(agent.isOnOffMeshLink());
    EXPECT_FALSE(agent.currentOffMeshLinkData().valid);
    // Completing the link moves the simulated position to the far end at once, before any further
    // step.
    EXPECT_EQ(agent.nextPosition(), Vector3(21, 0, 5));
    // The original destination survives the crossing, so no new SetDestination is needed.
    ASSERT_TRUE(RunUntilSettled(agent));
    EXPECT_EQ(agent.transform().position(), Vector3(28, 0, 5));
}

TEST_F(NavMeshAgentTest, DestinationGivenOnALinkIsResumedAfterIt) {
    NavMeshAgent& agent = Agent(kIslands, {2, 0, 5});
    agent.SetDestination({28, 0, 5});
    ASSERT_TRUE(RunUntilSettled(agent));
    ASSERT_TRUE(agent.isOnOffMeshLink());
    agent.SetDestination({24, 0, 9});
    // Planning normally happens in a step, so this frame would reveal a new goal that took effect
    // too early.
    rt.Step(kFrame);
    EXPECT_TRUE(agent.isOnOffMeshLink()); // the new goal does not pull it off the link
    agent.CompleteOffMeshLink();
    // The stored goal becomes a pending request only now, so the path is planned from the landing
    // side.
    EXPECT_TRUE(agent.pathPending());
    ASSERT_TRUE(RunUntilSettled(agent));
    EXPECT_EQ(agent.transform().position(), Vector3(24, 0, 9));
}

TEST_F(NavMeshAgentTest, AreaMaskThatForbidsTheLinkKeepsTheAgentOnItsIsland) {
    NavMeshAgent& agent = Agent(kIslands, {2, 0, 5});
    // Clears only the Jump bit. The sole link has that area, so the second island becomes
    // unreachable.
    agent.areaMask = NavMesh::AllAreas & ~NavMesh::GetAreaMask("Jump");
    agent.SetDestination({28, 0, 5});
    bool linked = false;
    ASSERT_TRUE(RunUntilSettled(agent, [&] { linked = linked || agent.isOnOffMeshLink(); }));
    EXPECT_FALSE(linked);
    EXPECT_EQ(agent.path().status, NavMeshPathStatus::PathPartial);
    // A partial path ends at the reachable point closest to the goal: the island's edge at x = 10,
    // level with z = 5.
    EXPECT_EQ(agent.transform().position(), Vector3(10, 0, 5));
}

TEST_F(NavMeshAgentTest, WithoutPositionUpdatesOnlyTheSimulationMoves) {
    NavMeshAgent& agent = Agent(kRing, {2, 0, 5});
    agent.updatePosition = false;
    agent.baseOffset = 2;
    agent.SetDestination({8, 0, 5});
    for (int i = 0; i < 30; ++i) rt.Step(kFrame);
    EXPECT_EQ(agent.transform().position(), Vector3(2, 0, 5));
    // Half a second covers about 2.4 units, 0.6 while accelerating and 1.8 at full speed, so 2.5
    // is passed with room to spare.
    EXPECT_GT(agent.nextPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(agent.nextPosition().y, 2); // the base offset stands above the graph
    agent.SetNextPosition({5, 7, 6});
    // The given height of 7 is replaced by the graph's height 0 plus the base offset 2; x and z
    // are kept.
    EXPECT_EQ(agent.nextPosition(), Vector3(5, 2, 6));
}

// Moves its object as a horse's movement does: reads this frame's agent step in Update, and
// places the object after the animation step.
class StepReader : public Behaviour {
public:
    // One entry per Update: how far the agent's simulated position is ahead of the object.
    std::vector<float> steps;

    // The agent has to be on the object before this behaviour is added, since the pointer is
    // looked up once here.
    void Awake() override { agent_ = GetComponent<NavMeshAgent>(); }
    // The object still stands where the previous frame left it, so the gap is exactly one agent
    // step. If the agent moved after Update, the first entry would be zero.
    void Update() override { steps.push_back((agent_->nextPosition() - transform().position()).magnitude()); }
    void OnAnimatorMove() override { transform().SetPosition(agent_->nextPosition()); }

private:
    NavMeshAgent* agent_ = nullptr;
};

TEST_F(NavMeshAgentTest, UpdateReadsThisFramesAgentStepBeforeTheObjectIsPlaced) {
    NavMeshAgent& agent = Agent(kRing, {2, 0, 5});
    // The controller has a single state without any motion. The Animator is there so that
    // OnAnimatorMove gets called.
    agent.gameObject().AddComponent<anim::Animator>(anim::AnimatorController::FromJson(
        R"({"layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})", "still"));
    StepReader& reader = agent.gameObject().AddComponent<StepReader>();
    agent.updatePosition = false;
    agent.SetDestination({8, 0, 5});
    ASSERT_TRUE(RunUntilSettled(agent));
    EXPECT_EQ(agent.transform().position(), Vector3(8, 0, 5));
    // The first frame plans and steps before the first Update; at top speed a step is speed / 60.
    ASSERT_GT(reader.steps.size(), 30u);
    EXPECT_GT(reader.steps.front(), 0.0f);
    EXPECT_NEAR(*std::max_element(reader.steps.begin(), reader.steps.end()), 6.0f / 60, 1e-5f);
    float walked = 0;
    for (float step : reader.steps) walked += step;
    // The steps add up to the straight distance from x = 2 to x = 8, so no movement was skipped or
    // counted twice.
    EXPECT_NEAR(walked, 6, 1e-3f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsStill) {
    NavMeshAgent& agent = Agent(kRing, {2, 0, 5});
    agent.SetDestination({8, 0, 5});
    rt.Step(kFrame);
    agent.isStopped = true;
    // Read after the flag is set but before the next step, so even one frame of coasting would
    // show.
    const Vector3 held = agent.transform().position();
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    // Stopping keeps the destination; clearing the flag is enough to finish the walk.
    agent.isStopped = false;
    ASSERT_TRUE(RunUntilSettled(agent));
    EXPECT_EQ(agent.transform().position(), Vector3(8, 0, 5));
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentOnTheGraph) {
    NavMeshAgent& agent = Agent(kRing, {2, 0, 5});
    EXPECT_TRUE(agent.Warp({25, 3, 25}));
    // The requested height of 3 is dropped to the graph's surface at 0.
    EXPECT_EQ(agent.transform().position(), Vector3(25, 0, 25));
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, SceneWithoutAGraphRefusesDestinations) {
    // Builds the object by hand because the Agent helper would install a graph.
    GameObject& horse = GameObject::Create("Horse");
    NavMeshAgent& agent = horse.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_TRUE(rt.Logs().Contains("no navigation graph"));
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), -1);
    // An unknown area has index -1 but mask 0, so using the mask selects no area at all.
    EXPECT_EQ(NavMesh::GetAreaMask("Jump"), 0);
}


// Drives its agent the way a jumping horse does: the agent plans and simulates, the rider
// places the object after each animation step, and crosses links by itself.
class Rider : public Behaviour {
public:
    std::vector<std::string> events;

    void Start() override {
        agent_ = GetComponent<NavMeshAgent>();
        agent_->updatePosition = false;
        agent_->updateRotation = false;
    }
    void Update() override {
        if (!jumping_ && agent_->isOnOffMeshLink()) {
            // Copied now because the agent's link data stops being valid once the link is
            // completed, while the arc needs both ends until landing.
            link_ = agent_->currentOffMeshLinkData();
            agent_->isStopped = true;
            jumping_ = true;
            elapsed_ = 0;
            events.push_back("jump");
        }
        if (!jumping_) return;
        elapsed_ += 1.0f / 60;
        // The crossing takes half a second. Clamping makes the last frame land on the link's end
        // even if the elapsed time runs slightly over.
        const float t = Mathf::Clamp01(elapsed_ / 0.5f);
        // A straight line between the ends plus a sine arch, which adds 0 at both ends and 1 unit
        // at t = 0.5.
        transform().SetPosition(Vector3::Lerp(link_.startPos, link_.endPos, t) + Vector3::up * std::sin(Mathf::PI * t));
        if (t < 1) return;
        agent_->CompleteOffMeshLink();
        // Must follow CompleteOffMeshLink, which sets the simulated position to the link's end and
        // would overwrite this one. The agent resumes 0.1 units ahead of the landing point.
        agent_->SetNextPosition(transform().position() + transform().forward() * 0.1f);
        agent_->isStopped = false;
        jumping_ = false;
        events.push_back("landed");
    }
    void OnAnimatorMove() override {
        // During the jump the agent still waits at the link's start, so copying its position would
        // pull the object back off the arc.
        if (!jumping_) transform().SetPosition(agent_->nextPosition());
    }

private:
    NavMeshAgent* agent_ = nullptr;
    OffMeshLinkData link_;
    bool jumping_ = false;
    float elapsed_ = 0;
};

TEST_F(NavMeshAgentTest, RiderPlacedAfterAnimationCrossesTheLinkItself) {
    NavMeshAgent& agent = Agent(kIslands, {2, 0, 5});
    // Faces the object along +x, the direction of travel. The rider turns off rotation updates, so
    // this facing also decides where the 0.1 landing offset points.
    agent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    agent.gameObject().AddComponent<anim::Animator>(anim::AnimatorController::FromJson(
        R"({"layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})", "still"));
    Rider& rider = agent.gameObject().AddComponent<Rider>();
    // One step before the destination is given lets Start switch off the agent's own position and
    // rotation updates before any movement.
    rt.Step(kFrame);
    agent.SetDestination({28, 0, 5});
    float highest = 0;
    // A fixed 10 seconds, because RunUntilSettled would return as soon as the agent reached the
    // link.
    for (int i = 0; i < 60 * 10; ++i) {
        rt.Step(kFrame);
        highest = std::max(highest, agent.transform().position().y);
    }
    // Exactly one pair: after landing, the agent must not be caught by the same link again.
    EXPECT_EQ(rider.events, (std::vector<std::string>{"jump", "landed"}));
    EXPECT_NEAR(highest, 1, 0.01f);
    EXPECT_EQ(agent.transform().position(), Vector3(28, 0, 5));
    EXPECT_FALSE(agent.isOnOffMeshLink());
}

}
}
