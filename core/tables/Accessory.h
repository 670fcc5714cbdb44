#pragma once

#include "core/tables/AccessoryType.h"

namespace QuillmoorGames::Stallwend {

// An accessory handed out or listed: its kind and its value within the kind. Unlockable
// values start at 1 (for eyes, 1 is Eye2).
struct Accessory {
    Accessory(AccessoryType type, int enumValue) : Type(type), EnumValue(enumValue) {}

    bool operator==(const Accessory&) const = default;

    AccessoryType Type;
    int EnumValue;
};

}
