#pragma once

#include <cstddef>
#include <filesystem>

namespace engine::prefs {

// Writes every byte, going on after interrupted or short writes; false with errno set
// when the file takes no more.
bool WriteAll(int fd, const void* data, std::size_t size);

// Makes a name made, renamed or removed in the folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder);

}
