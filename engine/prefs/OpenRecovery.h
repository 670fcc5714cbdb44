#pragma once

#include "engine/prefs/PrefValue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::prefs {

// What opening the stores did with a database that could not be read (moved aside) or was
// missing beside its last good copy: either the copy took its place or a fresh store began.
struct OpenRecovery {
    enum class Outcome { Restored = 0, StartedAfresh = 1 };
    enum class Cause { Damaged = 0, Missing = 1 };

    Outcome outcome = Outcome::StartedAfresh;
    // Where the database that could not be read was kept; for a missing one, where its last
    // good copy went when it could not be used (empty when it could not be moved).
    std::filesystem::path keptAt;
    // When the restored copy was made (Restored only).
    std::chrono::system_clock::time_point copyMade{};
    Cause cause = Cause::Damaged;
};

// Whether the values of a last good copy may stand for the player's profile: empty when
// they may, else why not.
using CopyCheck = std::function<std::string(const PrefMap& values)>;

}
