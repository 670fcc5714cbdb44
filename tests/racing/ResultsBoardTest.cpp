#include "racing/results/FreeRunScoreUI.h"
#include "racing/results/PlacementText.h"
#include "racing/results/RaceRewardDivisor.h"
#include "racing/results/ScoreboardGUI.h"
#include "tests/racing/RaceUIFixture.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace racetest {
namespace {

using RacingScripts::PlacementText;
using RacingScripts::RaceRewardDivisor;

TEST(PlacementText, SuffixesAndTermsOfEveryPlacing) {
    const struct {
        int placement;
        const char* term;
    } cases[] = {{0, "0th Place!"}, {1, "1st Place!"}, {2, "2nd Place!"}, {3, "3rd Place!"},
                 {4, "4th Place!"}, {5, "5th Place!"}, {11, "11th Place!"}, {21, "21th Place!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        EXPECT_EQ(PlacementText::PlacementTerm(c.placement), c.term);
    }
}

// Distances round to the nearest integer, halves to even.
TEST(PlacementText, FeetRoundHalvesToEven) {
    EXPECT_EQ(PlacementText::Feet(2.5f), "2ft");
    EXPECT_EQ(PlacementText::Feet(3.5f), "4ft");
    EXPECT_EQ(PlacementText::Feet(3.49f), "3ft");
    EXPECT_EQ(PlacementText::Feet(1300.6f), "1301ft");
    EXPECT_EQ(PlacementText::Feet(0), "0ft");
}

// The quests' races and free runs, else ceil(level x 0.5).
TEST(RaceRewardDivisor, QuestCountsElseHalfTheLevelRoundedUp) {
    const struct {
        int races, freeruns, level, divisor;
    } cases[] = {{0, 0, 1, 1}, {0, 0, 2, 1}, {0, 0, 3, 2}, {0, 0, 10, 5}, {0, 0, 40, 20},
                 {3, 2, 1, 5}, {3, 2, 40, 5}, {1, 0, 10, 1}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.races << " races, " << c.freeruns << " free runs, level " << c.level);
        EXPECT_EQ(RaceRewardDivisor::Divisor(c.races, c.freeruns, c.level), c.divisor);
    }
}

class ResultsBoardTest : public RaceUIScene {
protected:
    ScoreboardGUI* board = nullptr;
    FreeRunScoreUI* freeRun = nullptr;

    void SetUp() override {
        extra = [this] {
            board = &stallwend::scenes::AddRaceScoreboard(UIRoot());
            freeRun = &stallwend::scenes::AddFreeRunBoard(UIRoot());
        };
        Load();
    }
    std::string Row(int i) const { return board->playerPlacementSlots[static_cast<std::size_t>(i)]->text(); }
};

// Names fill the five rows in the order given, the sixth is dropped, and a player's name is
// shown as written, markup and all.
TEST_F(ResultsBoardTest, RowsFillInOrderAndTheSixthNameIsDropped) {
    ASSERT_EQ(board->numSlots, 5);
    EXPECT_EQ(Row(0), "1. ");
    for (const char* name : {"Ann", "[ff0000]Bo[-]", "Cy", "Di", "Ed", "Flo"}) board->AddPlayerToScoreboard(name);
    EXPECT_EQ(Row(0), "1. Ann");
    EXPECT_EQ(board->playerPlacementSlots[1]->visibleText(), "2. [ff0000]Bo[-]");
    EXPECT_EQ(Row(4), "5. Ed");
    EXPECT_EQ(board->placementIndex, 5);
    board->Clear();
    EXPECT_EQ(Row(0), "1. ");
    EXPECT_EQ(Row(4), "5. ");
    EXPECT_EQ(board->placementIndex, 0);
    EXPECT_EQ(board->timer->UiLabel()->text(), "Waiting for players to finish...");
}

// A race of three: three numbered rows wait for their finishers and the two lanes no horse ran in
// show nothing, before the names come and after the board is cleared; a finisher the count missed
// still takes the next row.
TEST_F(ResultsBoardTest, ARaceOfFewerThanFiveHasARowForEachRunnerOnly) {
    board->SetRunners(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(i), std::to_string(i + 1) + ". ");
    EXPECT_EQ(Row(3), "");
    EXPECT_EQ(Row(4), "");
    board->AddPlayerToScoreboard("Ann");
    board->SetRunners(2);
    EXPECT_EQ(Row(0), "1. Ann");
    EXPECT_EQ(Row(1), "2. ");
    EXPECT_EQ(Row(2), "") << "a runner who left takes no row";
    board->AddPlayerToScoreboard("Bo");
    board->AddPlayerToScoreboard("Cy");
    EXPECT_EQ(Row(2), "3. Cy");
    EXPECT_EQ(Row(3), "");
    board->Clear();
    EXPECT_EQ(Row(2), "3. ");
    EXPECT_EQ(Row(3), "");
    board->SetRunners(5);
    EXPECT_EQ(Row(4), "5. ");
}

// "Waiting for players to finish..." stands while a runner has yet to come in: it goes with the
// last runner's row (or with a runner who left), also from a board that comes in only then, and
// the results' count then owns the line.
TEST_F(ResultsBoardTest, TheWaitingLineGoesOnceEveryRunnerIsIn) {
    const auto line = [this] { return board->timer->UiLabel()->text(); };
    board->Clear();
    board->SetRunners(3);
    EXPECT_EQ(line(), "Waiting for players to finish...");
    board->AddPlayerToScoreboard("Ann");
    board->AddPlayerToScoreboard("Bo");
    EXPECT_EQ(line(), "Waiting for players to finish...") << "Cy still runs";
    board->SetRunners(2);
    EXPECT_EQ(line(), "") << "Cy left: nobody is left to wait for";
    board->UpdateTimeText(9.5f);
    board->SetRunners(2);
    EXPECT_EQ(line(), "Next race in 10") << "the count stays";

    board->Clear();
    board->SetRunners(2);
    board->AddPlayerToScoreboard("Ann");
    board->AddPlayerToScoreboard("Bo");
    EXPECT_EQ(line(), "");
    // Its items come in only now, both in.
    board->timer->gameObject().SetActive(false);
    board->timer->gameObject().SetActive(true);
    EXPECT_EQ(line(), "") << "the board comes in after both are in";
}

// The results end: the board keeps its finishers as it moves out, a row no finisher took goes,
// and so does the count; the next race clears it.
TEST_F(ResultsBoardTest, ClosingKeepsTheFinishersAndDropsTheRestUntilTheNextRace) {
    board->Clear();
    board->SetRunners(3);
    board->AddPlayerToScoreboard("Ann");
    board->AddPlayerToScoreboard("Bo");
    board->UpdateTimeText(0.5f);
    board->Close();
    EXPECT_EQ(Row(0), "1. Ann");
    EXPECT_EQ(Row(1), "2. Bo");
    EXPECT_EQ(Row(2), "") << "no runner took it";
    EXPECT_EQ(board->timer->UiLabel()->text(), "");
    board->Clear();
    board->SetRunners(2);
    EXPECT_EQ(Row(0), "1. ");
    EXPECT_EQ(Row(1), "2. ");
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(board->timer->UiLabel()->text(), "Waiting for players to finish...");
}

TEST_F(ResultsBoardTest, TimerTextsAndValues) {
    const struct {
        float time;
        const char* shown;
    } cases[] = {{-0.2f, "0"}, {4.1f, "Next race in 5"}, {0, "Next race in 0"}, {10, "Next race in 10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        board->UpdateTimeText(c.time);
        EXPECT_EQ(board->timer->UiLabel()->text(), c.shown);
    }
    EXPECT_TRUE(game.runtime().Logs().Contains("Time = 4.1"));
    board->SetValues(37, 74, 16, 3);
    EXPECT_EQ(board->collectedHorseshoesLabel->text(), "37");
    EXPECT_EQ(board->bonusHorseShoesLabel->text(), "74");
    EXPECT_EQ(board->bonusHorseXPLabel->text(), "16");
    EXPECT_EQ(board->placementLabel->UiLabel()->text(), "3rd Place!");
    board->SetValues(0, 0, 0, 0);
    EXPECT_EQ(board->placementLabel->UiLabel()->text(), "0th Place!") << "a term the texts lack shows as itself";
}

// Without a new high score the banner stays out while the rest of the board comes in; with
// one it comes too, with its sound and particles, which stop when the board goes.
TEST_F(ResultsBoardTest, FreeRunBoardShowsTheBannerOnlyForANewHighScore) {
    freeRun->SetScoreLabel(612.5f);
    freeRun->SetHighScoreLabel(1300.5f);
    EXPECT_EQ(freeRun->scoreLabel->text(), "612ft");
    EXPECT_EQ(freeRun->highscoreLabel->text(), "Highscore: 1300ft");

    freeRun->canShowHighScoreBanner = false;
    freeRun->ToggleScoreUI(Framework(), true);
    game.RunFor(1);
    EXPECT_TRUE(freeRun->scoreLabel->gameObject().activeInHierarchy());
    EXPECT_FALSE(freeRun->newHighScoreBanner->activeSelf());
    EXPECT_FALSE(freeRun->highscoreParticleSystem->isPlaying());
    EXPECT_EQ(Played("openBoard"), 1);
    EXPECT_EQ(Played("newHighscore"), 0);
    freeRun->ToggleScoreUI(Framework(), false);
    game.RunFor(1);
    EXPECT_FALSE(freeRun->scoreLabel->gameObject().activeInHierarchy());

    freeRun->canShowHighScoreBanner = true;
    freeRun->ToggleScoreUI(Framework(), true);
    game.RunFor(1);
    EXPECT_TRUE(freeRun->newHighScoreBanner->activeSelf());
    EXPECT_EQ(Played("newHighscore"), 1);
    EXPECT_TRUE(freeRun->highscoreParticleSystem->isPlaying());
    EXPECT_TRUE(freeRun->highscoreParticleSystem->emissionEnabled());
    freeRun->ToggleScoreUI(Framework(), false);
    EXPECT_FALSE(freeRun->highscoreParticleSystem->isPlaying());
    EXPECT_FALSE(freeRun->highscoreParticleSystem->emissionEnabled());
    freeRun->DeactivateBanner(Framework());
    EXPECT_FALSE(freeRun->newHighScoreBanner->activeSelf());
}

}
}
