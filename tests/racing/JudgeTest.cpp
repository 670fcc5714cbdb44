/*
 * Tests how the collision detector grades a jump by the time left until an obstacle, and how that
 * grade becomes a hit. The first tests place an obstacle at a chosen time and call Judge by hand.
 * The last one sets the grade itself and raises the jump and passing events in order, with the
 * race controller attached, so grading and resolution are tested apart.
 */
#include "tests/racing/RaceUnits.h"

namespace {

using namespace RacingScripts;

// The judge of a horse at speed 7 and an obstacle 0.2 deep (B + b = 1.4, so tC = 0.2 s).
class Judge : public racetest::RaceUnits {
protected:
    ObstacleCollisionDetector* judge = nullptr;
    RaceMovement* movement = nullptr;

    // The speed is set first and the movement data updated from it before the horse is measured.
    // The controller is added only for tests that count hits.
    void MakeJudge(bool withController = false) {
        engine::GameObject& horse = Horse(withController);
        movement = horse.GetComponent<RaceMovement>();
        judge = horse.GetComponent<ObstacleCollisionDetector>();
        movement->SetSpeed(7);
        movement->UpdateObstacleEntityMovementData();
        judge->MeasureHorse();
    }
    // An obstacle placed so that the judge's time till it is t.
    Obstacle& At(float t, float topAboveCollider) {
        // Turns a time into a distance at speed 7. The 0.1 is half the obstacle's depth and the
        // 0.6 half the horse's length, so that the gap between their faces is 7t. For t = 1.3 the
        // gap is 9.1 and the obstacle stands at 9.8.
        return MakeObstacle(0.5f + topAboveCollider, 0.2f, 7.0f * t + 0.1f + 0.6f);
    }
};

TEST_F(Judge, GradesATallObstacleByTheTimeLeftAndALowOneAsGoodThroughout) {
    // Around the window of the tall obstacle, 0.6 is too early, 0.52 good and 0.4 too late, while
    // 1.3 is still too far off to grade. With its top at or below the collider's bottom, an
    // obstacle is good even at 0.05.
    struct Case { float t; float top; ClearanceStatus grade; };
    // Top 0.8 above the collider's bottom: tR = 0.5 s, good while 0.5 < t < 0.55.
    const Case cases[] = {
        {1.3f, 0.8f, ClearanceStatus::Neutral}, {0.6f, 0.8f, ClearanceStatus::TooEarly},
        {0.52f, 0.8f, ClearanceStatus::Good},   {0.4f, 0.8f, ClearanceStatus::TooLate},
        {1.25f, 0.0f, ClearanceStatus::Good},   {0.6f, -0.1f, ClearanceStatus::Good},
        {0.05f, 0.0f, ClearanceStatus::Good},   {1.3f, 0.0f, ClearanceStatus::Neutral},
    };
    MakeJudge();
    // One judge takes all the rows, so a grade left over from the row before would show. The last
    // row must go back from Good to Neutral.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " top " << c.top);
        judge->SetUpcomingObstacle(&At(c.t, c.top));
        judge->Judge();
        EXPECT_EQ(judge->GetInClearZone(), c.grade);
        EXPECT_NEAR(judge->timeTillObstacle, c.t, 1e-4f);
    }
}

TEST_F(Judge, PassingRaisesOnceAndClearsTheErrorTime) {
    MakeJudge();
    int passed = 0;
    auto token = judge->ObstaclePassed.Subscribe([&] { ++passed; });
    // At 0.02 s the gap is 0.14, near enough to count as passed. The second Judge call finds the
    // same obstacle and must not raise the event again.
    judge->SetUpcomingObstacle(&At(0.02f, 0.8f));
    judge->errorTime = 0.3f;
    judge->Judge();
    judge->Judge();
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(judge->obstaclePassed);
    EXPECT_FLOAT_EQ(judge->errorTime, 0.0f);
}

TEST_F(Judge, AnErrorTimeReportsTheWindowLateSoTheTakeOffIsTooEarly) {
    MakeJudge();
    std::vector<bool> reports;
    auto token = judge->ZoneEntered.Subscribe([&](bool clearable) { reports.push_back(clearable); });
    // The true time is 0.85 and the error takes off 0.3, which gives about 0.55, the upper edge of
    // the good window. A horse that trusts the report jumps 0.3 s too soon.
    judge->SetUpcomingObstacle(&At(0.85f, 0.8f));
    judge->errorTime = 0.3f;  // judged t = 0.55 - a hair: the shifted window
    judge->Judge();
    judge->Judge();
    // Two Judge calls give three reports: one false first, then a true for each call.
    ASSERT_EQ(reports.size(), 3u) << "the window is reported on every such frame";
    EXPECT_FALSE(reports[0]);
    EXPECT_TRUE(reports[1] && reports[2]);
    EXPECT_EQ(judge->GetInClearZone(), ClearanceStatus::Neutral) << "the grade itself is left as it was";
}

// How a take-off's grade turns into a hit: late at once, early on landing, none when good, and
// no jump when the obstacle is reached; under a shield no slow-down and no record of the attempt.
TEST_F(Judge, ResolutionsAsATable) {
    // The three hit counts are running totals, not hits added at that step. Too late reads 1, 1, 1
    // because the one hit at take-off must not be counted again on landing or passing.
    struct Case {
        const char* name;
        ClearanceStatus grade;
        bool jumps;
        bool shield;
        int hitsAtTakeOff, hitsAtLanding, hitsAtPassing;
        std::vector<bool> attempted;
    };
    const Case cases[] = {
        {"good", ClearanceStatus::Good, true, false, 0, 0, 0, {true}},
        {"too late", ClearanceStatus::TooLate, true, false, 1, 1, 1, {false}},
        {"too early", ClearanceStatus::TooEarly, true, false, 0, 1, 1, {false}},
        {"no jump", ClearanceStatus::Neutral, false, false, 0, 0, 1, {false}},
        {"no jump, shielded", ClearanceStatus::Neutral, false, true, 0, 0, 1, {}},
        {"too late, shielded", ClearanceStatus::TooLate, true, true, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeJudge(true);
        game.RunFrames(1);
        auto& controller = *movement->GetComponent<RaceHorseController>();
        Obstacle& obstacle = At(1.0f, 0.8f);
        judge->SetUpcomingObstacle(&obstacle);
        // Set directly, so the outcome rests on the row's grade and not on the obstacle's
        // distance.
        judge->clearanceStatus = c.grade;
        movement->canSlowDown = !c.shield;
        int hits = 0;
        std::vector<bool> attempted;
        auto hit = controller.ObstacleHit.Subscribe([&] { ++hits; });
        auto attempt = controller.ObstacleAttempted.Subscribe([&](bool cleared) { attempted.push_back(cleared); });
        if (c.jumps) {
            // The flag is set before the event is raised, so handlers of the take-off already find
            // the horse in the air.
            movement->isJumping = true;
            movement->OnJump.Raise();
            EXPECT_EQ(hits, c.hitsAtTakeOff);
            movement->JumpFinished.Raise();
            EXPECT_EQ(hits, c.hitsAtLanding);
        }
        // Passing is raised by hand in all rows, after any landing. It adds a hit only where there
        // was no jump.
        judge->obstaclePassed = false;
        judge->ObstaclePassed.Raise();
        EXPECT_EQ(hits, c.hitsAtPassing);
        // Compares the whole list, so a second report would fail as well as a wrong one. The
        // shielded rows expect an empty list.
        EXPECT_EQ(attempted, c.attempted);
        EXPECT_EQ(movement->isSlowed, hits > 0 && !c.shield);
        EXPECT_EQ(obstacle.gameObject().activeSelf(), hits == 0) << "a hit obstacle shatters";
        movement->isJumping = false;
    }
}

}
