#include "tests/racing/RaceUIFixture.h"

#include "racing/collectables/CollectableHandler.h"
#include "racing/results/PostGameRewardAllocator.h"
#include "racing/results/RaceRewardDivisor.h"
#include "racing/results/ScoreboardGUI.h"

#include "core/bars/BarController.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/levelup/HorseLevelUpPanel.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "ui/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"

#include <gtest/gtest.h>

namespace racetest {
namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::IntIdEventArgs;
using QuillmoorGames::Stallwend::MainScene::QuestAchievedNotice;
using RacingScripts::PostGameRewardAllocator;

// The quests' notice as the race HUD drives it, recording what it was asked.
class NoticeDouble : public engine::Behaviour, public QuestAchievedNotice {
public:
    engine::Ref<engine::ui::UIButton> claim, later;
    int sequences = 0, hides = 0;
    engine::Event<QuestAchievedNotice&, const IntIdEventArgs&> achieved;

    engine::ui::UIButton& claimButton() override { return *claim; }
    engine::ui::UIButton& laterButton() override { return *later; }
    void SetQuestNotificationDisabled(bool) override {}
    void SetParticleSpawnPos(engine::Transform&) override {}
    void StartQuestAchievedSequence() override { ++sequences; }
    void HideQuestAchievedPanel() override { ++hides; }
    bool IsShowing() const override { return sequences > hides; }
    engine::Event<QuestAchievedNotice&, const IntIdEventArgs&>& QuestAchieved() override { return achieved; }
};

class RewardTest : public RaceHudScene {
protected:
    PostGameRewardAllocator* allocator = nullptr;
    NoticeDouble* notice = nullptr;

    void SetUp() override {
        game.runtime().GetTemplates().Register(QuestAchievedNotice::TEMPLATE, [](GameObject& root) {
            auto& n = root.AddComponent<NoticeDouble>();
            root.AddComponent<QuillmoorGames::Stallwend::Window>();
            n.claim = GameObject::Create("Claim", &root.transform()).AddComponent<engine::ui::UIButton>();
            n.later = GameObject::Create("Later", &root.transform()).AddComponent<engine::ui::UIButton>();
        });
        LoadRace();
        game.RunFrames(2);
        allocator = game.Find<PostGameRewardAllocator>();
        notice = game.Find<NoticeDouble>();
    }
    void SetPlayerLevel(int level) {
        auto& xp = Hub().XpAndLevelBank();
        xp.AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(level - 1)] - xp.GetPlayerXP());
        ASSERT_EQ(xp.PlayerLevel(), level);
    }
    int Horseshoes() { return Hub().CurrencyBank().HorseshoesTotal(); }
    // The level's quests decide the divisor; none asking for races falls back to half the level.
    int Divisor() { return RacingScripts::RaceRewardDivisor::Divisor(Hub()); }
    int ShoesFor(int level, int placement) {
        return DifficultyCurves::HorseshoeGrindPerLevel[static_cast<std::size_t>(level)] / 2 / Divisor() / placement;
    }
    int HorseXP() { return Hub().XpAndLevelBank().GetHorseXP(Hub().SelectedHorse()); }
    bool BoardShowing() { return Showing("Scoreboard/Timer"); }
};

// Half the level's horseshoes a race over the quests' divisor, by placing, and the horse
// XP of the horse's level by placing; a placing of 0 pays nothing.
TEST_F(RewardTest, PlacementRewardsByPlacingLevelAndHorseLevel) {
    struct Case {
        int level, horseLevel, placement, horseXP;
    };
    const Case cases[] = {
        // Rising levels: the player's XP only grows.
        {1, 1, 1, 50},  {1, 1, 5, 10},  {9, 1, 3, 16},  {10, 1, 1, 50}, {10, 1, 2, 25},
        {10, 1, 3, 16}, {10, 1, 4, 12}, {10, 1, 5, 10}, {10, 1, 0, 0},  {10, 53, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", horse level " << c.horseLevel << ", placing "
                                        << c.placement);
        SetPlayerLevel(c.level);
        auto& xp = Hub().XpAndLevelBank();
        if (c.horseLevel == 53) xp.AddHorseXP(0, DifficultyCurves::HorseXPandLevelCurve.back() + 10);
        ASSERT_EQ(Hub().GetCurrentHorseLevel(), c.horseLevel);
        allocator->CalculateHorseshoeReward(c.placement);
        allocator->CalculateHorseXP(c.placement);
        // With no race or free-run quest: level 10 pays 200, 100, 66, 50, 40; level 1 20 to 4.
        EXPECT_EQ(allocator->horseshoeReward, c.placement > 0 ? ShoesFor(c.level, c.placement) : 0);
        EXPECT_EQ(allocator->horseXPReward, c.horseXP);
    }
    EXPECT_EQ(DifficultyCurves::HorseshoeGrindPerLevel[1] / 2 / 1 / 5, 4) << "level 1's fifth place";
}

// After the placing: at 3 s the banner, its sound and the board's values; at 3.5 s the board;
// at 4 s the payment; at 5 s the banner goes and the counters count up.
TEST_F(RewardTest, ThePostRaceSequenceRunsOnItsTimes) {
    SetPlayerLevel(10);
    game.Find<RacingScripts::CollectableHandler>()->collectedItems[0] = 14;
    const int shoes = Horseshoes(), horseXP = HorseXP();
    allocator->StartPostRaceRewardSequence(1, 3);
    auto* bars = game.Find<QuillmoorGames::Stallwend::BarController>();
    EXPECT_FALSE(bars->CanUpdateDisplay());
    game.RunFor(2.9);
    EXPECT_FALSE(Showing("PlacementBanner/PlacementLabel"));
    EXPECT_EQ(Played("firstPlace"), 0);
    game.RunFor(0.4);
    EXPECT_TRUE(Showing("PlacementBanner/PlacementLabel"));
    EXPECT_EQ(Text("PlacementBanner/PlacementLabel"), "1st Place!");
    EXPECT_EQ(Played("firstPlace"), 1);
    EXPECT_EQ(Played("finishRace"), 0);
    EXPECT_EQ(Text("Scoreboard/Collected"), "14");
    EXPECT_EQ(Text("Scoreboard/BonusHorseshoes"), std::to_string(ShoesFor(10, 1)));
    EXPECT_EQ(Text("Scoreboard/BonusHorseXP"), "50");
    EXPECT_EQ(game.Find<RacingScripts::CollectableHandler>()->GetCollectableCount(CollectableType::HORSESHOE), 0);
    EXPECT_FALSE(BoardShowing());
    game.RunFor(0.5);
    EXPECT_TRUE(BoardShowing()) << "3.5 s and its move-in";
    EXPECT_EQ(Horseshoes(), shoes);
    game.RunFor(0.3);
    EXPECT_EQ(Horseshoes(), shoes + ShoesFor(10, 1)) << "paid at 4 s";
    EXPECT_EQ(HorseXP(), horseXP + 50);
    EXPECT_FALSE(bars->CanUpdateDisplay());
    game.RunFor(1);
    EXPECT_TRUE(bars->CanUpdateDisplay());
    game.RunFor(1);
    EXPECT_FALSE(Showing("PlacementBanner/PlacementLabel"));

    hud->CloseScoreboard();
    game.RunFor(1);
    EXPECT_FALSE(BoardShowing());
    allocator->StartPostRaceRewardSequence(3, 3);
    game.RunFor(3.3);
    EXPECT_EQ(Text("PlacementBanner/PlacementLabel"), "3rd Place!");
    EXPECT_EQ(Played("finishRace"), 1);
}

// With the quest notice up when the results come, the board comes 2 s later and no horse
// level-up panel shows in this sequence, even with one pending.
TEST_F(RewardTest, WithTheQuestNoticeUpTheBoardWaitsTwoSecondsAndNoLevelUpShows) {
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->transform().IsChildOf(UIRoot().transform())) << "the notice is drawn with the HUD";
    game.RunFor(1.0);
    notice->achieved.Raise(*notice, IntIdEventArgs{0});
    EXPECT_EQ(notice->sequences, 1);
    EXPECT_TRUE(hud->questNotifierShowing());
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);  // a level-up already pending
    allocator->StartPostRaceRewardSequence(2, 3);
    game.RunFor(4.5);
    EXPECT_FALSE(BoardShowing());
    game.RunFor(1);
    EXPECT_TRUE(BoardShowing());
    game.RunFor(2);
    EXPECT_FALSE(game.Find<QuillmoorGames::Stallwend::MainScene::HorseLevelUpPanel>()->isShowing());
    EXPECT_TRUE(game.Find<QuillmoorGames::Stallwend::MainScene::HorseLevelUpPanel>()->GetHasLeveledUp())
        << "kept for the panel's next check";
}

// A reward that lifts the horse a level: the board comes at 3.5 s, and the level-up panel comes
// over it when the XP bar fills after 5 s.
TEST_F(RewardTest, ARewardThatLiftsTheHorseShowsTheLevelUpOverTheBoard) {
    auto& xp = Hub().XpAndLevelBank();
    xp.AddHorseXP(0, DifficultyCurves::HorseXPandLevelCurve[1] - 10);
    ASSERT_EQ(xp.CalcHorseLevel(0), 1);
    hud->ShowBars();  // the results show the bars
    allocator->StartPostRaceRewardSequence(1, 3);
    game.RunFor(3.9);
    EXPECT_TRUE(BoardShowing());
    auto* panel = game.Find<QuillmoorGames::Stallwend::MainScene::HorseLevelUpPanel>();
    EXPECT_FALSE(panel->isShowing());
    game.RunFor(4);
    EXPECT_EQ(xp.CalcHorseLevel(0), 2);
    EXPECT_TRUE(panel->isShowing());
}

// A horse level-up already pending when the results come: the board comes at 3.5 s with its count
// as after any race, and the level-up panel, a window that opens by itself, only once the board
// has stood a moment; over it the HUD answers nothing, and the board is still there under it.
TEST_F(RewardTest, APendingLevelUpComesOverTheBoardOnceTheBoardHasBeenSeen) {
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    game.RunFor(1.0);
    allocator->StartPostRaceRewardSequence(2, 3);
    game.RunFor(3.9);
    EXPECT_TRUE(BoardShowing()) << "the board does not wait for the panel";
    EXPECT_FALSE(Showing("HorseLevelUp/ClaimPrizeButton"));
    game.RunFor(1.0);
    EXPECT_FALSE(Showing("HorseLevelUp/ClaimPrizeButton")) << "not before the board has stood a moment";
    game.RunFor(2.0);
    EXPECT_TRUE(Showing("HorseLevelUp/ClaimPrizeButton"));
    EXPECT_TRUE(BoardShowing());
    engine::GameObject* home = engine::GameObject::Find("UI Root/Home");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(engine::ui::UIEvents::Current().Reaches(*home)) << "the panel holds the HUD";
}

// Earned value is never lost to a scene change: a reward still waiting when the scene ends is
// paid at once, here after a quest claimed 1.5 s after the placing.
TEST_F(RewardTest, AQuestClaimedBeforeThePaymentStillPays) {
    const int shoes = Horseshoes(), horseXP = HorseXP();
    notice->achieved.Raise(*notice, IntIdEventArgs{0});
    const int reward = ShoesFor(1, 1);
    allocator->StartPostRaceRewardSequence(1, 3);
    game.RunFor(1.5);
    int claimed = 0;
    hud->QuestClaimed.Subscribe(hud->gameObject(), [&claimed] { ++claimed; });
    notice->claim->onClick.Execute();
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(notice->hides, 1);
    EXPECT_TRUE(QuillmoorGames::Stallwend::StateDDOL::Instance()->ShowQuestsPanelOnLoad());
    game.RunFor(3);
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "Trans");
    EXPECT_EQ(game.runtime().GetProtectedPrefs().GetInt("Horseshoes", 0), shoes + reward);
    EXPECT_EQ(game.runtime().GetArrayPrefs().GetIntArray("HorseXP", 0, 20)[0], horseXP + 50);
}

}
}
