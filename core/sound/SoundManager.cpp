/*
 * Plays clips on two audio sources of its own object, the first for effects and the second for
 * music, or on a source the caller passes in. Only the copy that claims the kept instance takes
 * its sources, loads the settings and listens for scene loads and profile wipes. Each mute setting
 * is a bool that is stored on every switch and mirrored to its own source.
 */
#include "core/sound/SoundManager.h"

#include "core/flow/ProfileReset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/KeptInstance.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ArrayStore.h"

namespace QuillmoorGames::Stallwend {

SoundManager* SoundManager::Instance() { return engine::KeptInstance<SoundManager>::Find(); }

void SoundManager::Awake() {
    // A scene that carries its own copy keeps the first manager.
    if (!engine::KeptInstance<SoundManager>::Claim(*this)) return;
    // A loop or effect of the old scene does not carry over; the music goes on.
    Listen(runtime().GetSceneManager().sceneLoaded, [this](engine::Scene&) {
        if (auto* sfx = sfxSource_.Get()) sfx->Stop();
    });
    Listen(runtime().Single<ProfileReset>().Wiped, [this] { LoadSettings(); });
    // Taken at once so that the first scene's components can play before the manager starts.
    TakeSources();
    // Has to follow TakeSources, since it also writes the mute flags onto the sources.
    LoadSettings();
}

void SoundManager::TakeSources() {
    // The order on the object decides the role; with a single source there is no music and
    // PlayMusic returns early.
    const auto sources = GetComponents<engine::audio::AudioSource>();
    if (!sources.empty()) sfxSource_ = sources[0];
    if (sources.size() > 1) musicSource_ = sources[1];
}

void SoundManager::LoadSettings() {
    const auto& arrays = runtime().GetArrayPrefs();
    sfxMuted = arrays.GetBool(SFX_MUTED, false);
    musicMuted = arrays.GetBool(MUSIC_MUTED, false);
    if (auto* sfx = sfxSource_.Get()) sfx->mute = sfxMuted;
    if (auto* music = musicSource_.Get()) music->mute = musicMuted;
}

void SoundManager::SwitchSfxMuted() {
    sfxMuted = !sfxMuted;
    runtime().GetArrayPrefs().SetBool(SFX_MUTED, sfxMuted);
    if (auto* sfx = sfxSource_.Get()) sfx->mute = sfxMuted;
}

void SoundManager::SwitchMusicMuted() {
    musicMuted = !musicMuted;
    runtime().GetArrayPrefs().SetBool(MUSIC_MUTED, musicMuted);
    if (auto* music = musicSource_.Get()) music->mute = musicMuted;
}

void SoundManager::PlayOnce(const Clip& clip) { PlayOnce(clip, sfxSource_.Get()); }

void SoundManager::PlayOnce(const Clip& clip, engine::audio::AudioSource* source) {
    if (!clip || !source) return;
    // The manager's own source already carries the flag. Another source gets it here at each
    // start, and a later switch does not reach it from this class.
    if (source != sfxSource_.Get()) source->mute = sfxMuted;
    // A busy source keeps its clip and loop flag and gets the sound as a one-shot. An idle one is
    // taken over, and its loop flag is lowered so that an earlier loop does not make the effect
    // repeat.
    if (source->isPlaying()) {
        source->PlayOneShot(clip);
        return;
    }
    source->loop = false;
    source->clip = clip;
    source->Play();
}

void SoundManager::PlaySfxLoop(const Clip& clip, engine::audio::AudioSource* source) {
    if (!clip || !source) return;
    if (source != sfxSource_.Get()) source->mute = sfxMuted;
    PlayLoop(clip, source);
}

// Leaves the mute flag alone, as music and effects both come through here; PlaySfxLoop sets it
// beforehand.
void SoundManager::PlayLoop(const Clip& clip, engine::audio::AudioSource* source) {
    if (!clip || !source) return;
    if (source->isPlaying()) source->Stop();
    source->loop = true;
    source->clip = clip;
    source->Play();
}

void SoundManager::StopSound(const Clip& clip, engine::audio::AudioSource* source) {
    if (!clip || !source) return;
    // The clip is compared so that a late stop does not cut off a sound that has since taken over
    // the source.
    if (source->clip == clip && source->isPlaying()) source->Stop();
}

// Shares the effects source, so starting the loop cuts off whatever plays there.
void SoundManager::ToggleCounterLoop(bool toggle) {
    if (toggle)
        PlayLoop(counterIncrement, sfxSource_.Get());
    else
        StopSound(counterIncrement, sfxSource_.Get());
}

void SoundManager::PlayClipAtPoint(const Clip& clip, engine::Vector3 position) {
    // Checked up front because the temporary source is not given the mute flag; a mute switched on
    // later does not reach a clip already started here.
    if (sfxMuted || !clip) return;
    auto& temp = engine::GameObject::Create("TempAudio_" + clip->name);
    temp.transform().SetPosition(position);
    auto& source = temp.AddComponent<engine::audio::AudioSource>();
    source.clip = clip;
    source.spatialBlend = 1;
    source.minDistance = oneShotAudioMinDist;
    source.maxDistance = oneShotAudioMaxDist;
    source.Play();
    // The object lasts as long as its clip: a length of 2 gives a delay of 2.
    engine::Object::Destroy(&temp, clip->length);
}

void SoundManager::PlayMusic(const Clip& clip) {
    auto* music = musicSource_.Get();
    if (!clip || !music) return;
    // Asking for the track that is already playing lets it go on instead of starting it over.
    if (music->isPlaying() && music->clip == clip) return;
    PlayLoop(clip, music);
}

void SoundManager::StopMusic() {
    if (auto* music = musicSource_.Get(); music && music->isPlaying()) music->Stop();
}

void SoundManager::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("racingLobby", racingLobby).Need("racingAction", racingAction).Need("story", story)
        .Need("mainMusic1", mainMusic1).Need("countdownNum", countdownNum).Need("countdownGo", countdownGo)
        .Need("racingCrashSound", racingCrashSound).Need("racingClearSound", racingClearSound)
        .Need("firstPlaceSound", firstPlaceSound).Need("finishRaceSound", finishRaceSound)
        .Need("forwardButton", forwardButton).Need("backButton", backButton).Need("dialogOpen", dialogOpen)
        .Need("counterIncrement", counterIncrement).Need("counterIncrementShort", counterIncrementShort)
        .Need("spendHorseshoes", spendHorseshoes).Need("spendGems", spendGems).Need("gainConsumable", gainConsumable)
        .Need("gainXP", gainXP).Need("showInfo", showInfo).Need("levelUp", levelUp);
}

}
