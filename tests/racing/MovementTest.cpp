/*
 * Checks a horse's jump, its slowdown after a hit, its zone speed and its forward motion. Most
 * tests take a horse already allowed to move at speed 9, trigger one action and let game time pass
 * before reading the state. The expected values therefore depend on that starting speed and on the
 * exact seconds run.
 */
#include "tests/racing/RaceUnits.h"


namespace {

using namespace RacingScripts;

class Movement : public racetest::RaceUnits {
protected:
    RaceMovement& Moving() {
        auto& m = *Horse().GetComponent<RaceMovement>();
        m.SetSpeed(9);
        m.canMove = true;
        return m;
    }
};

// The arc lasts 1.25 s, so 0.625 s is its top at height 1. PerformJump only marks the horse as
// jumping; the arc itself is started separately, and JumpFinished fires once on landing.
TEST_F(Movement, TheJumpArcPeaksAtHalfTimeAndLandsWhereItTookOff) {
    RaceMovement& m = Moving();
    int finished = 0;
    auto token = m.JumpFinished.Subscribe([&] { ++finished; });
    m.PerformJump();
    ASSERT_TRUE(m.isJumping);
    m.StartJumpCoroutine();
    game.RunFor(0.625);
    EXPECT_NEAR(m.transform().position().y, 1.0f, 1e-3f);
    EXPECT_TRUE(m.isJumping);
    game.RunFor(0.625);
    EXPECT_NEAR(m.transform().position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(m.isJumping);
    EXPECT_EQ(finished, 1);
}

// Each refused row differs from the free one in a single flag, so a failure points at the
// condition that was missed.
TEST_F(Movement, AJumpRequestIsIgnoredWhileJumpingStoppedSlowedOrBarred) {
    struct Case { const char* name; bool canMove, canJump, slowed, jumping; bool takes; };
    const Case cases[] = {
        {"free", true, true, false, false, true},
        {"stopped", false, true, false, false, false},
        {"barred by the tutorial", true, false, false, false, false},
        {"slowed after a hit", true, true, true, false, false},
        {"already jumping", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceMovement& m = Moving();
        m.canMove = c.canMove;
        m.canJump = c.canJump;
        if (c.slowed) m.SlowDown();
        m.isJumping = c.jumping;
        m.PerformJump();
        // In the last row the flag was set beforehand and must survive the refused request: takes
        // is false, jumping is true, so true is expected.
        EXPECT_EQ(m.isJumping, c.takes || c.jumping);
    }
}

TEST_F(Movement, AHitDipsTheSpeedToFiveAtOneSecondAndBackAtTwo) {
    RaceMovement& m = Moving();
    m.SlowDown();
    game.RunFor(1.0);
    EXPECT_NEAR(m.currentSpeed, 5.0f, 1e-3f);
    EXPECT_TRUE(m.isSlowed);
    game.RunFor(1.0);
    EXPECT_NEAR(m.currentSpeed, 9.0f, 1e-3f);
    EXPECT_FALSE(m.isSlowed);
}

// The dips run from 0 to 2 s and from 0.5 to 2.5 s. At 2 s the first one clears the shared flag
// while the second still has half a second to go. Later the boost makes 9 + 2 = 11 the speed to
// return to, and the reset takes the 2 off again.
TEST_F(Movement, ASecondHitRunsItsOwnDipBesideTheFirstAndABoostedSpeedDipsFromTheBoost) {
    RaceMovement& m = Moving();
    m.SlowDown();
    game.RunFor(0.5);
    m.SlowDown();
    game.RunFor(1.5);
    EXPECT_FALSE(m.isSlowed) << "the first dip to end clears the flag";
    game.RunFor(0.5);
    EXPECT_NEAR(m.currentSpeed, 9.0f, 0.2f);
    m.AddAdditionalSpeed(2);
    m.SlowDown();
    game.RunFor(2.0);
    EXPECT_NEAR(m.currentSpeed, 11.0f, 1e-3f) << "the dip comes back to the boosted speed";
    m.ResetSpeedToPreviousSpeed();
    EXPECT_FLOAT_EQ(m.currentSpeed, 9.0f);
    EXPECT_FALSE(m.boosting);
}

TEST_F(Movement, AZoneChangeGivesTheHorseItsZoneSpeedAtOnce) {
    auto& controller = *Horse(true).GetComponent<RaceHorseController>();
    game.RunFrames(1);
    const float speeds[] = {7, 8.5f, 9, 9.5f, 11};
    for (int zone = 0; zone < 5; ++zone) {
        // No frame runs between the zone change and the check, so the new speed has to be set
        // within the call itself.
        zones->GoToZone(zone);
        EXPECT_FLOAT_EQ(controller.raceMovement->speed, speeds[zone]) << zone;
    }
}

TEST_F(Movement, TheHorseMovesAlongItsForwardAtItsCurrentSpeed) {
    RaceMovement& m = Moving();
    game.RunFor(1.0);
    m.Move();
    // One Move covers one frame: 9 / 60 = 0.15. Had the second before it moved the horse as well,
    // z would be near 9.
    EXPECT_NEAR(m.transform().position().z, 9.0f / 60.0f, 1e-4f);
}

}
