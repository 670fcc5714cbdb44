#include "tests/support/WorldFixture.h"

#include "mainscene/sounds/HorseMovementSounds.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace worldtest;
using QuillmoorGames::Stallwend::MainScene::HorseMovementSounds;
using SoundState = HorseMovementSounds::MovementState;

class Sounds : public WorldScene {
protected:
    void SetUp() override {
        world = [] {
            // A pond whose water column covers x and z 5..15.
            GameObject& pond = GameObject::Create("Pond");
            pond.tag = HorseMovementSounds::WATER_TAG;
            pond.transform().SetPosition({10, 0.05f, 10});
            pond.AddComponent<engine::render::MeshRenderer>().localBounds = engine::Bounds(Vector3::zero, {10, 0.1f, 10});
        };
        LoadWorld();
    }
    // A horse whose animation parameters the test sets, as the sync sets a copy's: its own
    // movement is switched off. winged gives it a flight component without its winged flag.
    HorseMovementSounds& Listened(Vector3 at, bool winged = false) {
        HorseMovement& movement = Horse(at, winged ? HorseBreed::Horse_Friesian : HorseBreed::Horse_Clydesdale);
        movement.SetEnabled(false);
        anim = movement.anim.Get();
        source = movement.GetComponent<engine::audio::AudioSource>();
        return *movement.GetComponent<HorseMovementSounds>();
    }
    std::string Loop() const { return source->isPlaying() && source->loop && source->clip ? source->clip->name : "silent"; }
    static int Count(const char* name) {
        int n = 0;
        for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>()) n += t->gameObject().name == name;
        return n;
    }

    engine::anim::Animator* anim = nullptr;
    engine::audio::AudioSource* source = nullptr;
};

// The hoof loop follows "velz": gallop above 4, trot above 1.25, walk above 0.2, silence below.
TEST_F(Sounds, TheHoofLoopFollowsTheForwardSpeed) {
    HorseMovementSounds& sounds = Listened({-10, 0, -10});
    struct Step {
        float velz;
        SoundState state;
        const char* loop;
    };
    const Step steps[] = {
        {0.0f, SoundState::STOPPED, "silent"},      {0.5f, SoundState::WALKING, "Hoof_Walk"},
        {2.0f, SoundState::TROTTING, "Hoof_Trot"},  {5.0f, SoundState::GALLOPING, "Hoof_Gallop"},
        {3.0f, SoundState::TROTTING, "Hoof_Trot"},  {0.2f, SoundState::STOPPED, "silent"},
        {1.25f, SoundState::WALKING, "Hoof_Walk"},  {4.0f, SoundState::TROTTING, "Hoof_Trot"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.velz);
        anim->SetFloat(HorseMovement::VELZ, step.velz);
        game.RunFrames(2);
        EXPECT_EQ(sounds.currentState, step.state);
        EXPECT_EQ(Loop(), step.loop);
    }
}

// A jump plays its sound once and leaves the hoof loop on; flight changes nothing, and the
// bools alone tell it, so another player's winged horse sounds like the own one.
TEST_F(Sounds, AJumpSoundsOnceAndFlightKeepsTheLoop) {
    HorseMovementSounds& sounds = Listened({-10, 0, -10}, true);
    auto& log = engine::audio::AudioLog::Current();
    anim->SetFloat(HorseMovement::VELZ, 5);
    game.RunFrames(2);
    anim->SetBool(HorseMovement::JUMPING, true);
    game.RunFrames(10);
    EXPECT_EQ(sounds.currentState, SoundState::JUMPING);
    EXPECT_EQ(log.Count(engine::audio::AudioEvent::OneShot, "Horse_Jump") + log.Count(engine::audio::AudioEvent::Play, "Horse_Jump"),
              1);
    EXPECT_EQ(Loop(), "Hoof_Gallop");
    anim->SetBool(HorseMovement::JUMPING, false);
    game.RunFrames(2);
    EXPECT_EQ(sounds.currentState, SoundState::GALLOPING);

    for (const char* bool_ : {HorseMovement::CLIMBING_OR_DESCENDING, HorseMovement::FLYING}) {
        SCOPED_TRACE(bool_);
        anim->SetBool(bool_, true);
        anim->SetFloat(HorseMovement::VELZ, 0);
        game.RunFrames(2);
        EXPECT_EQ(sounds.currentState, SoundState::FLYING);
        EXPECT_EQ(Loop(), "Hoof_Gallop") << "nothing starts or stops in the air";
        anim->SetBool(bool_, false);
    }
    game.RunFrames(2);
    EXPECT_EQ(Loop(), "silent") << "landed and standing";
}

// In a water column the loop is the water one; a moving horse splashes at most every 0.2 s
// (front at once, rear 0.1 s later, each gone after 1 s), a big splash at a gallop, and a
// horse standing in the water makes none.
TEST_F(Sounds, InWaterTheLoopChangesAndAMovingHorseSplashes) {
    HorseMovementSounds& sounds = Listened({0, 0, 10});
    anim->SetFloat(HorseMovement::VELZ, 2);
    game.RunFrames(2);
    EXPECT_EQ(Loop(), "Hoof_Trot");
    engine::Transform& horse = sounds.transform();
    horse.SetPosition({6, 0, 10});
    game.RunFrames(1);
    EXPECT_EQ(Loop(), "Water_Walk") << "the water loop starts at once";
    EXPECT_TRUE(sounds.inWater);

    int most = 0, bigMost = 0;
    for (int i = 0; i < 60; ++i) {
        horse.SetPosition(horse.position() + Vector3::right * 0.05f);
        game.RunFrames(1);
        most = std::max(most, Count("Splash(Clone)"));
    }
    EXPECT_GE(most, 4);
    EXPECT_LE(most, 12) << "two a splash, at most every 0.2 s, each for 1 s";
    game.RunFor(1.2);
    EXPECT_EQ(Count("Splash(Clone)"), 0) << "standing still: the last ones are gone and no new ones";

    anim->SetFloat(HorseMovement::VELZ, 6);
    for (int i = 0; i < 30; ++i) {
        horse.SetPosition(horse.position() + Vector3::right * 0.1f);
        game.RunFrames(1);
        bigMost = std::max(bigMost, Count("SplashBig(Clone)"));
    }
    EXPECT_EQ(Loop(), "Water_Fast");
    EXPECT_GE(bigMost, 2) << "a gallop splashes big";
    horse.SetPosition({-10, 0, -10});
    game.RunFrames(1);
    EXPECT_EQ(Loop(), "Hoof_Gallop") << "out of the water";
}

}
