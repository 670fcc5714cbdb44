#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine::audio {
class AudioSource;
}

namespace QuillmoorGames::Stallwend {

using Clip = std::shared_ptr<const engine::audio::AudioClip>;

// Plays the music and every sound that has no 3D object of its own, and holds the two mute
// settings. It lives on the kept "ScriptsDDOL" object as the single instance: a copy in a
// later scene removes itself.
class SoundManager : public engine::Behaviour {
public:
    static constexpr const char* SFX_MUTED = "SfxMuted";
    static constexpr const char* MUSIC_MUTED = "MusicMuted";

    // The single instance of the current runtime; nullptr before one exists.
    static SoundManager* Instance();

    Clip racingLobby, racingAction, story, mainMusic1;
    Clip countdownNum, countdownGo;
    Clip racingCrashSound, racingClearSound;
    Clip firstPlaceSound, finishRaceSound;
    Clip forwardButton, backButton, dialogOpen;
    Clip counterIncrement, counterIncrementShort;
    Clip spendHorseshoes, spendGems, gainConsumable, gainXP, showInfo, levelUp;
    float oneShotAudioMinDist = 5;
    float oneShotAudioMaxDist = 25;

    bool SfxMuted() const { return sfxMuted; }
    bool MusicMuted() const { return musicMuted; }
    void SwitchSfxMuted();
    void SwitchMusicMuted();
    // Reads the two settings from the store again (after the profile was wiped).
    void LoadSettings();

    void PlayOnce(const Clip& clip);
    void PlayOnce(const Clip& clip, engine::audio::AudioSource* source);
    void PlaySfxLoop(const Clip& clip, engine::audio::AudioSource* source);
    void PlayLoop(const Clip& clip, engine::audio::AudioSource* source);
    void StopSound(const Clip& clip, engine::audio::AudioSource* source);

    void PlayForwardButton() { PlayOnce(forwardButton); }
    void PlayBackButton() { PlayOnce(backButton); }
    void PlayDialogOpen() { PlayOnce(dialogOpen); }
    void PlayCounterIncrement(bool shortVersion) { PlayOnce(shortVersion ? counterIncrementShort : counterIncrement); }
    void PlaySpendHorseshoes() { PlayOnce(spendHorseshoes); }
    void PlaySpendGems() { PlayOnce(spendGems); }
    void PlayGainConsumable() { PlayOnce(gainConsumable); }
    void PlayGainXP() { PlayOnce(gainXP); }
    void PlayShowInfo() { PlayOnce(showInfo); }
    void PlayLevelUp() { PlayOnce(levelUp); }
    void ToggleCounterLoop(bool toggle);

    // A positional one-shot on a temporary object; nothing while effects are muted.
    void PlayClipAtPoint(const Clip& clip, engine::Vector3 position);

    void PlayMainSceneMusic() { PlayMusic(mainMusic1); }
    void PlayRaceLobbyMusic() { PlayMusic(racingLobby); }
    void PlayRaceActionMusic() { PlayMusic(racingAction); }
    void PlayStoryMusic() { PlayMusic(story); }
    void StopMusic();

    engine::audio::AudioSource* sfxSource() const { return sfxSource_.Get(); }
    engine::audio::AudioSource* musicSource() const { return musicSource_.Get(); }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    void PlayMusic(const Clip& clip);
    void TakeSources();

    bool sfxMuted = false;
    bool musicMuted = false;
    engine::Ref<engine::audio::AudioSource> sfxSource_;
    engine::Ref<engine::audio::AudioSource> musicSource_;
};

}
