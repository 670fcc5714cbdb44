/*
 * Registers the two switches by name on construction and passes each call to the sound manager;
 * with no manager a press does nothing.
 */
#include "core/sound/AudioUI.h"

#include "core/sound/SoundManager.h"

namespace QuillmoorGames::Stallwend {

AudioUI::AudioUI() {
    RegisterMethod("SwitchSfxMuted", &AudioUI::SwitchSfxMuted);
    RegisterMethod("SwitchMusicMuted", &AudioUI::SwitchMusicMuted);
}

void AudioUI::SwitchSfxMuted() {
    if (auto* sound = SoundManager::Instance()) sound->SwitchSfxMuted();
}

void AudioUI::SwitchMusicMuted() {
    if (auto* sound = SoundManager::Instance()) sound->SwitchMusicMuted();
}

}
