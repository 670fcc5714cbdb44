#include "tests/support/WorldFixture.h"
#include "tests/support/ShownObjects.h"

#include "mainscene/riding/HorseAnimatorUI.h"
#include "mainscene/riding/HorseStationaryAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace worldtest;
using QuillmoorGames::Stallwend::MainScene::HorseAnimatorUI;
using QuillmoorGames::Stallwend::MainScene::HorseStationaryAnimator;
using State = HorseMovement::MovementState;

class RidingPanel : public WorldScene {
protected:
    void SetUp() override {
        world = [this] { AddFeature(stallwend::scenes::AddMainRiding); };
        LoadWorld();
        panel = game.Find<HorseAnimatorUI>();
        ASSERT_NE(panel, nullptr);
        game.RunFor(1);  // the arrows settle
    }
    std::string Gait() const { return game.Label("UI Root/RidingPanel/MoveSpeed"); }
    int ForwardSounds() {
        auto* sfx = QuillmoorGames::Stallwend::SoundManager::Instance()->sfxSource();
        return sfx->isPlaying() && sfx->clip && sfx->clip->name == "forwardButton" ? 1 : 0;
    }

    HorseAnimatorUI* panel = nullptr;
};

// The label shows the gait's term; each arrow is out at its end of the list and in otherwise.
TEST_F(RidingPanel, ArrowsAndLabelFollowTheGait) {
    HorseMovement& horse = Horse({-10, 0, -10});
    panel->SetHorse(horse.gameObject());
    struct Step {
        const char* arrow;  // tapped to get here, or none
        const char* gait;
        float topSpeed;
        bool previous, next;
    };
    const Step steps[] = {
        {nullptr, "Gallop", 8.5f, true, false}, {"PreviousSpeed", "Canter", 6, true, true},
        {"PreviousSpeed", "Trot", 4, true, true}, {"PreviousSpeed", "Walk", 1.25f, false, true},
        {"NextSpeed", "Trot", 4, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.gait);
        if (step.arrow) {
            ASSERT_TRUE(engine::ui::UIScreen::TapButton(step.arrow));
        }
        game.RunFor(1);
        EXPECT_EQ(Gait(), step.gait);
        EXPECT_FLOAT_EQ(horse.currentMaxVelocity, step.topSpeed);
        EXPECT_EQ(test::IsShown("PreviousSpeed"), step.previous);
        EXPECT_EQ(test::IsShown("NextSpeed"), step.next);
    }
}

// The arrows play the forward sound even with nothing to change; a horse bound later takes
// the gait last chosen.
TEST_F(RidingPanel, TheChosenGaitIsKeptForTheNextHorse) {
    panel->PreviousMovementSpeed();
    EXPECT_EQ(ForwardSounds(), 1) << "the sound plays with no horse bound";
    EXPECT_EQ(panel->currentMoveSpeed, MovementSpeed::Gallop) << "no horse: no change";
    HorseMovement& first = Horse({-10, 0, -10});
    panel->SetHorse(first.gameObject());
    panel->PreviousMovementSpeed();
    panel->NextMovementSpeed();
    panel->NextMovementSpeed();  // already the last gait
    panel->PreviousMovementSpeed();
    EXPECT_EQ(panel->currentMoveSpeed, MovementSpeed::Canter);
    HorseMovement& second = Horse({10, 0, -10}, HorseBreed::Horse_Clydesdale, Quaternion::identity, MovementSpeed::Walk);
    panel->SetHorse(second.gameObject());
    EXPECT_FLOAT_EQ(second.currentMaxVelocity, HorseMovement::CANTER_TOP_SPEED);
}

// The trick buttons play the bound horse's tricks; the flight button needs a horse with wings.
TEST_F(RidingPanel, ButtonsPlayTheTricksAndFlightNeedsWings) {
    HorseMovementPegasus& wingless = dynamic_cast<HorseMovementPegasus&>(Horse({-10, 0, -10}, HorseBreed::Horse_Friesian));
    panel->SetHorse(wingless.gameObject());
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Flight"));
    EXPECT_FALSE(wingless.switching) << "a winged breed whose record has no wings";
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Kick"));
    EXPECT_EQ(wingless.currentState, State::STATIONARY_ANIM);

    HorseMovement& heavy = Horse({10, 0, -10});
    panel->SetHorse(heavy.gameObject());
    EXPECT_EQ(panel->pegasus.Get(), nullptr);
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Flight"));
    const char* lieDown = "UI Root/RidingPanel/LieDown/LieDownLabel";
    EXPECT_EQ(game.Label(lieDown), "Lie down");
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("LieDown"));
    EXPECT_TRUE(heavy.GetComponent<HorseStationaryAnimator>()->lyingDown);
    EXPECT_EQ(game.Label(lieDown), "Stand up") << "the button says what it will do";

    HorseMovementPegasus& winged = WingedHorse({0, 0, -15});
    panel->SetHorse(winged.gameObject());
    EXPECT_EQ(game.Label(lieDown), "Lie down") << "the next horse stands";
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Flight"));
    EXPECT_TRUE(winged.switching);
}

class Tricks : public WorldScene {
protected:
    void SetUp() override { LoadWorld(); }
};

// A trick starts only while the horse stands idle on the ground.
TEST_F(Tricks, ATrickWhileWalkingJumpingOrFlyingDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(HorseMovement&)> into;
        std::function<bool(HorseMovement&)> ready;
    };
    const Case cases[] = {
        {"walking", [](HorseMovement& h) { h.MoveToPosition({10, 0, -8}); },
         [](HorseMovement& h) { return h.velocity.magnitude() > 1; }},
        {"jumping", [](HorseMovement& h) { h.MoveToPosition({0, 0, 10}); },
         [](HorseMovement& h) { return h.currentState == State::JUMPING; }},
        {"flying", [](HorseMovement& h) { dynamic_cast<HorseMovementPegasus&>(h).SwitchFlyingOnOff(); },
         [](HorseMovement& h) { return h.flying; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorseMovement& horse = WingedHorse({0, 0, -8});
        c.into(horse);
        ASSERT_TRUE(RunUntil([&] { return c.ready(horse); }, 10));
        const State before = horse.currentState;
        auto& tricks = *horse.GetComponent<HorseStationaryAnimator>();
        tricks.Rear();
        tricks.Nuzzle();
        tricks.Bow();
        tricks.LieDown();
        EXPECT_EQ(horse.currentState, before);
        EXPECT_FALSE(tricks.lyingDown);
        engine::Object::Destroy(horse.gameObject());
        game.RunFrames(1);
    }
}

// Lying down holds the trick for as long as the horse lies; standing up ends it once the
// stand-up animation is over. A rear ends with its animation.
TEST_F(Tricks, LyingDownHoldsUntilTheHorseHasStoodUp) {
    HorseMovement& horse = Horse({-10, 0, -10});
    auto& tricks = *horse.GetComponent<HorseStationaryAnimator>();
    tricks.LieDownSwitch();
    EXPECT_TRUE(tricks.lyingDown);
    game.RunFor(8);
    EXPECT_EQ(horse.currentState, State::STATIONARY_ANIM);
    EXPECT_EQ(horse.anim->GetCurrentAnimatorStateInfo(0).name, "LyingDown");
    tricks.LieDownSwitch();
    EXPECT_FALSE(tricks.lyingDown);
    game.RunFor(0.5);
    EXPECT_EQ(horse.currentState, State::STATIONARY_ANIM) << "still standing up";
    EXPECT_TRUE(RunUntil([&] { return horse.currentState == State::IDLE; }, 3));

    tricks.Rear();
    EXPECT_EQ(horse.currentState, State::STATIONARY_ANIM);
    game.RunFor(1.0);
    EXPECT_EQ(horse.currentState, State::STATIONARY_ANIM);
    EXPECT_TRUE(RunUntil([&] { return horse.currentState == State::IDLE; }, 2));
}

// Two lie-down switches in one frame: the stand-up comes before the animator reached the
// lie-down, so the horse never lies down and the trick ends at once; moves and tricks are
// taken again.
TEST_F(Tricks, AStandUpBeforeTheHorseLayDownEndsTheTrick) {
    HorseMovement& horse = Horse({-10, 0, -10});
    auto& tricks = *horse.GetComponent<HorseStationaryAnimator>();
    tricks.LieDownSwitch();
    tricks.LieDownSwitch();
    EXPECT_FALSE(tricks.lyingDown);
    game.RunFrames(1);
    EXPECT_EQ(horse.currentState, State::IDLE);
    game.RunFor(2);
    EXPECT_EQ(horse.anim->GetCurrentAnimatorStateInfo(0).name, "Idle") << "it never lay down";
    horse.MoveToPosition({-4, 0, -10});
    EXPECT_TRUE(RunUntil([&] { return horse.velocity.magnitude() > 1; }, 3)) << "it walks again";
    ASSERT_TRUE(RunUntil([&] { return horse.currentState == State::IDLE; }, 10));
    tricks.Rear();
    EXPECT_EQ(horse.currentState, State::STATIONARY_ANIM) << "and does its tricks";
}

// A lie-down asked for while the horse is still getting up is kept: the horse lies down again
// once it stands. A further switch before then takes the wish back, and the horse stays up.
TEST_F(Tricks, ALieDownAskedForWhileTheHorseGetsUpFollowsOnceItStands) {
    for (const bool takenBack : {false, true}) {
        SCOPED_TRACE(takenBack ? "taken back" : "kept");
        HorseMovement& horse = Horse({-10, 0, -10});
        auto& tricks = *horse.GetComponent<HorseStationaryAnimator>();
        int told = 0;
        auto heard = tricks.LyingDownChanged.Subscribe([&] { ++told; });
        tricks.LieDownSwitch();
        ASSERT_TRUE(RunUntil([&] { return horse.anim->GetCurrentAnimatorStateInfo(0).name == "LyingDown"; }, 3));
        tricks.LieDownSwitch();
        game.RunFor(0.5);
        ASSERT_EQ(horse.anim->GetCurrentAnimatorStateInfo(0).name, "StandUp");
        tricks.LieDownSwitch();
        EXPECT_FALSE(tricks.lyingDown) << "not before it stands";
        EXPECT_TRUE(tricks.LiesOrWillLie());
        if (takenBack) {
            tricks.LieDownSwitch();
            EXPECT_FALSE(tricks.LiesOrWillLie());
        }
        EXPECT_EQ(told, takenBack ? 4 : 3);
        if (takenBack) {
            EXPECT_TRUE(RunUntil([&] { return horse.currentState == State::IDLE; }, 3));
            game.RunFor(1);
            EXPECT_EQ(horse.anim->GetCurrentAnimatorStateInfo(0).name, "Idle");
            EXPECT_FALSE(tricks.lyingDown);
        } else {
            EXPECT_TRUE(RunUntil([&] { return horse.anim->GetCurrentAnimatorStateInfo(0).name == "LieDown"; }, 3));
            EXPECT_TRUE(tricks.lyingDown);
            EXPECT_EQ(horse.currentState, State::STATIONARY_ANIM);
            EXPECT_EQ(told, 3) << "it lay down as it had said";
        }
        engine::Object::Destroy(horse.gameObject());
        game.RunFrames(1);
    }
}

// The trick states' sounds play on the horse's own source.
TEST_F(Tricks, ATricksStatePlaysItsSoundOnTheHorse) {
    HorseMovement& horse = Horse({-10, 0, -10});
    horse.GetComponent<HorseStationaryAnimator>()->Rear();
    game.RunFrames(2);
    const auto* source = horse.GetComponent<engine::audio::AudioSource>();
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name, "Horse_Neigh");
    EXPECT_TRUE(source->isPlaying());
}

}
