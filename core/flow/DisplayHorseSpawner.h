#pragma once

#include "core/tables/AccessoryType.h"

#include <optional>
#include <utility>

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend {

class HorseCurveData;

// What the loading scene asks of the horse subsystem: a display horse of a catalogue row's
// base look at a point, wearing the eye material and at most one accessory given.
class DisplayHorseSpawner {
public:
    using Worn = std::pair<AccessoryType, int>;
    virtual ~DisplayHorseSpawner() = default;
    virtual void SpawnDisplayHorse(const HorseCurveData& row, engine::Transform& at, EyeMaterial eye,
                                   std::optional<Worn> accessory) = 0;
};

}
