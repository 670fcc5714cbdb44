/*
 * Checks horses that move by themselves or through the scenery: the jump fence that sends the
 * player's horse across, and the computer-driven horses that walk between waypoints. The fence
 * tests register a horse with the map navigator, tap the fence and watch the movement state. The
 * patrol tests attach a controller with waypoints while the horse is being made, then follow its
 * switches between waiting and walking frame by frame, with scripted random numbers where an exact
 * result is needed. The last fixture builds routes as an object tree and lets the spawner fill
 * them.
 */
#include "tests/support/WorldFixture.h"

#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/riding/AdHorseController.h"
#include "mainscene/riding/AdHorseSpawner.h"
#include "mainscene/riding/JumpObstacleInteractable.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace worldtest;
using QuillmoorGames::Stallwend::MainScene::AdHorseController;
using QuillmoorGames::Stallwend::MainScene::AdHorseSpawner;
using QuillmoorGames::Stallwend::MainScene::JumpObstacleInteractable;
using QuillmoorGames::Stallwend::MainScene::MainViewNavigator;
using State = HorseMovement::MovementState;

// The scene includes the map camera because the navigator on it holds the player's horse.
class JumpObstacle : public WorldScene {
protected:
    void SetUp() override {
        world = [this] {
            AddFeature(stallwend::scenes::AddMainMapCamera);
            // The fence stands at z 1, with a point 5 units away on each side of it.
            fence = &MakeFence("Fence", {{0, 0, 6}, {0, 0, -4}});
        };
        LoadWorld();
    }
    // The points are children of the fence but placed in world space, so {0, 0, 6} ends up at z 6,
    // not 7. The component is added last, when the points already exist.
    static JumpObstacleInteractable& MakeFence(const char* name, const std::vector<Vector3>& points) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({0, 0, 1});
        for (const Vector3& at : points) GameObject::Create("Point", &object.transform()).transform().SetPosition(at);
        return object.AddComponent<JumpObstacleInteractable>();
    }
    // OnInteraction takes no horse, so registering it with the navigator is what makes this the
    // horse that a tap sends.
    HorseMovement& PlayerHorse(Vector3 at) {
        HorseMovement& horse = Horse(at);
        game.Find<MainViewNavigator>()->SetPlayerHorse(&horse);
        return horse;
    }

    JumpObstacleInteractable* fence = nullptr;
};

// A tap on the fence sends the player's horse to the approach point on the far side, over
// the jump, from either side.
TEST_F(JumpObstacle, ATapSendsTheHorseOverTheFenceFromEitherSide) {
    struct Case {
        const char* side;
        Vector3 from;
        Vector3 to;
    };
    // The target is the farther point. From (-3, -8) the point at z -4 is 5 away and the one at z
    // 6 about 14.3; from (4, 12) they are about 16.5 and 7.2 away.
    const Case cases[] = {{"south", {-3, 0, -8}, {0, 0, 6}}, {"north", {4, 0, 12}, {0, 0, -4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        HorseMovement& horse = PlayerHorse(c.from);
        fence->OnInteraction();
        bool jumped = false;
        ASSERT_TRUE(RunUntil([&] {
            // Remembers a jump seen in any earlier frame. Waiting for IDLE alone could end before
            // the horse set off, and would not show that it jumped.
            jumped = jumped || horse.currentState == State::JUMPING;
            return jumped && horse.currentState == State::IDLE;
        }));
        EXPECT_LT(Vector3::Distance(horse.transform().position(), c.to), 0.6f);
        // The next case brings its own horse, so this one must not stay in the way.
        engine::Object::Destroy(horse.gameObject());
    }
}

// With one approach point, or none, the horse goes to the fence itself; with no player horse
// a tap does nothing.
TEST_F(JumpObstacle, WithoutTwoPointsTheHorseGoesToTheFenceItself) {
    fence->OnInteraction();  // no player horse yet
    for (const auto& points : {std::vector<Vector3>{{0, 0, 6}}, std::vector<Vector3>{}}) {
        SCOPED_TRACE(points.size());
        HorseMovement& horse = PlayerHorse({-3, 0, -8});
        JumpObstacleInteractable& one = MakeFence("Lone", points);
        // No frame has run since the fence was made, so Start is called by hand before the tap.
        one.Start();
        one.OnInteraction();
        game.RunFrames(2);
        // The exact position of the fence. With one approach point at z 6 the horse must still not
        // choose that point.
        EXPECT_TRUE(horse.navAgent->destination() == Vector3(0, 0, 1)) << horse.navAgent->destination();
        engine::Object::Destroy(horse.gameObject());
        engine::Object::Destroy(one.gameObject());
    }
}

class Patrol : public WorldScene {
protected:
    void SetUp() override { LoadWorld(); }

    // Gives the horse its controller and waypoints inside the model callback, so they are in place
    // when the movement starts and begins the first wait. The callback also passes the movement
    // out, so it must have run by the time Horse returns.
    AdHorseController& Patroller(std::vector<Vector3> points) {
        HorseMovement* movement = nullptr;
        Horse({-10, 0, -10}, HorseBreed::Horse_Clydesdale, Quaternion::identity, MovementSpeed::Gallop, [&](GameObject& model) {
            auto& patrol = model.AddComponent<AdHorseController>();
            std::vector<engine::Ref<engine::Transform>> waypoints;
            for (const Vector3& at : points) {
                // Waypoints are objects of their own, not children of the horse, or they would
                // move along with it.
                GameObject& point = GameObject::Create("Waypoint");
                point.transform().SetPosition(at);
                waypoints.emplace_back(point.transform());
            }
            patrol.SetWaypoints(std::move(waypoints));
            movement = model.GetComponent<HorseMovement>();
        });
        return *movement->GetComponent<AdHorseController>();
    }
};

// The horse waits 1 to 3 s, walks to a waypoint other than the last (never waypoint 0 first),
// and waits again on arrival.
TEST_F(Patrol, IdlesThenWalksToAnotherWaypointEachTime) {
    AdHorseController& patrol = Patroller({{-10, 0, -10}, {-4, 0, -10}, {-10, 0, -4}, {-4, 0, -4}});
    using HorseState = AdHorseController::HorseState;
    EXPECT_EQ(patrol.CurrentHorseState(), HorseState::IDLE) << "the movement's start began the first wait";
    std::vector<int> targets;
    // The horse stands on waypoint 0 and index 0 counts as the last one used, so the first leg
    // must already pick another.
    int previous = 0;
    for (int leg = 0; leg < 5; ++leg) {
        SCOPED_TRACE(leg);
        ASSERT_GE(patrol.idleTime, 1.0f);
        ASSERT_LE(patrol.idleTime, 3.0f);
        double waited = 0;
        ASSERT_TRUE(RunUntil([&] {
            // The condition runs once a frame, so this adds up the wait in steps of 1/60 s. The
            // limit of 4 s leaves room for the longest wait of 3 s.
            waited += 1.0 / 60;
            return patrol.CurrentHorseState() == HorseState::PATROLLING;
        }, 4));
        // idleTime keeps the length of the wait just finished, so it can still be compared here.
        // Two frames of slack cover the edges of the count.
        EXPECT_NEAR(waited, patrol.idleTime, 2.0 / 60);
        EXPECT_NE(patrol.targetWaypointIndex, previous);
        // The horse was made with gallop speed, so the patrol has to lower the limit itself.
        EXPECT_FLOAT_EQ(patrol.horseMovement->currentMaxVelocity, HorseMovement::WALK_TOP_SPEED);
        previous = patrol.targetWaypointIndex;
        targets.push_back(previous);
        ASSERT_TRUE(RunUntil([&] { return patrol.CurrentHorseState() == HorseState::IDLE; }, 20));
        const Vector3 point = patrol.waypoints[static_cast<std::size_t>(previous)]->position();
        EXPECT_LT(Vector3::Distance(patrol.transform().position(), point), 0.6f);
    }
    EXPECT_NE(targets.front(), 0);
}

// A wait of whole seconds ends on its own frame at 60 frames a second.
TEST_F(Patrol, AWaitOfWholeSecondsEndsOnItsFrame) {
    struct Case {
        float seconds;
        int frames;
    };
    for (const Case c : {Case{1.0f, 60}, Case{3.0f, 180}}) {
        SCOPED_TRACE(c.seconds);
        AdHorseController& patrol = Patroller({{-10, 0, -10}, {-4, 0, -10}});
        // Scripted before GoToIdle, which draws the length of the wait. The call replaces the wait
        // that began when the horse was made.
        game.runtime().GetRandom().Script({c.seconds});
        patrol.GoToIdle();
        ASSERT_FLOAT_EQ(patrol.idleTime, c.seconds);
        // For 1 s that is 59 frames still idle, and the 60th starts the walk; for 3 s it is 179
        // and then the 180th.
        game.RunFrames(c.frames - 1);
        EXPECT_EQ(patrol.CurrentHorseState(), AdHorseController::HorseState::IDLE);
        game.RunFrames(1);
        EXPECT_EQ(patrol.CurrentHorseState(), AdHorseController::HorseState::PATROLLING);
        engine::Object::Destroy(patrol.gameObject());
        game.RunFrames(1);
    }
}

// With fewer than two waypoints the horse stays, drawing a new wait each time.
TEST_F(Patrol, FewerThanTwoWaypointsKeepTheHorseIdle) {
    // The single waypoint is away from the horse's place at (-10, -10), so walking to it would
    // show up as a change of position.
    AdHorseController& patrol = Patroller({{-4, 0, -4}});
    const Vector3 start = patrol.transform().position();
    // Waits last at most 3 s, so 8 s covers more than two of them.
    game.RunFor(8);
    EXPECT_EQ(patrol.CurrentHorseState(), AdHorseController::HorseState::IDLE);
    EXPECT_TRUE(patrol.transform().position() == start);
}

// The arguments are the last value, the minimum and the maximum, which is itself excluded: (0, 3,
// 4) leaves only 3, and (5, 2, 2) leaves nothing. In both cases the minimum comes back without a
// search for a different value, which could never end.
TEST_F(Patrol, RandomUnusedValuesAvoidTheLastOne) {
    AdHorseController& patrol = Patroller({});
    EXPECT_EQ(patrol.GetRandomUnusedValue(0, 3, 4), 3) << "one value: min";
    EXPECT_EQ(patrol.GetRandomUnusedValue(5, 2, 2), 2) << "none: min";
    // The first two draws give 0, the last value, and are thrown away; the third gives 1.
    game.runtime().GetRandom().Script({0.0, 0.0, 0.9});
    EXPECT_EQ(patrol.GetRandomUnusedValue(0, 0, 2), 1) << "draws again until the value differs";
    // Unscripted draws: the result must stay within 0 to 3 and never be 2.
    for (int i = 0; i < 50; ++i) {
        const int value = patrol.GetRandomUnusedValue(2, 0, 4);
        EXPECT_NE(value, 2);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 4);
    }
}

// Each child of the spawner's object is one route, and that child's own children are its points in
// walking order.
class PatrolRoutes : public WorldScene {
protected:
    void SetUp() override {
        world = [] {
            GameObject& patrols = GameObject::Create("Patrols");
            patrols.AddComponent<AdHorseSpawner>();
            const Vector3 routes[][2] = {{{-10, 0, -10}, {-4, 0, -10}}, {{5, 0, 8}, {12, 0, 14}}};
            for (const auto& route : routes) {
                GameObject& holder = GameObject::Create("Route", &patrols.transform());
                for (const Vector3& at : route) GameObject::Create("Point", &holder.transform()).transform().SetPosition(at);
            }
        };
        LoadWorld();
        // Gives the spawner time to put its horses out before a test looks for them.
        game.RunFrames(2);
    }
};

// The spawner puts out one computer-driven horse per route, named by its route, walking it.
TEST_F(PatrolRoutes, OneWalkingHorsePerRoute) {
    // The names count from 1, in the order of the routes.
    GameObject* first = GameObject::Find("PatrolHorse_1");
    GameObject* second = GameObject::Find("PatrolHorse_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first wait lasts at least 1 s, so after two frames the horse has not yet left its
    // starting point.
    EXPECT_TRUE(first->transform().position() == Vector3(-10, 0, -10)) << "at its route's first point";
    EXPECT_TRUE(second->GetComponent<HorseMovement>()->isNPC);
    EXPECT_EQ(second->GetComponent<AdHorseController>()->waypoints.size(), 2u);
    const Vector3 start = second->transform().position();
    // At most 3 s of this is the first wait, which leaves at least 3 s for walking toward a point
    // about 9.2 away.
    game.RunFor(6);
    EXPECT_GT(Vector3::Distance(second->transform().position(), start), 1.0f) << "it walks";
}

}
