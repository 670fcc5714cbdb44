/*
 * Polls the effects mute each frame but writes to the source only when the setting differs from
 * the value last applied, so a mute set by other code in between is left alone.
 */
#include "core/sound/AudioSourceMuter.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"

namespace QuillmoorGames::Stallwend {

void AudioSourceMuter::Awake() { audioSource = GetComponent<engine::audio::AudioSource>(); }

void AudioSourceMuter::Update() {
    auto* sound = SoundManager::Instance();
    auto* source = audioSource.Get();
    if (!sound || !source) return;
    if (sound->SfxMuted() && !muted) {
        source->mute = true;
        muted = true;
    } else if (!sound->SfxMuted() && muted) {
        source->mute = false;
        muted = false;
    }
}

}
