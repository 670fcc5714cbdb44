/*
 * Exercises the sound manager that outlives scene loads, together with the components that follow
 * its mute settings. Scenes A and B each build a manager of their own, so loading one after the
 * other shows which one stays. Tests load a scene first, reach the manager through its shared
 * instance, then read the state of the audio sources after calls or elapsed game time. Mute
 * settings live in stored preferences, which the manager reads when it starts and again after a
 * profile wipe.
 */
#include "tests/support/TestGame.h"

#include "core/sound/AudioSourceMuter.h"
#include "core/flow/ProfileReset.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ArrayStore.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::audio::AudioEvent;
using engine::audio::AudioLog;
using engine::audio::AudioSource;
using QuillmoorGames::Stallwend::Clip;
using QuillmoorGames::Stallwend::SoundManager;

class SoundTest : public ::testing::Test {
protected:
    test::TestGame game;
    // The clip lengths matter to the timing: music at 60 s outlasts every test, while boom ends
    // after 1 s.
    Clip main = engine::audio::AudioClip::Create("main", 60), lobby = engine::audio::AudioClip::Create("lobby", 60),
         tick = engine::audio::AudioClip::Create("tick", 0.2f), click = engine::audio::AudioClip::Create("click", 0.1f),
         boom = engine::audio::AudioClip::Create("boom", 1.0f);

    void SetUp() override {
        game.runtime().GetSceneManager().Register("A", [this](engine::Scene&) { Manager("Sound"); });
        // The second scene's object has a different name so that a search can tell the copy from
        // the survivor.
        game.runtime().GetSceneManager().Register("B", [this](engine::Scene&) { Manager("Sound copy"); });
    }
    void Manager(const char* name) {
        GameObject& o = GameObject::Create(name);
        o.tag = "ScriptsDDOL";
        // The object gets two sources before the manager, since music and effects play and mute
        // apart from each other.
        o.AddComponent<AudioSource>();
        o.AddComponent<AudioSource>();
        auto& s = o.AddComponent<SoundManager>();
        s.mainMusic1 = main;
        s.racingLobby = lobby;
        s.counterIncrement = tick;
        s.forwardButton = click;
    }
    // Dereferences the instance unchecked, so a scene holding a manager must have been loaded
    // before the first call.
    SoundManager& Sound() { return *SoundManager::Instance(); }
};

TEST_F(SoundTest, SecondManagerRemovesItselfAndTheFirstSurvivesLoads) {
    ASSERT_TRUE(game.LoadScene("A"));
    SoundManager* first = &Sound();
    ASSERT_TRUE(game.LoadScene("B"));
    // The surplus manager's object is gone from searches only after a frame has run.
    game.RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(GameObject::Find("Sound copy"), nullptr);
    EXPECT_NE(GameObject::Find("Sound"), nullptr);
}

TEST_F(SoundTest, StoredEffectsMuteMutesSourcesAndSkipsPositionalShots) {
    // The preference has to be stored before the load, because the manager picks it up as it
    // starts.
    game.runtime().GetArrayPrefs().SetBool(SoundManager::SFX_MUTED, true);
    ASSERT_TRUE(game.LoadScene("A"));
    EXPECT_TRUE(Sound().SfxMuted());
    EXPECT_TRUE(Sound().sfxSource()->mute);
    EXPECT_FALSE(Sound().musicSource()->mute);
    Sound().PlayClipAtPoint(boom, {1, 2, 3});
    // A muted positional shot makes no temporary object at all, whereas sources handed in by the
    // caller are muted and otherwise set up as usual.
    EXPECT_EQ(GameObject::Find("TempAudio_boom"), nullptr);
    auto& other = GameObject::Create("Hoof").AddComponent<AudioSource>();
    Sound().PlayOnce(click, &other);
    EXPECT_TRUE(other.mute);
    auto& loop = GameObject::Create("Wind").AddComponent<AudioSource>();
    Sound().PlaySfxLoop(tick, &loop);
    EXPECT_TRUE(loop.mute);
    // The loop flag is set even while muted, so the sound can be heard once effects are switched
    // back on.
    EXPECT_TRUE(loop.loop);
}

TEST_F(SoundTest, SwitchesFlipAndStoreTheSettings) {
    ASSERT_TRUE(game.LoadScene("A"));
    Sound().SwitchSfxMuted();
    Sound().SwitchMusicMuted();
    EXPECT_TRUE(game.runtime().GetArrayPrefs().GetBool(SoundManager::SFX_MUTED));
    EXPECT_TRUE(game.runtime().GetArrayPrefs().GetBool(SoundManager::MUSIC_MUTED));
    EXPECT_TRUE(Sound().musicSource()->mute);
    auto& muter = GameObject::Create("Horse");
    auto& source = muter.AddComponent<AudioSource>();
    muter.AddComponent<QuillmoorGames::Stallwend::AudioSourceMuter>();
    // The muter copies the manager's setting in its own update, so each switch needs a frame
    // before the source shows it.
    game.RunFrames(1);
    EXPECT_TRUE(source.mute);
    Sound().SwitchSfxMuted();
    game.RunFrames(1);
    EXPECT_FALSE(source.mute);
}

TEST_F(SoundTest, PositionalShotIsATemporaryObjectGoneAfterTheClip) {
    ASSERT_TRUE(game.LoadScene("A"));
    Sound().PlayClipAtPoint(boom, {1, 2, 3});
    GameObject* temp = GameObject::Find("TempAudio_boom");
    ASSERT_NE(temp, nullptr);
    auto* source = temp->GetComponent<AudioSource>();
    EXPECT_EQ(source->spatialBlend, 1);
    EXPECT_EQ(source->minDistance, 5);
    EXPECT_EQ(source->maxDistance, 25);
    // The clip lasts 1.0 s, so 1.1 s is enough for the object to go. The temp pointer is stale
    // from here on, hence the new search by name.
    game.RunFor(1.1);
    EXPECT_EQ(GameObject::Find("TempAudio_boom"), nullptr);
}

TEST_F(SoundTest, MusicAlreadyPlayingIsNotRestarted) {
    ASSERT_TRUE(game.LoadScene("A"));
    Sound().PlayMainSceneMusic();
    game.RunFor(1);
    Sound().PlayMainSceneMusic();
    // A restart would have put the position back near 0; after 1 s of play it must still be past
    // 0.5.
    EXPECT_GT(Sound().musicSource()->time(), 0.5f);
    Sound().PlayRaceLobbyMusic();
    EXPECT_EQ(Sound().musicSource()->clip, lobby);
    EXPECT_LT(Sound().musicSource()->time(), 0.1f);
    EXPECT_TRUE(Sound().musicSource()->loop);
}

TEST_F(SoundTest, ClickOverACounterTickPlaysBoth) {
    ASSERT_TRUE(game.LoadScene("A"));
    Sound().ToggleCounterLoop(true);
    Sound().PlayForwardButton();
    EXPECT_TRUE(Sound().sfxSource()->isPlaying());
    // The click goes out as a one-shot on top of the source, so the looping tick keeps its place
    // as the clip.
    EXPECT_EQ(Sound().sfxSource()->clip, tick);
    EXPECT_EQ(Sound().sfxSource()->oneShotsPlaying(), 1);
}

TEST_F(SoundTest, CounterLoopStopLeavesAnotherClipPlayingAndALoopEndsAtTheNextLoad) {
    ASSERT_TRUE(game.LoadScene("A"));
    Sound().ToggleCounterLoop(true);
    Sound().PlayLoop(boom, Sound().sfxSource());
    // Switching the counter loop off stops the source only while it still holds the counter's
    // clip; boom has taken its place, so it plays on.
    Sound().ToggleCounterLoop(false);
    EXPECT_TRUE(Sound().sfxSource()->isPlaying());
    EXPECT_EQ(Sound().sfxSource()->clip, boom);
    Sound().ToggleCounterLoop(true);
    Sound().PlayMainSceneMusic();
    // The same manager stays in charge after this load, so both sources checked below are the ones
    // that were playing before it.
    ASSERT_TRUE(game.LoadScene("B"));
    EXPECT_FALSE(Sound().sfxSource()->isPlaying());
    EXPECT_TRUE(Sound().musicSource()->isPlaying()) << "the music goes on";
}

TEST_F(SoundTest, WipeReloadsTheMuteSettings) {
    game.runtime().GetArrayPrefs().SetBool(SoundManager::SFX_MUTED, true);
    ASSERT_TRUE(game.LoadScene("A"));
    ASSERT_TRUE(Sound().SfxMuted());
    // The wipe clears the stored setting, and the manager must follow without a new scene load.
    game.runtime().Single<QuillmoorGames::Stallwend::ProfileReset>().Run();
    EXPECT_FALSE(Sound().SfxMuted());
    EXPECT_FALSE(Sound().sfxSource()->mute);
}

}

#include "core/sound/LoopSoundBehaviour.h"
#include "engine/anim/Animator.h"

namespace {

TEST_F(SoundTest, StateLoopSoundPlaysWhileItsStateIsActive) {
    ASSERT_TRUE(game.LoadScene("A"));
    GameObject& horse = GameObject::Create("Horse");
    auto& animator = horse.AddComponent<engine::anim::Animator>();
    auto& source = horse.AddComponent<AudioSource>();
    QuillmoorGames::Stallwend::MainScene::LoopSoundBehaviour gallop;
    gallop.stateLoopSound = tick;
    // The callbacks are called by hand with a default state, so no animator has to run. The
    // behaviour is given no source and has to find the one beside the animator.
    gallop.OnStateEnter(animator, engine::anim::AnimatorStateInfo{}, 0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
    gallop.OnStateExit(animator, engine::anim::AnimatorStateInfo{}, 0);
    EXPECT_FALSE(source.isPlaying());
}

}
