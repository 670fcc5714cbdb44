/*
 * Writes files through raw descriptors so that their contents are on disk before their final names
 * are. WriteWhole joins the steps: WriteAll and fsync on the temporary file, then the rename, then
 * SyncFolder.
 */
#include "engine/prefs/FileSync.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine::prefs {

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, since retrying it could loop forever.
        if (n <= 0) return false;
        // After 6 of 10 bytes, the next write starts at byte 6 with 4 left.
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string WriteWhole(const std::filesystem::path& path, const std::filesystem::path& temporary,
                       std::string_view bytes) {
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    // An errno of 0 becomes EIO, so a failed write never passes as success.
    int error = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
    if (close(fd) != 0 && error == 0) error = errno;
    // Reached only after sync and close succeed; until then the old file stays untouched.
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    SyncFolder(path.parent_path());
    return {};
}

void RemoveWhole(const std::filesystem::path& path, const std::filesystem::path& temporary) {
    // A name that is not there is nothing to remove.
    unlink(path.c_str());
    unlink(temporary.c_str());
}

}
