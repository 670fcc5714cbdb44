#pragma once

#include <string_view>

namespace QuillmoorGames::Stallwend::MainScene {

// The gaits a rider picks for the own horse, slowest first.
enum class MovementSpeed { Walk = 0, Trot = 1, Canter = 2, Gallop = 3 };

inline constexpr MovementSpeed kMovementSpeeds[] = {MovementSpeed::Walk, MovementSpeed::Trot, MovementSpeed::Canter,
                                                    MovementSpeed::Gallop};

// The value's member name, which is also the localisation term of the gait; empty for a
// value that is no gait.
constexpr std::string_view MemberName(MovementSpeed speed) {
    switch (speed) {
    case MovementSpeed::Walk: return "Walk";
    case MovementSpeed::Trot: return "Trot";
    case MovementSpeed::Canter: return "Canter";
    case MovementSpeed::Gallop: return "Gallop";
    }
    return {};
}

}
