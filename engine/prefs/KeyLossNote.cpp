#include "engine/prefs/KeyLossNote.h"

#include "engine/prefs/FileSync.h"
#include "engine/prefs/MoveAside.h"

#include <fstream>
#include <unistd.h>

namespace engine::prefs {

std::optional<ProtectedStore::Reset> KeyLossNote::Read(const std::filesystem::path& keyFile) {
    std::ifstream in(PathOf(keyFile), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    for (const auto reset : {ProtectedStore::Reset::DeviceKeyLost, ProtectedStore::Reset::DeviceKeyDamaged})
        if (line == Word(reset)) return reset;
    return std::nullopt;
}

std::string KeyLossNote::Write(const std::filesystem::path& keyFile, ProtectedStore::Reset reset) {
    return WriteWhole(PathOf(keyFile), keyFile.string() + TemporarySuffix, std::string(Word(reset)) + "\n");
}

void KeyLossNote::Remove(const std::filesystem::path& keyFile) {
    for (const std::string& name : {PathOf(keyFile).string(), keyFile.string() + TemporarySuffix})
        if (NameTaken(name)) unlink(name.c_str());
}

}
