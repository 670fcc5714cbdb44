/*
 * Deactivates the listed objects at start unless the stored flag says over 13; a missing flag
 * counts as under 13.
 */
#include "core/Under13ContentHider.h"

#include "core/GamePrefs.h"
#include "core/StartGUICallerScript.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend {

void Under13ContentHider::Start() {
    if (GamePrefs::Arrays().GetBool(StartGUICallerScript::PLAYER_OVER_13_KEY, false)) return;
    for (auto& object : objectsToDeactivate)
        if (object) object->SetActive(false);
}

}
