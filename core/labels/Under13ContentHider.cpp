/*
 * Checks the stored flag once at Start and deactivates the listed objects unless it is true; a
 * flag never stored reads as false, so they are hidden.
 */
#include "core/labels/Under13ContentHider.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/flow/StartGUICallerScript.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend {

void Under13ContentHider::Start() {
    if (runtime().GetArrayPrefs().GetBool(StartGUICallerScript::PLAYER_OVER_13_KEY, false)) return;
    for (auto& object : objectsToDeactivate)
        if (object) object->SetActive(false);
}

}
