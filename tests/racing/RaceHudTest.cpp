/*
 * Drives the race HUD inside a loaded race scene and checks what the player would see as simulated
 * time passes. GoogleTest makes a new fixture for each test, so the tests share no state; SetUp
 * loads the scene, which fills hud and zones before the body runs. Each test first runs two
 * frames, then calls the HUD (or raises the zone event), steps the clock with RunFor and reads the
 * result back by path under the UI root. The waits are chosen to land just before and just after a
 * timeout, so changing a HUD delay means changing them too.
 */
#include "tests/racing/RaceUIFixture.h"

#include "racing/hud/ZoneParticleSpawner.h"

#include "core/bars/BarDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "ui/ButtonChecks.h"
#include "engine/ui/TweenAlpha.h"

#include <gtest/gtest.h>

namespace racetest {
namespace {

class RaceHudTest : public RaceHudScene {
protected:
    void SetUp() override { LoadRace(); }
};

// The scene starts with every group hidden; the race states then move them in.
TEST_F(RaceHudTest, EveryGroupStartsHidden) {
    game.RunFrames(2);
    // Paths are relative to the UI root, and streaming the item names the one that failed. Showing
    // is also false for a path that does not exist, so a renamed item would still pass here; the
    // true checks further down prove only the paths they repeat.
    for (const char* item : {"Counters/HorseshoeCounter", "Bars/EnergyBar", "RaceButtons/ShopButton", "Countdown/CountdownLabel",
                             "ZoneBanner/HorseLevel", "DistanceContainer/Distance", "ContinuePanel/ContinueButton",
                             "OutOfEnergy/NeedEnergy", "Scoreboard/Timer", "FreeRunScore/Score", "Feed/FeedFoods",
                             "Boost/Button", "Magnet/Button", "Shield/Button"})
        EXPECT_FALSE(Showing(item)) << item;
    EXPECT_FALSE(Showing("FeedDropZone"));
    hud->ShowCurrencyPanels();
    hud->ShowBars();
    hud->ShowButtons();
    hud->ShowFoodPanel();
    game.RunFor(1.5);
    EXPECT_TRUE(Showing("Counters/HorseshoeCounter"));
    EXPECT_TRUE(Showing("Bars/EnergyBar"));
    EXPECT_TRUE(Showing("RaceButtons/ShopButton"));
    EXPECT_TRUE(Showing("Feed/FeedFoods"));
    EXPECT_TRUE(Showing("FeedDropZone"));
}

// 3, 2, 1 as numbers, each hidden 0.75 s later, then "Go!" hidden after 1 s.
TEST_F(RaceHudTest, CountdownShowsTheNumbersThenGo) {
    game.RunFrames(2);
    for (int n : {3, 2, 1}) {
        SCOPED_TRACE(n);
        hud->ShowCountdownTime(n);
        // Time adds up over the checks: at 0.5 s the hide is still pending, at 0.8 s it has fired
        // (0.75 s). The label itself is checked only at 1.8 s, since the hide having been called
        // does not mean the label is already inactive.
        game.RunFor(0.5);
        EXPECT_TRUE(Showing("Countdown/CountdownLabel"));
        EXPECT_EQ(Text("Countdown/CountdownLabel"), std::to_string(n));
        EXPECT_TRUE(hud->IsInvoking("HideCountdownTime"));
        game.RunFor(0.3);
        EXPECT_FALSE(hud->IsInvoking("HideCountdownTime")) << "hidden 0.75 s after it came";
        game.RunFor(1);
        EXPECT_FALSE(Showing("Countdown/CountdownLabel"));
    }
    hud->ShowCountdownTime(0);
    // The same bracket for the longer stay: 0.9 s is before the 1 s hide and 1.1 s is after it.
    game.RunFor(0.9);
    EXPECT_EQ(Text("Countdown/CountdownLabel"), "Go!");
    EXPECT_TRUE(Showing("Countdown/CountdownLabel"));
    EXPECT_TRUE(hud->IsInvoking("HideCountdownTime")) << "Go! stays a full second";
    game.RunFor(0.2);
    EXPECT_FALSE(hud->IsInvoking("HideCountdownTime"));
    game.RunFor(1);
    EXPECT_FALSE(Showing("Countdown/CountdownLabel"));
}

// The warning names the energy a start needs and both indicators flash until it goes.
TEST_F(RaceHudTest, LowEnergyWarningFlashesUntilSwitchedOff) {
    game.RunFrames(2);
    hud->SetStartButtonEnergyCost(24);
    EXPECT_EQ(Text("StartButton/Button_StartRace/EnergyCost"), "24");
    hud->ToggleLowEnergyGUI(true, 24);
    game.RunFor(1);
    EXPECT_TRUE(Showing("OutOfEnergy/NeedEnergy"));
    EXPECT_EQ(Text("OutOfEnergy/NeedEnergy"), "You need 24 energy to start");
    // Both conditions matter: a disabled tween can still have the Loop style, and an enabled one
    // with another style would not keep flashing.
    auto looping = [](IndicatorFlasher* flasher) {
        auto* tween = flasher->GetComponent<engine::ui::TweenAlpha>();
        return tween->enabled() && tween->style == engine::ui::UITweener::Style::Loop;
    };
    EXPECT_TRUE(looping(hud->energyBarIndicatorFlash.Get()));
    EXPECT_TRUE(looping(hud->needEnergyIndicatorFlash.Get()));
    hud->ToggleLowEnergyGUI(false, 24);
    game.RunFor(1);
    EXPECT_FALSE(Showing("OutOfEnergy/NeedEnergy"));
    EXPECT_FALSE(looping(hud->energyBarIndicatorFlash.Get()));
    EXPECT_FALSE(looping(hud->needEnergyIndicatorFlash.Get()));
}

// A free run starts in zone 0: "1x", no distance part, 2 s. A zone reached by distance shows
// its multiplier and the distance it starts at, for 4 s.
TEST_F(RaceHudTest, ZoneBannerTextsAndTimes) {
    game.RunFrames(2);
    hud->ShowZoneReachedLabel(true);
    game.RunFor(1);
    EXPECT_TRUE(Showing("ZoneBanner/HorseLevel"));
    EXPECT_EQ(Text("ZoneBanner/HorseLevel"), "1x");
    EXPECT_FALSE(Showing("ZoneBanner/Banner"));
    // 1 s and 1.5 s make 2.5 s, past the 2 s of the starting zone.
    game.RunFor(1.5);
    EXPECT_FALSE(Showing("ZoneBanner/HorseLevel")) << "gone after 2 s";

    // The index is set before the event is raised, so the banner's handler already finds zone 1.
    zones->currentZoneIndex = 1;
    zones->ZoneReached.Raise();
    game.RunFor(1);
    EXPECT_EQ(Text("ZoneBanner/HorseLevel"), "1.25x");
    EXPECT_TRUE(Showing("ZoneBanner/Banner"));
    EXPECT_EQ(Text("ZoneBanner/Banner"), "50ft");
    EXPECT_TRUE(hud->zoneParticleSpawner->canSpawnParticle);
    // 3.5 s after the event the banner still stands; one more second makes 4.5 s, past its 4 s.
    game.RunFor(2.5);
    EXPECT_TRUE(Showing("ZoneBanner/HorseLevel")) << "a reached zone's banner stays 4 s";
    game.RunFor(1);
    EXPECT_FALSE(Showing("ZoneBanner/HorseLevel"));

    zones->currentZoneIndex = 4;
    // Called directly with false, which also turns canSpawnParticle back off. No frame runs before
    // the checks, so the texts have to be set within the call itself.
    hud->ShowZoneReachedLabel(false);
    EXPECT_EQ(Text("ZoneBanner/HorseLevel"), "2x");
    EXPECT_EQ(Text("ZoneBanner/Banner"), "850ft");
    EXPECT_FALSE(hud->zoneParticleSpawner->canSpawnParticle);
}

// The distance read-out rounds halves to even.
TEST_F(RaceHudTest, DistanceTextRoundsHalvesToEven) {
    game.RunFrames(2);
    hud->ShowFreeRunDistance(true);
    // Rounding halves up would turn 2.5 into 3, while 3.5 gives 4 either way, so the pair tells
    // the two rules apart. Only the first entry spells out std::pair; the others take their type
    // from it.
    for (const auto& [distance, shown] : {std::pair{2.5f, "2ft"}, {3.5f, "4ft"}, {249.7f, "250ft"}, {0.0f, "0ft"}}) {
        hud->UpdateFreeRunDistance(distance);
        EXPECT_EQ(Text("DistanceContainer/Distance"), shown) << distance;
    }
    game.RunFor(1);
    EXPECT_TRUE(Showing("DistanceContainer/Distance"));
    hud->ShowFreeRunDistance(false);
    game.RunFor(1);
    EXPECT_FALSE(Showing("DistanceContainer/Distance"));
}

// The continue panel comes in after 2 s with a full bar, never with the advert's button.
TEST_F(RaceHudTest, ContinuePanelNeverShowsTheAdvertButton) {
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(hud->ShowContinueScreen(0), 2);
    hud->SetGemLabel(6);
    // 1.5 s falls inside the 2 s wait that ShowContinueScreen returned, and the second 1.5 s
    // reaches 3 s.
    game.RunFor(1.5);
    EXPECT_FALSE(Showing("ContinuePanel/ContinueButton")) << "it waits 2 s";
    game.RunFor(1.5);
    EXPECT_TRUE(Showing("ContinuePanel/ContinueButton"));
    EXPECT_EQ(Text("ContinuePanel/ContinueButton/GemCost"), "6");
    EXPECT_FALSE(Showing("ContinuePanel/AdContinueButton"));
    EXPECT_TRUE(hud->adContinueButton->disableButton);
    EXPECT_FLOAT_EQ(hud->continueBar->sliderValue(), 1);
    // 2 of 4 is half the bar; the tolerance leaves room for a slider that is not exactly there
    // after a second.
    hud->UpdateContinueTimer(2, 4);
    game.RunFor(1);
    EXPECT_NEAR(hud->continueBar->sliderValue(), 0.5f, 0.05f);
    hud->HideContinueScreen();
    game.RunFor(1);
    EXPECT_FALSE(Showing("ContinuePanel/ContinueButton"));
}

// The shop's buttons in the race say purchases are made at home; Home goes there.
TEST_F(RaceHudTest, PurchasesAreMadeAtHome) {
    game.RunFrames(2);
    hud->ShowButtons();
    game.RunFor(1.5);
    engine::Transform* shop = UIRoot().transform().Find("RaceButtons/ShopButton");
    // Stops the test here, because the tap on the next line dereferences the button.
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(game.Tap(shop->gameObject()));
    game.RunFrames(2);
    // Looks for the sentence within the label's text, so other words around it do not matter; a
    // failure prints the whole text.
    EXPECT_NE(Text("Info").find("You must go back home to make purchases."), std::string::npos) << Text("Info");
}

}
}
