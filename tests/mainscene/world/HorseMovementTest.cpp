#include "tests/support/WorldFixture.h"

#include "mainscene/riding/HorseStationaryAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace worldtest;
using State = HorseMovement::MovementState;
using Jump = HorseMovement::JumpState;
using QuillmoorGames::Stallwend::MainScene::HorseStationaryAnimator;

constexpr float kDt = 1.0f / 60.0f;

class Locomotion : public WorldScene {
protected:
    void SetUp() override { LoadWorld(); }

    static engine::nav::NavMeshAgent& Agent(HorseMovement& horse) { return *horse.navAgent.Get(); }
    static Quaternion Facing(float yaw) { return Quaternion::Euler(0, yaw, 0); }
    bool Idle(HorseMovement& horse) { return horse.currentState == State::IDLE; }
};

// The agent's speed never passes the cap of the gait and of the distance still to go; a
// short trip is walked whatever the gait, a long gallop goes past the canter's speed and is
// down to a trot or slower when it arrives.
TEST_F(Locomotion, SpeedCapsFollowTheGaitAndTheRemainingDistance) {
    struct Case {
        const char* name;
        MovementSpeed gait;
        float distance;
        float cap;
        float reaches;
    };
    const Case cases[] = {
        {"walk, 2 units", MovementSpeed::Walk, 2, 1.25f, 0.5f},
        {"gallop, 2 units", MovementSpeed::Gallop, 2, 1.25f, 0.5f},
        {"trot, 30 units", MovementSpeed::Trot, 30, 4.0f, 3.5f},
        {"canter, 30 units", MovementSpeed::Canter, 30, 6.0f, 5.0f},
        {"gallop, 30 units", MovementSpeed::Gallop, 30, 8.5f, 6.2f},
    };
    float row = -18;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorseMovement& horse = Horse({-15, 0, row}, HorseBreed::Horse_Clydesdale, Facing(90), c.gait);
        row += 3;
        horse.MoveToPosition(horse.transform().position() + Vector3::right * c.distance);
        float fastest = 0;
        float fastestMoved = 0;
        // The speed as the remaining distance first falls below 9, 6, 3 and 1.
        std::vector<float> bands;
        const float marks[] = {9, 6, 3, 1};
        Vector3 before = horse.transform().position();
        ASSERT_TRUE(RunUntil([&] {
            fastest = std::max(fastest, Agent(horse).speed);
            fastestMoved = std::max(fastestMoved, Vector3::Distance(horse.transform().position(), before) / kDt);
            before = horse.transform().position();
            const float r = Agent(horse).remainingDistance();
            if (bands.size() < 4 && r > 0 && r < marks[bands.size()]) bands.push_back(Agent(horse).speed);
            return Idle(horse);
        }));
        EXPECT_LE(fastest, c.cap + 1e-3f);
        EXPECT_LE(fastestMoved, c.cap + 1e-2f) << "the horse is placed where the agent went";
        EXPECT_GE(fastest, c.reaches);
        if (c.gait == MovementSpeed::Gallop && c.distance > 20) {
            ASSERT_EQ(bands.size(), 4u);
            for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_LT(bands[i], bands[i - 1]) << "slowing at band " << i;
        }
    }
}

// The agent's acceleration: toward 40 when fast or near the goal, toward 20 in a turn of 45
// to 90 degrees, and the template's value otherwise.
TEST_F(Locomotion, AccelerationRisesWhenFastNearTheGoalAndInATurn) {
    struct Case {
        const char* name;
        float yaw;
        Vector3 to;
        std::function<bool(HorseMovement&)> when;
        float low, high;  // the acceleration lies strictly between them (the template's is 8)
    };
    const auto frames = [](int n) { return [n, count = 0](HorseMovement&) mutable { return ++count >= n; }; };
    const Case cases[] = {
        {"straight ahead and far", 90, {15, 0, -10}, frames(5), 7.99f, 8.01f},
        {"galloping past 6.5", 90, {15, 0, -10}, [](HorseMovement& h) { return h.velocity.magnitude() > 6.5f; }, 8.01f, 40},
        {"within 3 of the goal", 90, {-12.5f, 0, -10}, frames(3), 8.01f, 40},
        {"a turn of 60 degrees", 0, {13, 0, -2.5f}, frames(1), 8.01f, 20},
        {"a turn beyond 90 degrees", 270, {15, 0, -10}, frames(1), 7.99f, 8.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorseMovement& horse = Horse({-15, 0, -10}, HorseBreed::Horse_Clydesdale, Facing(c.yaw));
        EXPECT_FLOAT_EQ(horse.originalAcceleration, 8.0f);
        horse.MoveToPosition(c.to);
        game.RunFrames(1);  // the path is planned
        auto when = c.when;
        ASSERT_TRUE(RunUntil([&] { return when(horse); }));
        EXPECT_GT(Agent(horse).acceleration, c.low);
        EXPECT_LT(Agent(horse).acceleration, c.high);
        engine::Object::Destroy(horse.gameObject());
    }
}

struct Frame {
    State state;
    Jump jump;
    Vector3 position;
    bool jumpingBool;
};

// A path over the link gives a jump of take-off, flight and landing lasting 35, 55 and 10 %
// of the "JumpMain" clip, an arc 1 unit high, ending 1 unit past the link's end; then the
// horse carries on.
TEST_F(Locomotion, AJumpOverALinkRunsItsThreePhasesAlongAnArc) {
    HorseMovement& horse = Horse({0, 0, -8});
    float clip = 0;
    for (const auto& c : horse.anim->animationClips())
        if (c.name.find("JumpMain") != std::string::npos) clip = c.length;
    ASSERT_GT(clip, 0);
    EXPECT_FLOAT_EQ(horse.takeOffDuration, clip * 0.35f);
    EXPECT_FLOAT_EQ(horse.inAirDuration, clip * 0.55f);
    EXPECT_FLOAT_EQ(horse.landingDuration, clip * 0.1f);

    horse.MoveToPosition({0, 0, 10});
    std::vector<Frame> frames;
    ASSERT_TRUE(RunUntil([&] {
        frames.push_back({horse.currentState, horse.currentJumpState, horse.transform().position(),
                          horse.anim->GetBool(HorseMovement::JUMPING)});
        return Idle(horse);
    }));
    int takeOff = 0, inAir = 0, landing = 0;
    float highest = 0;
    std::size_t landed = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].state != State::JUMPING) {
            if (i > 0 && frames[i - 1].state == State::JUMPING && !landed) landed = i;
            continue;
        }
        EXPECT_TRUE(frames[i].jumpingBool);
        highest = std::max(highest, frames[i].position.y);
        (frames[i].jump == Jump::TAKE_OFF ? takeOff : frames[i].jump == Jump::IN_AIR ? inAir : landing)++;
    }
    EXPECT_NEAR(takeOff * kDt, horse.takeOffDuration, 2 * kDt);
    EXPECT_NEAR(inAir * kDt, horse.inAirDuration, 2 * kDt);
    EXPECT_NEAR(landing * kDt, horse.landingDuration, 2 * kDt);
    EXPECT_NEAR(highest, HorseMovement::JUMP_HEIGHT, 0.02f);
    EXPECT_TRUE(horse.jumpEndPos == Vector3(0, 0, 4)) << horse.jumpEndPos;
    ASSERT_GT(landed, 0u);
    EXPECT_LT(Vector3::Distance(frames[landed].position, {0, 0, 4}), 0.2f) << frames[landed].position;
    EXPECT_FALSE(frames[landed].jumpingBool);
    EXPECT_LT(Vector3::Distance(horse.transform().position(), {0, 0, 10}), 0.6f);
}

// A phase of no length (no "JumpMain" clip) is over at once, and nothing divides by it.
TEST_F(Locomotion, AJumpWithoutAJumpClipEndsAtOnce) {
    const auto bare = engine::anim::AnimatorController::FromJson(R"({
      "parameters": [{"name": "moving", "type": "bool"}, {"name": "jumping", "type": "bool"},
                     {"name": "flying", "type": "bool"}, {"name": "velx", "type": "float"}, {"name": "velz", "type": "float"}],
      "clips": [{"name": "Idle", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]
    })", "bare");
    ASSERT_TRUE(bare);
    HorseMovement& horse = Horse({0, 0, -8}, HorseBreed::Horse_Clydesdale, Quaternion::identity, MovementSpeed::Gallop,
                                 [&](GameObject& model) { model.GetComponent<engine::anim::Animator>()->SetController(bare); });
    EXPECT_EQ(horse.takeOffDuration + horse.inAirDuration + horse.landingDuration, 0.0f);
    horse.MoveToPosition({0, 0, 10});
    ASSERT_TRUE(RunUntil([&] { return horse.currentState == State::JUMPING; }));
    int jumpFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        const Vector3 at = horse.transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << at;
        if (horse.currentState != State::JUMPING) return true;
        ++jumpFrames;
        return false;
    }));
    EXPECT_LE(jumpFrames, 3) << "each phase ends in its first frame";
    EXPECT_TRUE(RunUntil([&] { return Idle(horse); }));
    EXPECT_LT(Vector3::Distance(horse.transform().position(), {0, 0, 10}), 0.6f);
}

// A destination given during a jump is where the horse goes after landing; one given
// during a trick is dropped.
TEST_F(Locomotion, DestinationsHoldDuringAJumpAndAreDroppedDuringATrick) {
    HorseMovement& jumper = Horse({0, 0, -8});
    jumper.MoveToPosition({0, 0, 10});
    ASSERT_TRUE(RunUntil([&] { return jumper.currentState == State::JUMPING; }));
    jumper.MoveToPosition({8, 0, 12});
    EXPECT_EQ(jumper.currentState, State::JUMPING);
    ASSERT_TRUE(RunUntil([&] { return Idle(jumper); }));
    EXPECT_LT(Vector3::Distance(jumper.transform().position(), {8, 0, 12}), 0.6f);

    HorseMovement& rearing = Horse({-10, 0, -10});
    rearing.GetComponent<HorseStationaryAnimator>()->Rear();
    EXPECT_EQ(rearing.currentState, State::STATIONARY_ANIM);
    rearing.MoveToPosition({10, 0, -10});
    game.RunFor(0.5);
    EXPECT_EQ(rearing.currentState, State::STATIONARY_ANIM);
    EXPECT_TRUE(rearing.transform().position() == Vector3(-10, 0, -10));
    ASSERT_TRUE(RunUntil([&] { return Idle(rearing); }, 5)) << "the rear's state ends the trick";
    game.RunFor(1);
    EXPECT_TRUE(rearing.transform().position() == Vector3(-10, 0, -10)) << "the destination was dropped";
}

// ReturnedToIdle is raised when the horse starts and on every arrival, not when a trick ends.
TEST_F(Locomotion, ReturnedToIdleAtTheStartAndOnArrivalOnly) {
    int raised = 0;
    engine::Subscription heard;
    HorseMovement& horse = Horse({-10, 0, -10}, HorseBreed::Horse_Clydesdale, Quaternion::identity, MovementSpeed::Trot,
                                 [&](GameObject& model) {
                                     heard = model.GetComponent<HorseMovement>()->ReturnedToIdle.Subscribe([&] { ++raised; });
                                 });
    EXPECT_EQ(raised, 1);
    horse.MoveToPosition({-5, 0, -10});
    ASSERT_TRUE(RunUntil([&] { return Idle(horse); }));
    EXPECT_EQ(raised, 2);
    horse.GetComponent<HorseStationaryAnimator>()->Bow();
    ASSERT_TRUE(RunUntil([&] { return horse.currentState == State::STATIONARY_ANIM; }));
    ASSERT_TRUE(RunUntil([&] { return Idle(horse); }, 5));
    EXPECT_EQ(raised, 2);
}

class Flight : public Locomotion {
protected:
    // Lifts the horse off and waits until it flies at its full height.
    void TakeOff(HorseMovementPegasus& horse) {
        horse.SwitchFlyingOnOff();
        ASSERT_TRUE(RunUntil([&] { return !horse.switching; }, 20));
        ASSERT_TRUE(horse.flying);
    }
};

// Lift-off comes with the take-off animation's curve; the climb's bool ends within 0.3 of the
// flight height and the switch within 0.05; the mask gains the pond and loses only that again
// on landing, so the horse still jumps the link afterwards. A switch while one runs does nothing.
TEST_F(Flight, TakeOffAndLandingMoveTheHeightAndTheMask) {
    HorseMovementPegasus& horse = WingedHorse({-10, 0, -10});
    const int ground = Agent(horse).areaMask;
    const int pond = engine::nav::NavMesh::GetAreaMask("FlyOver");
    const int jump = engine::nav::NavMesh::GetAreaMask("Jump");
    ASSERT_EQ(ground & pond, 0) << "a horse on the ground goes round the pond";
    ASSERT_NE(ground & jump, 0);

    horse.SwitchFlyingOnOff();
    EXPECT_TRUE(horse.switching);
    EXPECT_TRUE(horse.anim->GetBool(HorseMovement::FLYING));
    horse.SwitchFlyingOnOff();  // refused while switching
    EXPECT_TRUE(horse.anim->GetBool(HorseMovement::FLYING));
    ASSERT_TRUE(RunUntil([&] { return horse.flying; }, 5)) << "the take-off state lifts the horse off";
    EXPECT_EQ(Agent(horse).areaMask, ground | pond);
    bool climbing = true;
    float climbEnded = -1;
    ASSERT_TRUE(RunUntil([&] {
        const bool now = horse.anim->GetBool(HorseMovement::CLIMBING_OR_DESCENDING);
        if (climbing && !now) climbEnded = Agent(horse).baseOffset;
        climbing = now;
        return !horse.switching;
    }, 20));
    EXPECT_GT(climbEnded, 4 - 0.3f);
    EXPECT_LT(climbEnded, 4 - 0.05f);
    EXPECT_FLOAT_EQ(Agent(horse).baseOffset, horse.flightHeight);
    EXPECT_NEAR(horse.transform().position().y, 4, 0.01f);

    horse.SwitchFlyingOnOff();
    EXPECT_FALSE(horse.flying);
    EXPECT_EQ(Agent(horse).areaMask, ground) << "landing takes away only what lift-off added";
    ASSERT_TRUE(RunUntil([&] { return !horse.switching; }, 20));
    EXPECT_FLOAT_EQ(Agent(horse).baseOffset, 0);

    horse.transform().SetPosition({0, 0, -8});
    Agent(horse).Warp({0, 0, -8});
    horse.MoveToPosition({0, 0, 10});
    EXPECT_TRUE(RunUntil([&] { return horse.currentState == State::JUMPING; })) << "it still jumps the link";
    ASSERT_TRUE(RunUntil([&] { return Idle(horse); }));
    EXPECT_GT(horse.transform().position().z, 3);
}

// In flight a link is crossed in a straight glide 4 units over its end, at the agent's speed
// (at least 2), with no jump and no tilt.
TEST_F(Flight, AFlyingHorseGlidesOverALink) {
    HorseMovementPegasus& horse = WingedHorse({0, 0, -8});
    TakeOff(horse);
    horse.MoveToPosition({0, 0, 10});
    std::vector<Vector3> glide;
    ASSERT_TRUE(RunUntil([&] {
        if (horse.currentState == State::JUMPING) {
            glide.push_back(horse.transform().position());
            EXPECT_FALSE(horse.anim->GetBool(HorseMovement::JUMPING));
            const Vector3 tilt = horse.transform().eulerAngles();
            EXPECT_NEAR(std::remainder(tilt.x, 360.0f), 0, 1e-3f);
            EXPECT_NEAR(std::remainder(tilt.z, 360.0f), 0, 1e-3f);
        }
        return Idle(horse);
    }));
    ASSERT_GT(glide.size(), 2u);
    EXPECT_GE(horse.jumpSpeed, HorseMovementPegasus::MIN_JUMP_SPEED);
    EXPECT_TRUE(horse.jumpEndPos == Vector3(0, 4, 3)) << horse.jumpEndPos;
    for (std::size_t i = 1; i + 1 < glide.size(); ++i) {
        EXPECT_NEAR(glide[i].x, 0, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(glide[i], glide[i - 1]), horse.jumpSpeed * kDt, 1e-3f);
    }
    EXPECT_LT(Vector3::Distance(horse.transform().position(), {0, 4, 10}), 0.6f);
}

// The flight switch does nothing on a link (during a jump) and during a trick, and the
// panel's trick does not start in the air.
TEST_F(Flight, TheSwitchIsRefusedOnALinkAndDuringATrick) {
    HorseMovementPegasus& jumper = WingedHorse({0, 0, -8});
    jumper.MoveToPosition({0, 0, 10});
    ASSERT_TRUE(RunUntil([&] { return jumper.currentState == State::JUMPING; }));
    jumper.SwitchFlyingOnOff();
    EXPECT_FALSE(jumper.switching);
    EXPECT_FALSE(jumper.anim->GetBool(HorseMovement::FLYING));

    HorseMovementPegasus& lying = WingedHorse({-10, 0, -10});
    auto& tricks = *lying.GetComponent<HorseStationaryAnimator>();
    tricks.LieDown();
    ASSERT_EQ(lying.currentState, State::STATIONARY_ANIM);
    game.RunFor(0.5);
    lying.SwitchFlyingOnOff();
    EXPECT_FALSE(lying.switching) << "the lying horse could never take off, nor stand up again";
    tricks.StandUp();
    EXPECT_TRUE(RunUntil([&] { return Idle(lying); }, 6));

    TakeOff(lying);
    tricks.Rear();
    EXPECT_NE(lying.currentState, State::STATIONARY_ANIM);
}


// The take-off state sounds its clip on the horse; it lifts only a horse whose flight is
// driven here. A copy (its flight component off, its "flying" bool set as the sync sets it)
// plays the take-off but stays on the ground: its height comes by position sync.
TEST_F(Flight, TheTakeOffStateSoundsAndLiftsOnlyAHorseDrivenHere) {
    struct Case {
        const char* name;
        bool driven;
    };
    for (const Case c : {Case{"driven here", true}, Case{"a copy", false}}) {
        SCOPED_TRACE(c.name);
        HorseMovementPegasus& horse = WingedHorse(c.driven ? Vector3(-10, 0, -10) : Vector3(10, 0, -20));
        if (c.driven) {
            horse.SwitchFlyingOnOff();
        } else {
            horse.SetEnabled(false);
            horse.anim->SetBool(HorseMovement::FLYING, true);
        }
        const auto* source = horse.GetComponent<engine::audio::AudioSource>();
        ASSERT_TRUE(RunUntil([&] { return source->clip && source->isPlaying(); }, 2));
        EXPECT_EQ(source->clip->name, "Wings_TakeOff");
        game.RunFor(3);
        EXPECT_EQ(horse.flying, c.driven);
        EXPECT_EQ(Agent(horse).baseOffset > 0, c.driven);
    }
}

}
