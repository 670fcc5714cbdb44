/*
 * Spawns the tap marker and hands its removal to the engine's delayed destroy, so no handle is
 * kept here.
 */
#include "mainscene/map/MoveMarker.h"

#include "core/effects/EffectsUtiliity.h"
#include "core/sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace QuillmoorGames::Stallwend::MainScene {

void MoveMarker::Show(std::string_view templateName, engine::Vector3 at, bool& canPlayTapSound) {
    engine::GameObject* marker = engine::Object::Instantiate(templateName, at, engine::Quaternion::identity);
    if (marker) EffectsUtiliity::UpdateEffectRotation(marker->transform());
    // The flag is cleared even when no marker or sound manager exists.
    if (canPlayTapSound) {
        if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
        canPlayTapSound = false;
    }
    if (marker) engine::Object::Destroy(marker, LIFETIME);
}

}
