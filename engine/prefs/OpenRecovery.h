#pragma once

#include <chrono>
#include <filesystem>

namespace engine::prefs {

// What opening the stores did with a database that could not be read (moved aside) or was
// missing (beside its last good copy, or with it while a device key shows a profile was kept):
// either the copy took its place or a fresh store began; in a run that may write nothing, the
// copy is read as it stands in the database's stead, or, when it cannot be read either, a new
// game is played in memory, and both are left as they are.
struct OpenRecovery {
    enum class Outcome { Restored = 0, StartedAfresh = 1, ReadFromCopy = 2, NewGameForRun = 3 };
    enum class Cause { Damaged = 0, Missing = 1 };

    Outcome outcome = Outcome::StartedAfresh;
    // Where the database that could not be read was kept (Damaged, and not ReadFromCopy, which
    // moves nothing).
    std::filesystem::path keptAt;
    // Where the last good copy went when it could not be used (StartedAfresh), or where it is
    // left (NewGameForRun): empty when there was none, or the copy's own name when it could not
    // be moved.
    std::filesystem::path copyKeptAt;
    // When the restored copy was made (Restored and ReadFromCopy).
    std::chrono::system_clock::time_point copyMade{};
    Cause cause = Cause::Damaged;
};

}
