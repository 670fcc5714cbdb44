#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs {

// Writes every byte, going on after interrupted or short writes; false with errno set
// when the file takes no more.
bool WriteAll(int fd, const void* data, std::size_t size);

// Makes a name made, renamed or removed in the folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder);

// Puts `bytes` at `path` whole or not at all: written under `temporary`, synced, renamed into
// place and the folder synced, so that a kill or a power cut leaves the file before or after.
// Empty on success, else why not (the temporary file is then gone).
std::string WriteWhole(const std::filesystem::path& path, const std::filesystem::path& temporary,
                       std::string_view bytes);
// Removes what WriteWhole put at `path`, and the temporary file of a write cut short.
void RemoveWhole(const std::filesystem::path& path, const std::filesystem::path& temporary);

}
