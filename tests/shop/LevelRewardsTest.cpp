/*
 * Checks what a player sees after gaining a level: the filled reward panel, its delayed
 * celebration, the feedback question that can follow its close, and the list of rewards for coming
 * levels. Saved values go in before the scene loads. Earned XP then raises the level, which fills
 * the panel and sets a flag but shows nothing. A level-up check, made directly or through the
 * quest log, uses up that flag, starts the sound and particles and brings the panel in about a
 * second later. Hiding the panel hands the main view back, or passes it to the feedback question
 * first.
 */
#include "tests/shop/PrizeFixture.h"

#include "core/effects/ChangeRenderQueue.h"
#include "online/feedback/EarlyFeedbackAsker.h"
#include "online/feedback/RateUsPanel.h"
#include "quests/log/QuestsUI.h"
#include "ui/DialogPanel.h"
#include "ui/WindowStack.h"

#include "engine/render/ParticleSystem.h"

namespace shoptest {
namespace {

class LevelRewardsTest : public RewardsScene {
protected:
    // Loads the scene at level - 1 and earns the XP that reaches the level.
    void ReachLevel(int level) {
        // Starting one level below makes the level-up happen in the running scene through the XP
        // bank. Loading the target level directly would leave no level-up to record.
        StoreLevel(level - 1);
        Load();
        // The curve holds total XP, with level n at index n - 1, so only the difference to the
        // current XP is added. Level 7 reads index 6.
        const int xp = DC::PlayerXPandLevelCurve[static_cast<std::size_t>(level - 1)] - Hub().XpAndLevelBank().GetPlayerXP();
        Hub().XpAndLevelBank().AddPlayerXP(xp);
        ASSERT_EQ(Hub().XpAndLevelBank().PlayerLevel(), level);
    }
    // Keeps the grid's child order, which the tests rely on: an area comes first, a horse next and
    // accessories last. Children without a reward display are skipped.
    static std::vector<LevelRewardDisplay*> Entries(LevelRewardsPanel& panel) {
        std::vector<LevelRewardDisplay*> entries;
        engine::Transform& grid = panel.rewardsGrid->transform();
        for (int i = 0; i < grid.childCount(); ++i)
            if (auto* entry = grid.GetChild(i)->GetComponent<LevelRewardDisplay>()) entries.push_back(entry);
        return entries;
    }
    static std::string Line(LevelRewardDisplay& entry) { return entry.label->UiLabel()->text(); }
    // Reads the panels afresh at each call, because the list grows over time after Show and is
    // rebuilt when it is shown again.
    std::vector<LevelRewardsPanel*> ProgressPanels() {
        std::vector<LevelRewardsPanel*> panels;
        engine::Transform& grid = Progress().levelRewardsGrid->transform();
        for (int i = 0; i < grid.childCount(); ++i)
            if (auto* panel = grid.GetChild(i)->GetComponent<LevelRewardsPanel>()) panels.push_back(panel);
        return panels;
    }
    // Computes the number of entries a row should produce: one for each kind of unlock present,
    // plus one per accessory. Free run lives count once whatever their number, so a row with 4
    // lives and one accessory gives 2.
    static std::size_t Unlocks(const PlayerLevelReward& row) {
        return (row.AreaUnlocked() != PlayerLevelReward::AreaReward::NONE) + (row.HorseUnlocked() != PlayerLevelReward::NONE) +
               row.StableUnlocked() + row.StableUpgraded() + row.FarmUpgraded() +
               (row.FreeRunLives() != PlayerLevelReward::NONE) + row.AccessoriesUnlocked().size();
    }
    bool PanelOnScreen() { return ShownSomewhere("label NewPlayerLevel: "); }
};

// Pairs a level that opens an area with the text and sprite expected in the first entry of its
// list.
struct AreaCase {
    int level;
    std::string line;
    std::string sprite;
};

class AreaLevels : public LevelRewardsTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaLevels, ReachingTheLevelFillsThePanelWithItsAmountsAndItsAreaFirst) {
    const AreaCase& c = GetParam();
    ReachLevel(c.level);
    const PlayerLevelReward& row = PlayerLevelReward::GetPlayerLevelRewards()[static_cast<std::size_t>(c.level - 1)];
    // Earning the XP only fills the labels and sets this flag. No check has run yet, so the panel
    // must still be off screen.
    EXPECT_TRUE(LevelUp().leveledUpSinceLastChecked);
    EXPECT_FALSE(PanelOnScreen()) << "recorded, not shown";
    EXPECT_EQ(LevelUp().playerLevel->text(), "Level " + std::to_string(c.level));
    EXPECT_EQ(LevelUp().levelLabel->text(), std::to_string(c.level));
    EXPECT_EQ(LevelUp().horseshoesAdded->text(), "+ " + std::to_string(DC::PlayerLevelHorseshoeRewards[c.level - 1]));
    EXPECT_EQ(LevelUp().gemsAdded->text(), "+ " + std::to_string(DC::PlayerLevelGemRewards[c.level - 1]));
    EXPECT_EQ(LevelUp().levelRewardsPanel->headingLabel->UiLabel()->text(), "Level " + std::to_string(c.level) + " unlocks:");
    const auto entries = Entries(*LevelUp().levelRewardsPanel);
    // This has to be an assertion that stops the test, since the lines below index the first
    // entry.
    ASSERT_EQ(entries.size(), Unlocks(row));
    EXPECT_EQ(Line(*entries[0]), c.line);
    EXPECT_EQ(entries[0]->spriteImage->spriteName, c.sprite);
}

INSTANTIATE_TEST_SUITE_P(TheThreeAreas, AreaLevels,
                         ::testing::Values(AreaCase{7, "Jump Arena unlocked", "icon_location_jump"},
                                           AreaCase{15, "Merevale Cove unlocked", "icon_location_cove"},
                                           AreaCase{19, "Mystic Cave unlocked", "icon_location_cave"}));

TEST_F(LevelRewardsTest, AHorseAndAccessoriesOfALevelComeWithTheirModelsDrawnOverThePanel) {
    int level = 0;
    const auto& rows = PlayerLevelReward::GetPlayerLevelRewards();
    // The level is searched for in the reward table, so the test survives changes to the rows as
    // long as one level has both a horse and accessories. The loop ends at the first match, and 0
    // means none was found.
    for (int l = 2; l <= 40 && !level; ++l) {
        const auto& row = rows[static_cast<std::size_t>(l - 1)];
        if (row.HorseUnlocked() != PlayerLevelReward::NONE && !row.AccessoriesUnlocked().empty()) level = l;
    }
    ASSERT_GT(level, 0);
    ReachLevel(level);
    const auto& row = rows[static_cast<std::size_t>(level - 1)];
    const auto entries = Entries(*LevelUp().levelRewardsPanel);
    // The horse's index depends on whether an area entry stands before it: 1 with an area, 0
    // without.
    const std::size_t horse = row.AreaUnlocked() != PlayerLevelReward::AreaReward::NONE ? 1 : 0;
    ASSERT_GT(entries.size(), horse);
    const auto name = DC::FindHorseCurveData(row.HorseUnlocked())->Name;
    EXPECT_EQ(Line(*entries[horse]), "New horse: " + name);
    engine::Transform& spot = *entries[horse]->spawnPos3D;
    ASSERT_EQ(spot.childCount(), 1);
    EXPECT_NE(spot.GetChild(0)->GetComponent<HorseBody>(), nullptr);
    EXPECT_NE(spot.GetChild(0)->GetComponent<ChangeRenderQueue>(), nullptr);
    // Accessories close the list, so counting back by their number finds the first one. With 5
    // entries and 2 accessories that is index 3.
    LevelRewardDisplay& accessory = *entries[entries.size() - row.AccessoriesUnlocked().size()];
    const Accessory& first = row.AccessoriesUnlocked().front();
    EXPECT_EQ(Line(accessory), "Prize available: " + std::string(AccessoryLook::Name(first)));
    // An eye accessory is exempt from the model check, so only its text is tested.
    if (first.Type != AccessoryType::EYE) {
        ASSERT_GT(accessory.spawnPos3D->childCount(), 0);
        EXPECT_NE(accessory.spawnPos3D->GetChild(0)->GetComponent<ChangeRenderQueue>(), nullptr);
    }
}

TEST_F(LevelRewardsTest, ARowWithoutUnlocksEmptiesTheList) {
    ReachLevel(7);
    LevelRewardsPanel& list = *LevelUp().levelRewardsPanel;
    ASSERT_FALSE(Entries(list).empty());
    // The list is read straight after the call with no frame run between, so SetRewards must take
    // the old entries out of the grid at once, not at the end of a frame.
    list.SetRewards(PlayerLevelReward(300, 2, PlayerLevelReward::NONE, false, false, false, PlayerLevelReward::NONE,
                                      PlayerLevelReward::AreaReward::NONE));
    EXPECT_TRUE(Entries(list).empty());
    list.SetRewards(PlayerLevelReward(300, 2, PlayerLevelReward::NONE, false, false, false, 4,
                                      PlayerLevelReward::AreaReward::NONE, {Accessory(static_cast<AccessoryType>(9), 1)}));
    const auto entries = Entries(list);
    ASSERT_EQ(entries.size(), 2u) << "a kind outside the eight keeps an empty entry";
    EXPECT_EQ(Line(*entries[0]), "Free run lives: 4");
    EXPECT_EQ(entries[0]->spriteImage->spriteName, "icon_life_increase");
    EXPECT_EQ(entries[1]->spawnPos3D->childCount(), 0);
}

TEST_F(LevelRewardsTest, TheQuestLogStartsTheCelebrationOnceAndThePanelComesInASecondLater) {
    ReachLevel(7);
    // The main view has to be free of menus before the hand-over, otherwise the later checks that
    // it is covered would prove nothing.
    game.RunFor(0.1);
    const bool mapShown = MainShell().InMainViewNoMenuShowing();
    ASSERT_TRUE(mapShown);
    QuestsUI& log = *game.Find<QuestsUI>();
    // With a level-up waiting, this call starts the celebration in place of the log. The flag is
    // cleared and the sound and both particle effects start immediately, before the panel itself
    // appears.
    log.ShowQuestUIAgain();
    EXPECT_FALSE(LevelUp().leveledUpSinceLastChecked);
    EXPECT_EQ(Plays("levelUp"), 1);
    for (const auto& effect : LevelUp().currentParticleEffects) {
        ASSERT_TRUE(effect);
        EXPECT_NE(effect->GetComponent<engine::render::ParticleSystem>(), nullptr);
        EXPECT_EQ(effect->transform().parent(), LevelUp().particleEffectSpawnPos.Get());
    }
    EXPECT_FALSE(LevelUp().CheckIfLeveledUp(nullptr)) << "once per level-up";
    // The two runs bracket the delay: nothing is visible 0.9 seconds after the start, and the
    // panel is there at 1.7 seconds.
    game.RunFor(0.9);
    EXPECT_FALSE(PanelOnScreen());
    EXPECT_FALSE(MainShell().InMainViewNoMenuShowing()) << "the panel is open from the log's hand-over on";
    game.RunFor(0.8);
    EXPECT_TRUE(OnScreen("label NewPlayerLevel: Level 7"));
    EXPECT_TRUE(ShownSomewhere("LevelUpOkButton: OK"));
    EXPECT_FALSE(MainShell().InMainViewNoMenuShowing()) << "the view's group makes way";
    EXPECT_FALSE(ShownSomewhere("label QuestsTitle")) << "the log did not open again";

    // Without a level-up since, the log opens again.
    log.ShowQuestUIAgain();
    EXPECT_EQ(Plays("levelUp"), 1);
}

TEST_F(LevelRewardsTest, TwoLevelsBeforeTheShowingShowTheLatest) {
    ReachLevel(6);
    // Index 6 holds the XP for level 7. No check runs between the two level-ups, so both fall
    // under one flag and give one celebration with the latest level's texts.
    Hub().XpAndLevelBank().AddPlayerXP(DC::PlayerXPandLevelCurve[6] - Hub().XpAndLevelBank().GetPlayerXP());
    ASSERT_TRUE(LevelUp().CheckIfLeveledUp(nullptr));
    game.RunFor(1.5);
    EXPECT_TRUE(OnScreen("label NewPlayerLevel: Level 7"));
    EXPECT_EQ(Plays("levelUp"), 1);
}

TEST_F(LevelRewardsTest, ThePanelClosesOncePerShowingAndGivesTheViewBack) {
    ReachLevel(7);
    int returned = 0;
    // Subscribed before the celebration starts, so a return raised too early would be counted as
    // well.
    auto sub = MainShell().ReturnedToMainViewUI().Subscribe([&returned] { ++returned; });
    ASSERT_TRUE(LevelUp().CheckIfLeveledUp(nullptr));
    game.RunFor(2.5);
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/PlayerLevelUp/LevelUpOkButton")));
    // The tap has already closed the panel. This second close must add neither a sound nor another
    // return to the main view.
    LevelUp().Hide();
    EXPECT_EQ(Plays("back"), 1);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(LevelUp().currentParticleEffects[0]);
    EXPECT_FALSE(LevelUp().currentParticleEffects[1]);
    // The effects are gone at the moment of closing, while the panel is given a second to leave
    // the screen.
    game.RunFor(1);
    EXPECT_FALSE(PanelOnScreen());
    EXPECT_TRUE(MainShell().InMainViewNoMenuShowing());
}

TEST_F(LevelRewardsTest, ClosedBeforeItCameInThePanelStaysAway) {
    ReachLevel(7);
    ASSERT_TRUE(LevelUp().CheckIfLeveledUp(nullptr));
    game.RunFor(0.5);
    // At half a second the panel is still due to come in. Hide has to cancel that pending
    // entrance, and the two further seconds run well past the time it would have appeared.
    LevelUp().Hide();
    game.RunFor(2);
    EXPECT_FALSE(PanelOnScreen());
    EXPECT_TRUE(MainShell().InMainViewNoMenuShowing());
}

class FeedbackAsk : public LevelRewardsTest {
protected:
    // Leaves the scene at the moment the level-up panel closes, so the times in the tests below
    // count from that close. The horses, the selection and the start date are stored before
    // ReachLevel because that call loads the scene.
    void SetUp() override {
        LevelRewardsTest::SetUp();
        StoreHorsesAtHome({0, 1, 2});
        Protected().SetInt(OversightModel::SELECTED_HORSE_KEY, 2);
        // The first day of play was yesterday and no answer was given.
        Protected().SetString(EarlyFeedbackAsker::DATE_STARTED_PLAYING,
                              engine::DateText::ToStorage(clock->currentTime.AddDays(-1).Date()));
        ReachLevel(7);
        // Makes the horse last shown (0) differ from the selected one (2), so a prize given to the
        // wrong horse can be told apart.
        Screen().SetHorseToShow(0);
        ASSERT_TRUE(LevelUp().CheckIfLeveledUp(nullptr));
        game.RunFor(2.5);
        LevelUp().Hide();
    }
    EarlyFeedbackAsker& Asker() { return *game.Find<EarlyFeedbackAsker>(); }
};

// The question comes half a second after the close, opened from the panel's window, which holds
// the view until then; closing it ends the feedback, and the view comes back once, as the
// question leaves.
TEST_F(FeedbackAsk, ClosingTheDayAfterTheFirstPlayAsksForFeedbackHalfASecondLater) {
    game.RunFor(0.4);
    EXPECT_EQ(game.Find<DialogPanel>(), nullptr);
    EXPECT_FALSE(MainShell().InMainViewNoMenuShowing()) << "the view waits for the answer";
    game.RunFor(1.2);
    DialogPanel* question = game.Find<DialogPanel>();
    ASSERT_NE(question, nullptr);
    // Counting starts only once the question is open, so the single return expected here comes
    // from closing it.
    int returned = 0;
    auto sub = MainShell().ReturnedToMainViewUI().Subscribe([&returned] { ++returned; });
    question->Close();
    game.RunFor(0.1);
    EXPECT_EQ(returned, 1);
    // Both events are raised by hand after the feedback has ended. Neither may return the view
    // again or raise the horse's level.
    Asker().FeedbackFinished.Raise(Asker(), EventArgs{});
    Asker().GivePrize.Raise(Asker(), EventArgs{});
    game.RunFor(1.5);
    EXPECT_EQ(returned, 1) << "heard once";
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(2), 1) << "no prize after the answer was finished";
    EXPECT_TRUE(MainShell().InMainViewNoMenuShowing());
}

// A yes leads on to the rating panel; its close brings the prize: a level of the selected horse,
// whose prize draw opens once the panel has gone.
TEST_F(FeedbackAsk, ItsPrizeRaisesTheSelectedHorseAndOpensThatHorsesPrizeDraw) {
    game.RunFor(1.6);
    DialogPanel* question = game.Find<DialogPanel>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->button2);
    ASSERT_TRUE(game.Tap(question->button2->gameObject()));
    game.RunFor(3);
    auto* rating = game.Find<RateUsPanel>();
    ASSERT_NE(rating, nullptr);
    EXPECT_FALSE(ScreenShown()) << "no draw over the rating panel";
    // The level rises within the close itself, as no time runs before the two checks below. The
    // prize draw follows only after the rating panel has had time to leave.
    rating->Close();
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(2), 2);
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(0), 1);
    game.RunFor(2.5);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(Rules().currentHorseID, 2) << "the raised horse, not the one last shown";
    // A draw without cells is accepted too, so the pending accessories are required only when
    // there is something to draw.
    EXPECT_TRUE(Rules().CheckForPendingAccessories(2) || Cells().empty());
    Asker().GivePrize.Raise(Asker(), EventArgs{});
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(2), 2) << "one prize per ask";
}

// Holds the player's level and the headings expected from top to bottom. No headings means that no
// panel is expected.
struct ProgressCase {
    int level;
    std::vector<std::string> headings;
};

class ProgressLevels : public LevelRewardsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressLevels, TheProgressPanelListsTheNextLevelAndUpToNineMoreCutAtTheTop) {
    const ProgressCase& c = GetParam();
    StoreLevel(c.level);
    Load();
    int shown = 0, hidden = 0;
    auto s1 = Progress().ProgressPanelShown.Subscribe([&shown] { ++shown; });
    auto s2 = Progress().ProgressPanelHidden.Subscribe([&hidden] { ++hidden; });
    Progress().Show();
    EXPECT_EQ(shown, 1);
    // Show builds the first panel at once and adds the others over the following frames, hence the
    // half second before the full list is compared.
    EXPECT_EQ(ProgressPanels().size(), c.headings.empty() ? 0u : 1u) << "the later levels follow one by one";
    game.RunFor(0.5);
    const auto panels = ProgressPanels();
    ASSERT_EQ(panels.size(), c.headings.size());
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->headingLabel->UiLabel()->text(), c.headings[i]);
        // Panel i stands for the level i + 1 above the player's. At level 35 the third panel (i =
        // 2) is level 38, found at row index 37.
        const int level = c.level + 1 + static_cast<int>(i);
        EXPECT_EQ(Entries(*panels[i]).size(), Unlocks(PlayerLevelReward::GetPlayerLevelRewards()[static_cast<std::size_t>(level - 1)]));
        // The next level's panel is left out of the gradient checks. The later ones alternate
        // their top colour by odd and even level and share one bottom colour.
        if (i == 0) continue;
        const auto& sprite = *panels[i]->background;
        EXPECT_TRUE(sprite.applyGradient);
        EXPECT_EQ(sprite.gradientTop, level % 2 ? PlayerLevelProgress::ODD_LEVEL_TOP : PlayerLevelProgress::EVEN_LEVEL_TOP);
        EXPECT_EQ(sprite.gradientBottom, PlayerLevelProgress::LEVEL_BOTTOM);
    }
    EXPECT_EQ(Plays("dialogOpen"), 1);
    Progress().Hide();
    EXPECT_EQ(hidden, 1);
    // Shown again right after hiding, the list must have the same length, so panels from the first
    // showing may not remain.
    Progress().Show();
    game.RunFor(0.5);
    EXPECT_EQ(ProgressPanels().size(), c.headings.size()) << "rebuilt, not added to";
}

// The first heading carries no number and stands for the level after the player's, so from is two
// above the player's level. Headings(3, 11) for level 1 gives ten headings, for levels 2 to 11.
std::vector<std::string> Headings(int from, int to) {
    std::vector<std::string> headings{"Next level unlocks:"};
    for (int level = from; level <= to; ++level) headings.push_back("Level " + std::to_string(level) + " unlocks:");
    return headings;
}

// Covers a full list of ten, a list of five cut off at level 40 (36 to 40), and the top level,
// where nothing is left to list.
INSTANTIATE_TEST_SUITE_P(AtLevels, ProgressLevels,
                         ::testing::Values(ProgressCase{1, Headings(3, 11)}, ProgressCase{35, Headings(37, 40)},
                                           ProgressCase{40, {}}));

}
}
