/*
 * Has the scene's accessory holder make a display model under a given point, then adds a
 * ChangeRenderQueue to it. Without a holder or a model it stops early with nullptr, before it
 * touches the spawn point's children.
 */
#include "quests/common/AccessoryPreview.h"

#include "core/effects/ChangeRenderQueue.h"
#include "horses/bodies/HorseAccessoryHolder.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend {

engine::Transform* SpawnAccessoryPreview(AccessoryType type, int value, engine::Transform& spawnPos) {
    auto* holder = HorseAccessoryHolder::Instance();
    if (!holder) return nullptr;
    engine::Transform* made = holder->SpawnAccessory(type, value, spawnPos, true);
    if (!made) return nullptr;
    made->gameObject().AddComponent<ChangeRenderQueue>();
    // A leg preview is two wraps; the second is the spawn point's second child.
    if (type == AccessoryType::LEG && spawnPos.childCount() > 1)
        spawnPos.GetChild(1)->gameObject().AddComponent<ChangeRenderQueue>();
    return made;
}

}
