#pragma once

#include "core/tables/AccessoryType.h"

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend {

// The display model of an accessory in a reward panel, made under spawnPos by the scene's
// accessory holder and drawn over the panel (a leg preview's second wrap too); nullptr when
// the kind or value has none (an eye, a kind outside the eight) or the scene holds no holder.
engine::Transform* SpawnAccessoryPreview(AccessoryType type, int value, engine::Transform& spawnPos);

}
