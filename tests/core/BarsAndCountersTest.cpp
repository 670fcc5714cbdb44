/*
 * Drives the hub's bars and counters through a running test game and reads back what a player
 * would see: slider values, label texts and the ticking sound. The bar tests build a lone bar by
 * hand and count its two events, while the counter and horse-bar tests load the hub scene, change
 * its banks and let frames run. Values that the scene must start with are stored before Load.
 * Checks made straight after a change, with no frame run between, pin down what happens at once;
 * those after RunFor or Settle pin down where an animation comes to rest.
 */
#include "tests/support/HubFixture.h"

#include "core/bars/BarController.h"
#include "core/bars/BarDisplay.h"
#include "core/bars/CurrencyDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIProgressBar.h"

#include <vector>

namespace hubtest {
namespace {

using namespace QuillmoorGames::Stallwend;

class BarTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last: the subscriptions below are gone before the game
    // goes. The two pointers own nothing.
    test::TestGame game;
    BarDisplay* bar = nullptr;
    engine::ui::UILabel* label = nullptr;
    int ends = 0, completes = 0;
    engine::Subscription a, b;

    // Nothing hands the slider, children or label to BarDisplay, so they are in place on its
    // object before it is added.
    void SetUp() override {
        GameObject& o = GameObject::Create("Bar");
        o.AddComponent<engine::ui::UIProgressBar>();
        GameObject::Create("Back", &o.transform());
        GameObject::Create("Fill", &o.transform());
        label = &GameObject::Create("Fraction", &o.transform()).AddComponent<engine::ui::UILabel>();
        bar = &o.AddComponent<BarDisplay>();
        a = bar->EndOfBarReached.Subscribe([this] { ++ends; });
        b = bar->BarUpdateComplete.Subscribe([this] { ++completes; });
    }
    // Runs frames until the bar rests. The cap of 600 turns a bar that never finishes into failed
    // expectations instead of a hung test.
    void Settle() {
        for (int i = 0; i < 600 && bar->updating(); ++i) game.RunFrames(1);
    }
};

TEST_F(BarTest, FirstUpdateNeverWraps) {
    bar->UpdateDisplay(30, 500);
    Settle();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(bar->sliderValue(), 0.06f);
    EXPECT_EQ(label->text(), "30/500");
}

// A maximum that grows from 100 to 150 is shown as a filled bar: it runs from 80 to the end of the
// old 100, wraps, then climbs to 30/150 = 0.2. The wrap adds no completion of its own, so two
// updates give two.
TEST_F(BarTest, GreaterMaximumFillsToTheEndWrapsAndSettles) {
    bar->UpdateDisplay(80, 100);
    Settle();
    bar->UpdateDisplay(30, 150);
    std::string atWrap;
    // The label is read inside the handler because the old maximum is gone from it once Settle
    // returns.
    auto c = bar->EndOfBarReached.Subscribe([&] { atWrap = label->text(); });
    Settle();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(atWrap == "99/100" || atWrap == "100/100") << atWrap;
    EXPECT_FLOAT_EQ(bar->sliderValue(), 0.2f);
    EXPECT_EQ(label->text(), "30/150");
    EXPECT_EQ(completes, 2);
}

// Both the slider and the label's number are held to the maximum: 180 of 150 reads 150/150.
TEST_F(BarTest, ValueAboveTheMaximumStopsAtAFullBar) {
    bar->UpdateDisplay(180, 150);
    Settle();
    EXPECT_FLOAT_EQ(bar->sliderValue(), 1.0f);
    EXPECT_EQ(label->text(), "150/150");
}

// The slider keeps the fraction, 34.2/150 = 0.228, while the label rounds up to 35; a slider set
// from the rounded 35 would give 0.233 and fail.
TEST_F(BarTest, QuickUpdateSetsAtOnceWithoutEvents) {
    bar->UpdateDisplayQuick(34.2f, 150);
    EXPECT_NEAR(bar->sliderValue(), 0.228f, 1e-5);
    EXPECT_EQ(label->text(), "35/150");
    EXPECT_EQ(completes, 0);
}

TEST(CurrencyDisplay, CountDurations) {
    struct Case {
        int from, to;
        // The time grows with the change relative to the old total, but not in plain proportion:
        // 900 on 1000 takes 2.7 seconds, yet 100 on 1000 takes 0.5 and not 0.3. From 0 there is no
        // ratio to take, and the count gets the full 3 seconds.
        double seconds;
    } cases[] = {{1000, 1001, 0.1}, {1000, 1100, 0.5}, {1000, 6000, 3.0}, {0, 5, 3.0}, {1000, 1900, 2.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_NEAR(CurrencyDisplay::CountDuration(c.from, c.to), c.seconds, 1e-9);
    }
}

class CounterTest : public HubScene {
protected:
    void SetUp() override { Load(); }
    std::string Shoes() { return game.Label("UI Root/Counters/HorseshoeCounter"); }
    CurrencyDisplay& Display() { return *game.Find<CurrencyDisplay>(); }
};

// A tenth more takes about half a second, so 0.25 seconds falls inside the count and 0.55 after
// it. The strict bounds need a starting total large enough for a tenth to leave whole numbers
// between.
TEST_F(CounterTest, CountsUpFromTheOldTotalWithTheTickingLoop) {
    auto& bank = Hub().CurrencyBank();
    const int start = bank.HorseshoesTotal();
    EXPECT_EQ(Shoes(), std::to_string(start));
    bank.AddHorseshoes(start / 10);
    game.RunFor(0.25);
    const int midway = std::stoi(Shoes());
    EXPECT_GT(midway, start);
    EXPECT_LT(midway, start + start / 10);
    EXPECT_TRUE(SoundManager::Instance()->sfxSource()->isPlaying());
    game.RunFor(0.3);
    EXPECT_EQ(Shoes(), std::to_string(start + start / 10));
    EXPECT_FALSE(SoundManager::Instance()->sfxSource()->isPlaying());
}

// The first count, to six times the start, is still running when the second begins half a second
// later. It must not write its own total over the later one.
TEST_F(CounterTest, OverlappingCountsComeToRestOnTheBankTotal) {
    auto& bank = Hub().CurrencyBank();
    const int start = bank.HorseshoesTotal();
    bank.AddHorseshoes(start * 5);
    game.RunFor(0.5);
    bank.AddHorseshoes(1);
    game.RunFor(4);
    EXPECT_EQ(Shoes(), std::to_string(start * 6 + 1));
}

// Each count it starts sets the bank's previous total to the total it counts to, for either
// counter; a closed gate leaves the bank's own, and reopening catches up.
TEST_F(CounterTest, ACountSetsTheBanksPreviousTotalToItsTotal) {
    auto& bank = Hub().CurrencyBank();
    bank.AddHorseshoes(250);
    EXPECT_EQ(bank.previousHorseshoeTotal, bank.HorseshoesTotal());
    bank.AddGems(7);
    EXPECT_EQ(bank.previousGemsTotal, bank.GemsTotal());
    ASSERT_TRUE(bank.UseHorseshoes(50));
    EXPECT_EQ(bank.previousHorseshoeTotal, bank.HorseshoesTotal());

    Display().SetCanUpdateCurrencyDisplay(false);
    const int before = bank.HorseshoesTotal();
    bank.AddHorseshoes(10);
    EXPECT_EQ(bank.previousHorseshoeTotal, before) << "nothing counted, the bank's own";
    // Checked with no frame run: the previous total moves when a count starts, not when it ends.
    Display().SetCanUpdateCurrencyDisplay(true);
    EXPECT_EQ(bank.previousHorseshoeTotal, bank.HorseshoesTotal());
    EXPECT_EQ(bank.previousGemsTotal, bank.GemsTotal());
}

// The three additions make one count of 60. A value still below start + 60 after one frame shows
// that reopening counts up and does not jump.
TEST_F(CounterTest, ClosedGateHoldsTheCounterAndReopeningCountsOverEveryChangeOnce) {
    auto& bank = Hub().CurrencyBank();
    const int start = bank.HorseshoesTotal();
    Display().SetCanUpdateCurrencyDisplay(false);
    bank.AddHorseshoes(10);
    bank.AddHorseshoes(20);
    bank.AddHorseshoes(30);
    game.RunFor(1);
    EXPECT_EQ(Shoes(), std::to_string(start));
    Display().SetCanUpdateCurrencyDisplay(true);
    game.RunFrames(1);
    const int first = std::stoi(Shoes());
    EXPECT_GE(first, start);
    EXPECT_LT(first, start + 60);
    game.RunFor(1);
    EXPECT_EQ(Shoes(), std::to_string(start + 60));
}

class HorseBarsTest : public HubScene {
protected:
    void SetUp() override {
        StoreLevel(4);
        Load();
    }
};

// With equal spans there is no wrap to wait for, so the label must change at once, before any
// frame runs.
TEST_F(HorseBarsTest, PlayerLevelLabelFollowsALevelUpThatDoesNotWrapTheBar) {
    game.RunFor(2);
    ASSERT_EQ(game.Label("UI Root/PlayerXP/PlayerLevel"), "4");
    Hub().XpAndLevelBank().AddPlayerXP(60);
    EXPECT_EQ(Hub().XpAndLevelBank().PlayerLevel(), 5);
    EXPECT_EQ(game.Label("UI Root/PlayerXP/PlayerLevel"), "5") << "levels 4 and 5 span 60 XP: no wrap";
}

// 120 XP crosses levels 4 and 5, 60 each. The label holds the old level while the bar fills, so
// the number never runs ahead of the bar.
TEST_F(HorseBarsTest, PlayerLevelLabelChangesAfterTheWrapWhenTheBarWraps) {
    game.RunFor(2);
    Hub().XpAndLevelBank().AddPlayerXP(120);
    ASSERT_EQ(Hub().XpAndLevelBank().PlayerLevel(), 6);
    EXPECT_EQ(game.Label("UI Root/PlayerXP/PlayerLevel"), "4");
    game.RunFor(3);
    EXPECT_EQ(game.Label("UI Root/PlayerXP/PlayerLevel"), "6");
}

// 150 XP passes the first level's 105, yet the label stays at 1 until reopening, which brings it
// up to date without a frame. Changing the current horse then swaps the energy shown from 3 to the
// other horse's 0.
TEST_F(HorseBarsTest, HeldHorseXPBarIgnoresBankEventsUntilReopened) {
    auto& bars = *game.Find<BarController>();
    game.RunFor(2);
    bars.SetCanUpdateDisplay(false);
    Hub().XpAndLevelBank().AddHorseXP(0, 150);
    game.RunFor(2);
    EXPECT_EQ(game.Label("UI Root/Bars/HorseLevel"), "1");
    bars.SetCanUpdateDisplay(true);
    EXPECT_EQ(game.Label("UI Root/Bars/HorseLevel"), "2");
    Hub().AddEnergyToHorse(0, 3);
    game.RunFor(2);
    EXPECT_EQ(game.Label("UI Root/Bars/EnergyBar/Fraction"), "3/10");
    bars.SetCurrentHorse(5);
    game.RunFor(2);
    EXPECT_EQ(game.Label("UI Root/Bars/EnergyBar/Fraction"), "0/10");
}

// The scene starts with the stored values on its bars, not counting up to them from empty; a
// change after that still moves a bar.
class BarsAtStartTest : public HubScene {
protected:
    void SetUp() override {
        StoreLevel(4);
        // The curve is indexed from zero, so entry 3 is where level 4 begins; 25 above it shows as
        // 25/60.
        game.runtime().GetProtectedPrefs().SetInt(
            "GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[3] + 25);
        StoreEnergy(0, 7);
        std::vector<int> horseXP(20, 0);
        horseXP[0] = 40;
        game.runtime().GetArrayPrefs().SetIntArray("HorseXP", horseXP);
        Load();
    }
};

TEST_F(BarsAtStartTest, EachBarShowsItsStoredValueFromTheFirstFrame) {
    const struct {
        const char* label;
        const char* stored;
    } bars[] = {
        {"UI Root/Bars/EnergyBar/Fraction", "7/10"},
        {"UI Root/Bars/HorseXPBar/Fraction", "40/105"},
        {"UI Root/PlayerXP/PlayerXPBar/Fraction", "25/60"},
    };
    // The first pass checks before the test runs any frame of its own, so a bar counting up from
    // empty would be caught.
    for (int frame = 0; frame < 3; ++frame) {
        for (const auto& bar : bars) EXPECT_EQ(game.Label(bar.label), bar.stored) << bar.label << ", frame " << frame;
        game.RunFrames(1);
    }
    Hub().AddEnergyToHorse(0, 3);
    Hub().XpAndLevelBank().AddHorseXP(0, 20);
    game.RunFrames(2);
    // Two frames in, the bars must still be short of 7 + 3 = 10 and 40 + 20 = 60.
    EXPECT_NE(game.Label("UI Root/Bars/EnergyBar/Fraction"), "10/10") << "a change moves the bar";
    EXPECT_NE(game.Label("UI Root/Bars/HorseXPBar/Fraction"), "60/105") << "a change moves the bar";
    game.RunFor(2);
    EXPECT_EQ(game.Label("UI Root/Bars/EnergyBar/Fraction"), "10/10");
    EXPECT_EQ(game.Label("UI Root/Bars/HorseXPBar/Fraction"), "60/105");
}

// Half a second of looping leaves the alpha somewhere between 1 and 0, so switching off has to put
// it back to 1 as well as disable the tween. The style returns to Once, so the single flash that
// follows does not loop.
TEST(IndicatorFlasher, SwitchingTheLoopOffResetsAndDisablesTheTween) {
    test::TestGame game;
    GameObject& o = GameObject::Create("Flash");
    auto& tween = o.AddComponent<engine::ui::TweenAlpha>();
    tween.from = 1;
    tween.to = 0;
    tween.SetEnabled(false);
    auto& flasher = o.AddComponent<IndicatorFlasher>();
    flasher.ToggleLoopIndicatorFlash(true);
    EXPECT_EQ(tween.style, engine::ui::UITweener::Style::Loop);
    game.RunFor(0.5);
    flasher.ToggleLoopIndicatorFlash(false);
    EXPECT_EQ(tween.style, engine::ui::UITweener::Style::Once);
    EXPECT_FALSE(tween.enabled());
    EXPECT_FLOAT_EQ(tween.value(), 1.0f);
    flasher.FlashIndicatorOnce();
    EXPECT_TRUE(tween.enabled());
}

}
}
