#pragma once

#include "engine/prefs/OpenRecovery.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

// What the player is still to be told of a recovery of the database, kept in a file of its own
// beside it ("<file>.recovery") from before the recovery's first step until the loading screen
// told it: a launch killed in between leaves it to the next, which tells it with its own cause
// (a damaged database moved aside is not taken for a missing one) and finishes what was left.
// Each step's note is written before the step, whole or not at all: under a temporary name,
// synced, then renamed into place.
class RecoveryNote {
public:
    static constexpr const char* Suffix = ".recovery";
    static constexpr const char* TemporarySuffix = ".recovery-new";

    struct Note {
        OpenRecovery recovery;
        // Whether the recovery's outcome was known yet: a note written before the database
        // was moved aside holds only its cause and where it goes.
        bool decided = false;
    };

    static std::filesystem::path PathOf(const std::filesystem::path& file) { return file.string() + Suffix; }
    // The note beside `file`; none when there is none, or it cannot be read.
    static std::optional<Note> Read(const std::filesystem::path& file);
    // Puts the note in place; empty on success, else why not.
    static std::string Write(const std::filesystem::path& file, const Note& note);
    // Removes the note, and the temporary file of one cut short.
    static void Remove(const std::filesystem::path& file);
};

}
