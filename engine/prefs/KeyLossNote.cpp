/*
 * Stores the cause of a key loss as one line beside the key file. Write and Read both take the
 * text from Word, so they cannot disagree.
 */
#include "engine/prefs/KeyLossNote.h"

#include "engine/prefs/FileSync.h"

#include <fstream>

namespace engine::prefs {

std::optional<ProtectedStore::Reset> KeyLossNote::Read(const std::filesystem::path& keyFile) {
    std::ifstream in(PathOf(keyFile), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    // getline drops the newline Write added; a line matching neither word counts as no note.
    for (const auto reset : {ProtectedStore::Reset::DeviceKeyLost, ProtectedStore::Reset::DeviceKeyDamaged})
        if (line == Word(reset)) return reset;
    return std::nullopt;
}

std::string KeyLossNote::Write(const std::filesystem::path& keyFile, ProtectedStore::Reset reset) {
    return WriteWhole(PathOf(keyFile), keyFile.string() + TemporarySuffix, std::string(Word(reset)) + "\n");
}

void KeyLossNote::Remove(const std::filesystem::path& keyFile) {
    RemoveWhole(PathOf(keyFile), keyFile.string() + TemporarySuffix);
}

}
