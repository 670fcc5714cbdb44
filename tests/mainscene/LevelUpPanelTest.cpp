/*
 * Runs the level-up panel, the store of panels and prize draws still due, the show horse's tricks
 * and the star rows in simulated scenes. The panel tests write horses, XP and due slots into the
 * stores, load a scene, step game time with RunFor, then compare the screen, the sounds and the
 * shell's calls with what the store still holds. A level-up puts a slot into the store, claiming
 * or hiding the panel takes it out, and a claim puts in a draw that stays until it opens. Stores
 * have to be filled before Load, since the scene acts on them as it starts.
 */
#include "tests/mainscene/StablesFixture.h"
#include "tests/support/SourceRoot.h"

#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "mainscene/levelup/HorseLevelUpPanel.h"
#include "mainscene/levelup/LevelStars.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISprite.h"

namespace stablestest {
namespace {

// The helpers look their object up on every call and keep no pointer, because the tests change
// scenes and each scene has its own panel.
class LevelUpPanelTest : public StablesScene {
protected:
    // The scene has to hold a panel when this is called: front() of an empty list is undefined.
    HorseLevelUpPanel& Panel() { return *engine::Object::FindObjectsOfType<HorseLevelUpPanel>().front(); }
    bool PanelOnScreen() { return ShownSomewhere("label HorseLevelLabel: "); }
    TransDDOL& Router() { return *TransDDOL::Instance(); }
    // A new object over the plain store each time, so an answer shows what is stored and not what
    // an earlier object remembered. Panel() and Prize() give a slot number or nothing, so 0 means
    // the first horse, not none.
    HorseLevelUpDue Due() { return HorseLevelUpDue(Plain()); }
};

// Both levels are gained before the first check, so horse 0 goes from level 1 to 3 and the label
// must show only the last level. The check has an effect, as it starts the celebration, while
// GetHasLeveledUp only asks.
TEST_F(LevelUpPanelTest, TwoLevelUpsShowOnePanelWithTheSelectedHorsesLatestLevel) {
    StoreHorsesAtHome({0});
    Load();
    EXPECT_TRUE(Panel().inMainScene);
    EXPECT_FALSE(Panel().CheckIfLeveledUp());
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    EXPECT_TRUE(Panel().GetHasLeveledUp());
    EXPECT_TRUE(Panel().GetHasLeveledUp()) << "asking does not clear it";
    ASSERT_TRUE(Panel().CheckIfLeveledUp());
    EXPECT_FALSE(Panel().CheckIfLeveledUp()) << "one panel for both";
    EXPECT_EQ(Plays("levelUp"), 1);
    for (const auto& effect : Panel().currentParticleEffects) {
        ASSERT_TRUE(effect);
        EXPECT_NE(effect->GetComponent<engine::render::ParticleSystem>(), nullptr);
        EXPECT_EQ(effect->transform().parent(), Panel().particleEffectSpawnPos.Get());
    }
    // The order in the array counts: the burst is at 0 and the sustained effect at 1.
    EXPECT_EQ(Panel().currentParticleEffects[0]->name, "HorseLevelUp_Burst(Clone)");
    EXPECT_EQ(Panel().currentParticleEffects[1]->name, "HorseLevelUp_Sustain(Clone)");
    EXPECT_FALSE(Panel().isShowing());
    // 0.15 s is short of the 0.2 s delay, and the further 0.1 s makes 0.25 s, just past it.
    game.RunFor(0.15);
    EXPECT_FALSE(Panel().isShowing()) << "the panel follows 0.2 s later";
    game.RunFor(0.1);
    EXPECT_TRUE(Panel().isShowing());
    // Then the panel comes at its turn, once the screen has rested.
    game.RunFor(1.6);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 3!"));
    EXPECT_TRUE(ShownSomewhere(" button ClaimPrizeButton: Claim your prize"));

    // Hiding also ends both effects: the handles in the array turn empty, which is what the next
    // checks on them rely on.
    Panel().HidePanel();
    EXPECT_FALSE(Panel().isShowing());
    EXPECT_FALSE(Panel().currentParticleEffects[0]);
    EXPECT_FALSE(Panel().currentParticleEffects[1]);
    game.RunFor(1);
    EXPECT_FALSE(PanelOnScreen());
}

// Follows one claim through three scenes: the race, the passage scene Trans and the main scene.
// The claim has to outlive the race's panel, so it travels as a due draw in the store.
TEST_F(LevelUpPanelTest, AClaimInTheRaceSceneTravelsToTheMainSceneWhichOpensThePrizeAfterTheCloseUp) {
    withShell = true;
    // Set by the build hook below; the -1 would make the timing checks fail if the hook never ran.
    double started = -1;
    StoreHorsesAtHome({0});
    Load();
    ASSERT_TRUE(game.LoadScene("RacingScene"));
    // This reference may be used only until the race scene ends, so nothing after the claim's
    // scene change touches it.
    HorseLevelUpPanel& race = Panel();
    EXPECT_FALSE(race.inMainScene);
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    ASSERT_TRUE(race.CheckIfLeveledUp());
    game.RunFor(1);
    EXPECT_EQ(Due().Panel(), 0) << "due from the level-up's step";
    race.ClaimPrize();
    EXPECT_EQ(Due().Panel(), std::nullopt) << "answered";
    EXPECT_EQ(Due().Prize(), 0) << "the draw is due instead";
    EXPECT_EQ(Router().SceneToLoad(), "MainScene");
    game.RunFor(3);
    ASSERT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "Trans");

    // Notes the moment the main scene is built. The shell's calls are timed from there, because
    // the 3 s run also covers the scene change.
    duringBuild = [&started] { started = engine::Time::Current().time(); };
    ASSERT_TRUE(Router().LoadFromTrans());
    game.RunFor(3);
    ASSERT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "MainScene");
    EXPECT_EQ(Due().Prize(), std::nullopt) << "seen: the horse's draw opened";
    const auto& calls = Shell().calls;
    ASSERT_EQ(Shell().Names(), (std::vector<std::string>{"closeup", "prize 0"}));
    // The close-up comes 1.5 s after the build and the prize 0.6 s later, at 2.1 s. The tolerance
    // of 1.5 / 60 is 0.025 s, one and a half frames at 60 a second, as time moves in whole frames.
    EXPECT_NEAR(calls[0].at - started, 1.5, 1.5 / 60);
    EXPECT_NEAR(calls[1].at - started, 2.1, 1.5 / 60);
}

TEST_F(LevelUpPanelTest, AClaimInTheMainSceneOpensTheCloseUpAndThePrizeThere) {
    withShell = true;
    Load();
    game.RunFor(1);
    Panel().ClaimPrize();
    EXPECT_EQ(Shell().Names(), std::vector<std::string>{"closeup"});
    EXPECT_EQ(Due().Prize(), 0) << "a scene's end before the draw opens does not lose it";
    game.RunFor(0.7);
    EXPECT_EQ(Shell().Names(), (std::vector<std::string>{"closeup", "prize 0"}));
    EXPECT_EQ(Due().Prize(), std::nullopt);
}

// A level-up panel no race got an answer for (the scene ended, the server was lost, the game was
// killed) comes in the main scene at its turn with the horse's level; its Later answers it, so
// the next main scene shows none.
TEST_F(LevelUpPanelTest, APanelLeftUnansweredInARaceComesInTheMainSceneUntilItsLater) {
    StoreHorsesAtHome({0, 5});
    // The curve is indexed by level less one: entry 2 is the XP at which level 3 starts. Slot 0
    // stays at level 1, so a label with the wrong horse's level would show.
    Arrays().SetIntArray("HorseXP", {0, DifficultyCurves::HorseXPandLevelCurve[2]});
    // Writes the due panel straight into the store, standing in for a race that ended before an
    // answer.
    Due().LevelUp(1);
    Load();
    game.RunFor(3);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 3!")) << "the level of the horse it is due for";
    EXPECT_TRUE(ShownSomewhere(" button ClaimPrizeButton: Claim your prize"));
    EXPECT_FALSE(Panel().CheckIfLeveledUp()) << "the standing panel is not started again";
    Panel().HidePanel();
    EXPECT_EQ(Due().Panel(), std::nullopt);
    // A second load shows that the answer was stored and not just remembered by the first scene's
    // panel.
    Load();
    game.RunFor(3);
    EXPECT_FALSE(PanelOnScreen());
}

// A panel or a draw due for a horse no longer in the stables (sold, its stable empty) or whose
// level is back at 1 (a new horse in its stable) has nothing to show, and a stored slot outside
// the stables reads as none: none comes, and the store drops them.
TEST_F(LevelUpPanelTest, WhatIsDueForAHorseNoLongerThereOrNoLongerLevelledComesNot) {
    withShell = true;
    const int levelThree = DifficultyCurves::HorseXPandLevelCurve[2];
    StoreHorsesAtHome({0, -1, 5});
    // Slot 1 has the XP of level 3 but no horse, so only the empty stable can keep its panel away.
    // Slot 0 has a horse, so there only the level can.
    Arrays().SetIntArray("HorseXP", {0, levelThree, 0});
    const struct {
        const char* what;
        std::vector<int> stored;
    } cases[] = {{"level 1", {0}}, {"an empty stable", {1}}, {"level 1, with its stable empty", {2}},
                 {"slots outside the stables", {25, -1, 20}}};
    // Each round stores the same slots as due panels and as due draws, so one load tests both
    // lists.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Arrays().SetIntArray(HorseLevelUpDue::PANEL_KEY, c.stored);
        Arrays().SetIntArray(HorseLevelUpDue::PRIZE_KEY, c.stored);
        Load();
        game.RunFor(3);
        EXPECT_FALSE(PanelOnScreen());
        EXPECT_EQ(Shell().Names(), std::vector<std::string>{});
        EXPECT_EQ(Due().Panel(), std::nullopt);
        EXPECT_EQ(Due().Prize(), std::nullopt);
        // The keys themselves must be gone; an empty list left under them would not pass.
        EXPECT_FALSE(Plain().HasKey(HorseLevelUpDue::PANEL_KEY));
        EXPECT_FALSE(Plain().HasKey(HorseLevelUpDue::PRIZE_KEY));
    }
}

// Every horse's level-up is kept, once each, in the order earned, with a stored slot outside the
// stables passed over: in the main scene each panel comes in turn with its horse's level, the
// next once the last is answered.
TEST_F(LevelUpPanelTest, EveryHorsesPanelIsKeptAndEachComesInTurn) {
    StoreHorsesAtHome({0, 5, 3});
    // Different levels tell the panels apart: entry 4 gives slot 2 level 5, and entry 2 gives slot
    // 1 level 3.
    Arrays().SetIntArray("HorseXP", {0, DifficultyCurves::HorseXPandLevelCurve[2], DifficultyCurves::HorseXPandLevelCurve[4]});
    Arrays().SetIntArray(HorseLevelUpDue::PANEL_KEY, {31});
    Due().LevelUp(2);
    Due().LevelUp(1);
    Due().LevelUp(2);
    Due().LevelUp(40);
    EXPECT_EQ(Due().Panel(), 2);
    Load();
    game.RunFor(3);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 5!")) << "the first earned";
    Panel().HidePanel();
    EXPECT_EQ(Due().Panel(), 1);
    // No reload comes between: answering the first panel is enough for the same scene to bring the
    // next.
    game.RunFor(2);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 3!")) << "the next, in the same scene";
    Panel().HidePanel();
    game.RunFor(3);
    EXPECT_FALSE(PanelOnScreen()) << "each once";
    EXPECT_FALSE(Plain().HasKey(HorseLevelUpDue::PANEL_KEY));
}

// A draw a claim asked for and another horse's panel due at once: the draw comes first, and the
// panel in the same scene once the draw has closed, not over it.
TEST_F(LevelUpPanelTest, ADrawAndAPanelDueAtOnceComeInOneSceneThePanelAfterTheDrawHasClosed) {
    StoreHorsesAtHome({0, 5});
    Arrays().SetIntArray("HorseXP", {DifficultyCurves::HorseXPandLevelCurve[3], DifficultyCurves::HorseXPandLevelCurve[2]});
    Due().LevelUp(0);
    // The claim turns horse 0's due panel into a due draw, so only horse 1's panel is left beside
    // it. Horse 0 is at level 4 and horse 1 at level 3, so the label at the end shows whose panel
    // came.
    Due().Claimed(0);
    Due().LevelUp(1);
    Load();
    game.RunFor(4);
    EXPECT_TRUE(ShownSomewhere("label PrizeTitle: ")) << "the draw first";
    EXPECT_FALSE(PanelOnScreen());
    EXPECT_EQ(Due().Prize(), std::nullopt);
    // Nine seconds in all without a tap: the panel waits for the draw to be closed, not for a time
    // to pass.
    game.RunFor(5);
    EXPECT_FALSE(PanelOnScreen()) << "not while the draw stands";
    auto* close = GameObject::Find("UI Root/PrizeScreen/ClosePrizeButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(game.Tap(*close));
    game.RunFor(2.5);
    EXPECT_FALSE(ShownSomewhere("label PrizeTitle: "));
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 3!")) << "then the panel";
}

// In the race scene a level reached is due from its step; one check starts the celebration,
// a level-up meanwhile joins it, and a due panel the scene ended before its answer is started
// again by the next scene's check.
TEST_F(LevelUpPanelTest, InARaceALevelUpIsDueUntilAnsweredAndANewSceneChecksItAgain) {
    StoreHorsesAtHome({0});
    Load();
    ASSERT_TRUE(game.LoadScene("RacingScene"));
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    EXPECT_EQ(Due().Panel(), 0);
    ASSERT_TRUE(Panel().CheckIfLeveledUp());
    // The celebration is already running, so this level-up starts no second one and plays no
    // second sound. It still counts for the label, which reads level 3 at the end.
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    EXPECT_FALSE(Panel().CheckIfLeveledUp()) << "one celebration for both";
    EXPECT_EQ(Plays("levelUp"), 1);
    ASSERT_TRUE(game.LoadScene("RacingScene"));
    EXPECT_TRUE(Panel().GetHasLeveledUp());
    ASSERT_TRUE(Panel().CheckIfLeveledUp());
    game.RunFor(3);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 3!"));
    Panel().HidePanel();
    EXPECT_EQ(Due().Panel(), std::nullopt);
    EXPECT_FALSE(Panel().CheckIfLeveledUp());
}

// In a race the panels due come one after another too, each with its celebration: one left from
// before the scene first, then the level the race reached.
TEST_F(LevelUpPanelTest, InARaceAPanelDueFromBeforeComesFirstAndTheRacesOwnAfterItsAnswer) {
    StoreHorsesAtHome({0, 5});
    Arrays().SetIntArray("HorseXP", {0, DifficultyCurves::HorseXPandLevelCurve[2]});
    Due().LevelUp(1);
    Load();
    ASSERT_TRUE(game.LoadScene("RacingScene"));
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    ASSERT_TRUE(Panel().CheckIfLeveledUp());
    game.RunFor(3);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 3!")) << "the one from before";
    // In a race the answer itself starts the next celebration: the sound count is 2 without
    // another call of CheckIfLeveledUp.
    Panel().HidePanel();
    EXPECT_EQ(Due().Panel(), 0);
    EXPECT_EQ(Plays("levelUp"), 2) << "the next celebration starts";
    game.RunFor(3);
    EXPECT_TRUE(OnScreen("label HorseLevelLabel: Your horse reached level 2!")) << "the race's own";
    Panel().HidePanel();
    EXPECT_EQ(Due().Panel(), std::nullopt);
    EXPECT_FALSE(Panel().CheckIfLeveledUp());
    game.RunFor(3);
    EXPECT_FALSE(PanelOnScreen());
}

// Sets up one horse with an animator and one stable with the trick component, without the stables
// scene. The scene's build function fills both pointers, so they are valid only after Show and
// point at the newest scene's objects.
class DisplayHorseAnimatorTest : public ::testing::Test {
protected:
    test::TestGame game;
    engine::anim::Animator* animator = nullptr;
    DisplayHorseAnimator* tricks = nullptr;

    void SetUp() override {
        // Goes three folders up from this source file to the root and from there to the content,
        // so the test doesn't depend on the working directory.
        const auto controller = engine::anim::AnimatorController::Load(
            (test::SourceFile("tests/mainscene/LevelUpPanelTest.cpp").parent_path().parent_path().parent_path() / "content" / "anim" /
             "MainHorse.json")
                .string());
        ASSERT_TRUE(controller);
        // The function runs at each scene load, after SetUp has returned, so the controller is
        // captured by copy.
        game.runtime().GetSceneManager().Register("Show", [this, controller](engine::Scene&) {
            GameObject& horse = GameObject::Create("Horse");
            animator = &horse.AddComponent<engine::anim::Animator>(controller);
            tricks = &GameObject::Create("Stable").AddComponent<DisplayHorseAnimator>();
        });
    }
    // The draws have to be scripted before the load, because the component takes its first wait as
    // soon as the scene starts, even with no horse set yet.
    void Show(std::vector<double> draws) {
        game.runtime().GetRandom().Script(std::move(draws));
        ASSERT_TRUE(game.LoadScene("Show"));
    }
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(DisplayHorseAnimatorTest, EachDrawPlaysItsTrickAfterTheFirstShortWait) {
    const char* states[] = {"Bow", "Kick", "Rear", "Idle2", "Idle3"};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(states[r]);
        // The first draw is the wait of 3 s and the second picks the trick: 0 is Bow and 4 is
        // Idle3. The horse is still idle at 2.9 s and in the trick at 3.1 s.
        Show({3.0, static_cast<double>(r)});
        tricks->SetHorseToAnimate(animator, 4, 10, false);
        game.RunFor(2.9);
        EXPECT_EQ(State(), "Idle");
        game.RunFor(0.2);
        EXPECT_EQ(State(), states[r]);
    }
}

TEST_F(DisplayHorseAnimatorTest, WithoutFlightNoDrawFliesAndWithFlightAFlightLastsSixSeconds) {
    // No draws are scripted, so the tricks come as the generator gives them. 7200 frames are two
    // minutes at 60 a second, and each frame is checked so that a short flight can't slip between
    // two looks.
    Show({});
    tricks->SetHorseToAnimate(animator, 5, 12, false);
    for (int i = 0; i < 60 * 120; ++i) {
        game.RunFrames(1);
        ASSERT_FALSE(animator->GetBool("flying"));
    }

    Show({2.0, 8.0, 12.0});  // the first wait, a flight, then a long wait
    tricks->SetHorseToAnimate(animator, 5, 12, true);
    // The wait ends at 2 s and the draw of 8 starts a flight. The checks fall at 2.05 s, just in
    // the air, at 5.05 s, with velz eased up to 4, and at 8.05 s, just after the six seconds.
    game.RunFor(2.05);
    EXPECT_TRUE(animator->GetBool("flying"));
    EXPECT_FLOAT_EQ(tricks->desiredVelz, 4);
    game.RunFor(3);
    EXPECT_NEAR(animator->GetFloat("velz"), 4, 0.01);
    game.RunFor(3);
    EXPECT_FALSE(animator->GetBool("flying")) << "six seconds of flight";
    EXPECT_FLOAT_EQ(tricks->desiredVelz, 0);
    // desiredVelz drops to 0 at once while the animator's velz follows over some frames. Three
    // seconds later it must be exactly 0, not just near it.
    EXPECT_GT(animator->GetFloat("velz"), 0.5) << "it eases back";
    game.RunFor(3);
    EXPECT_EQ(animator->GetFloat("velz"), 0);
}

TEST_F(DisplayHorseAnimatorTest, WithoutAStateMachineAtTheEndOfAWaitItStopsUntilEnabledAgain) {
    Show({2.0, 2.0, 0.0});  // a wait with no state machine; after the re-enable a wait and a bow
    // The wait of 2 s ends here with no animator set, which ends the routine.
    game.RunFor(2.5);
    // Setting the animator now doesn't start the routine again, so the horse stays idle for 5 s
    // although waits are 2 s long. Only disabling and enabling starts a new one, which uses up the
    // two draws left.
    tricks->SetHorseToAnimate(animator, 2, 2, false);
    game.RunFor(5);
    EXPECT_EQ(State(), "Idle") << "no trick: the routine ended";
    tricks->SetEnabled(false);
    tricks->SetEnabled(true);
    game.RunFor(2.1);
    EXPECT_EQ(State(), "Bow");
    tricks->SetEnabled(false);
    // Ten seconds let the bow run out and would leave room for several more 2 s waits if the
    // routine still ran.
    game.RunFor(10);
    EXPECT_EQ(State(), "Idle") << "disabled: no more tricks";
}

TEST(LevelStars, FilledWhiteStarsThenGreyEmptyOnesSkippingChildrenWithoutASprite) {
    test::TestGame game;
    LevelStars* stars = nullptr;
    std::vector<engine::ui::UISprite*> sprites;
    game.runtime().GetSceneManager().Register("Stars", [&](engine::Scene&) {
        stars = &GameObject::Create("Stars").AddComponent<LevelStars>();
        stars->greyOutColour = engine::Color(0.3f, 0.3f, 0.3f, 1);
        for (int i = 0; i < 6; ++i) {
            GameObject& child = GameObject::Create("Star" + std::to_string(i), &stars->transform());
            // Child 1 gets no sprite, so six children give five sprites.
            if (i != 1) sprites.push_back(&child.AddComponent<engine::ui::UISprite>());
        }
    });
    ASSERT_TRUE(game.LoadScene("Stars"));
    stars->SetNumberOfStars(3);
    // The index runs over sprites, not children. Three stars therefore fill Star0, Star2 and
    // Star3: the child without a sprite uses up none of the count.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprites[i]->spriteName, i < 3 ? "star_filled" : "star_empty");
        EXPECT_EQ(sprites[i]->color, i < 3 ? engine::Color::white : stars->greyOutColour);
    }
    stars->SetNumberOfStars(0);
    for (auto* sprite : sprites) EXPECT_EQ(sprite->spriteName, "star_empty");
}

TEST_F(StablesScene, TheStableLevelGroupShowsTheStableInFrontsLevelInStars) {
    StoreLevels({4});
    Load();
    OpenView();
    auto* row = GameObject::Find("UI Root/StableLevelGroup/StableLevelItem/Stars");
    ASSERT_NE(row, nullptr);
    int filled = 0;
    // Reads the sprite of each child without a null check, so every child of this row must have
    // one. Ten children give one star for each level up to 10.
    for (int i = 0; i < row->transform().childCount(); ++i)
        if (row->transform().GetChild(i)->GetComponent<engine::ui::UISprite>()->spriteName == "star_filled") ++filled;
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(row->transform().childCount(), 10);
}

}
}
