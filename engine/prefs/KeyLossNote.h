#pragma once

#include "engine/prefs/ProtectedStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

// That the device key was lost (its file missing, or holding no key), kept beside it
// ("device.key.lost") from before the step that replaces it until the player was told. A new key
// makes the protected values' record read as written under another key until the record is
// written anew: a launch stopped in between, or before its loading screen told it, leaves the next
// launch to tell the true cause, once. Written whole or not at all: under a temporary name, synced,
// then renamed into place.
class KeyLossNote {
public:
    static constexpr const char* Suffix = ".lost";
    static constexpr const char* TemporarySuffix = ".lost-new";

    static std::filesystem::path PathOf(const std::filesystem::path& keyFile) { return keyFile.string() + Suffix; }
    // The word for the loss, "missing" or "damaged" (Reset::DeviceKeyDamaged): the note's line.
    static const char* Word(ProtectedStore::Reset reset) {
        return reset == ProtectedStore::Reset::DeviceKeyDamaged ? "damaged" : "missing";
    }
    // What the note beside the key's file says became of the protected values
    // (Reset::DeviceKeyLost or Reset::DeviceKeyDamaged); none when there is no note or it cannot be read.
    static std::optional<ProtectedStore::Reset> Read(const std::filesystem::path& keyFile);
    // Puts the note in place; empty on success, else why not.
    static std::string Write(const std::filesystem::path& keyFile, ProtectedStore::Reset reset);
    // Removes the note, and the temporary file of one cut short.
    static void Remove(const std::filesystem::path& keyFile);
};

}
