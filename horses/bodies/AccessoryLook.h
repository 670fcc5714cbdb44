#pragma once

#include "core/tables/Accessory.h"
#include "core/tables/AccessoryType.h"

#include <string_view>

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend {

class HorseBody;
class HorseData;

// An accessory kind as a look of a horse: the value a record wears of it, and the body's
// change that puts a value of it on; and an accessory as panels show it. A kind outside the
// eight reads 0, changes nothing and shows nothing.
class AccessoryLook {
public:
    AccessoryLook() = delete;

    static int Worn(const HorseData& record, AccessoryType type);
    static void Wear(HorseBody& body, AccessoryType type, int value);
    // Its display name, also its localisation term; empty for a value the kind does not have.
    static std::string_view Name(const Accessory& accessory);
    // Its preview model under the spot, drawn over the panel (a leg preview's second wrap, the
    // spot's second child, too); nullptr when the kind has no model of that value.
    static engine::Transform* SpawnOverPanel(const Accessory& accessory, engine::Transform& spot);

    static constexpr int DRAWN_OVER_PANEL_QUEUE = 3002;
};

}
