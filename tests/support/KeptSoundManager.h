#pragma once

#include "core/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace test {

// The kept "ScriptsDDOL" object the play scenes expect from the boot, with the sound manager
// and its two sources on it; the test gives it the clips it listens for and what else it keeps.
inline QuillmoorGames::Stallwend::SoundManager& AddKeptSoundManager() {
    engine::GameObject& keep = engine::GameObject::Create("ScriptsDDOL");
    keep.tag = "ScriptsDDOL";
    keep.AddComponent<engine::audio::AudioSource>();
    keep.AddComponent<engine::audio::AudioSource>();
    return keep.AddComponent<QuillmoorGames::Stallwend::SoundManager>();
}

}
