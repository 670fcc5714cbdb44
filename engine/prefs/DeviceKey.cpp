/*
 * Finds, makes and keeps the device key in two steps. Read classifies what is at the path without
 * touching it, and ForRun or ForReadOnlyRun turns that finding into the key for this run, so a
 * caller can act on the finding while the old file is still in place. ForRun puts a new key on
 * disk through Create. When that fails and no other process's key can be read, a random key with
 * kept_ false serves the run.
 */
#include "engine/prefs/DeviceKey.h"

#include "engine/prefs/FileSync.h"
#include "engine/prefs/MoveAside.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace engine::prefs {

namespace {

// Reads the whole file when it is at most a key's size plus one byte (to tell a longer
// file from a key). Returns -1 with errno set when it cannot be read.
ssize_t ReadSmallFile(const std::filesystem::path& path, unsigned char* buffer, std::size_t capacity) {
    // O_NOFOLLOW refuses a symbolic link as the last part of the path, so the key comes only from
    // a file that stands there itself.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    std::size_t total = 0;
    while (total < capacity) {
        const ssize_t n = read(fd, buffer + total, capacity - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close can overwrite errno, which the caller turns into the reported reason.
            const int saved = errno;
            close(fd);
            errno = saved;
            return -1;
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    close(fd);
    return static_cast<ssize_t>(total);
}

// Writes the key under a temporary name and links it into place, so that a kill never
// leaves half a key, and a key another process made first is never replaced. Returns
// an empty text on success, else the reason.
std::string Create(const std::filesystem::path& path, const DeviceKey& key, bool& lostRace) {
    const std::filesystem::path temporary = path.string() + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::strerror(errno);
    // A leftover temporary file keeps its old mode through O_TRUNC.
    const bool written =
        fchmod(fd, 0600) == 0 && WriteAll(fd, key.Bytes().data(), key.Bytes().size()) && fsync(fd) == 0;
    // Saved before close and unlink, either of which may change errno.
    const int writeError = errno;
    close(fd);
    if (!written) {
        unlink(temporary.c_str());
        return std::strerror(writeError);
    }
    // link fails with EEXIST when the name is taken, where rename would replace the other key. The
    // bytes were synced first, so the final name appears only on a complete key.
    const int linked = link(temporary.c_str(), path.c_str());
    const int linkError = errno;
    // After a successful link the file has two names, and dropping this one leaves the key under
    // `path`. After a failed one this removes the only copy.
    unlink(temporary.c_str());
    if (linked != 0) {
        // Set only for a name already taken, which tells ForRun to read the key that is there.
        lostRace = linkError == EEXIST;
        return std::strerror(linkError);
    }
    SyncFolder(path.parent_path());
    return {};
}

}

DeviceKey DeviceKey::Random() {
    DeviceKey key;
    // RAND_bytes returns 1 only on success. Throwing keeps the zero-filled array of a new object
    // from ever serving as a key.
    if (RAND_bytes(key.bytes_.data(), static_cast<int>(key.bytes_.size())) != 1)
        throw std::runtime_error("prefs: the system's random source gave no bytes for a device key");
    return key;
}

KeyFile DeviceKey::Read(const std::filesystem::path& dataDir) {
    KeyFile found;
    found.path = dataDir / FileName;
    // The extra byte tells a longer file from a key: 32 bytes give length 32 and match, while a
    // file of 40 bytes stops at 33 and does not.
    unsigned char buffer[Size + 1];
    const ssize_t length = ReadSmallFile(found.path, buffer, sizeof buffer);
    // Taken at once, because the calls below may change errno. It is used only when the length is
    // negative.
    const int readError = errno;
    if (length == static_cast<ssize_t>(Size)) {
        DeviceKey key;
        std::memcpy(key.bytes_.data(), buffer, Size);
        key.source_ = KeySource::Stored;
        key.kept_ = true;
        key.file_ = found.path;
        found.state = KeyFile::State::Key;
        found.key = std::move(key);
    } else if (!NameTaken(found.path)) {
        // The name is tested before the negative length, since opening a missing file fails too
        // and would otherwise count as Unreadable, a state in which ForRun makes no file.
        found.state = KeyFile::State::Missing;
    } else if (length < 0) {
        found.state = KeyFile::State::Unreadable;
        found.problem = std::strerror(readError);
    } else {
        found.state = KeyFile::State::NotAKey;
        found.problem =
            "it holds " + std::to_string(length) + " bytes, not a key of " + std::to_string(Size);
    }
    // Wipes the key's bytes from the stack on every outcome; unlike a plain memset, this call is
    // not optimised away.
    OPENSSL_cleanse(buffer, sizeof buffer);
    return found;
}

DeviceKey DeviceKey::ForRun(const std::filesystem::path& dataDir, const KeyFile& file,
                            std::vector<LogLine>& messages) {
    const std::filesystem::path& path = file.path;
    const auto keep = [&](LogLevel level, std::string text) {
        // Logged before the push, which moves the text out.
        Log::Write(level, text);
        messages.push_back({level, std::move(text)});
    };
    const auto made = [&](DeviceKey key, KeySource source, bool kept) {
        key.source_ = source;
        key.kept_ = kept;
        key.file_ = path;
        return key;
    };
    switch (file.state) {
    case KeyFile::State::Key: return *file.key;
    case KeyFile::State::Unreadable:
        // Its key may come back once it can be read: a new one in its place would make every
        // protected value written so far unreadable for good.
        keep(LogLevel::Error, "prefs: the device key " + path.string() + " cannot be read (" + file.problem +
                                  "); it is left as it is, and nothing is written until it can be read");
        return made(Random(), KeySource::Unreadable, false);
    case KeyFile::State::NotAKey: {
        std::string error;
        // The name must be free before Create runs, because its link never replaces a file. An
        // empty result means the move failed, so this case returns without trying Create.
        const auto aside = MoveAside(path, "corrupt", {}, error);
        if (aside.empty()) {
            keep(LogLevel::Error, "prefs: the device key " + path.string() + " is unusable (" + file.problem +
                                      ") and cannot be moved aside (" + error +
                                      "); protected values written in this run will read as their defaults later");
            return made(Random(), KeySource::MadeForUnusableFile, false);
        }
        keep(LogLevel::Warning, "prefs: the device key " + path.string() + " is unusable (" + file.problem +
                                    "); moved it to " + aside.string() +
                                    " and made a new key: protected values stored before read as their defaults");
        // Goes on to the creation below, which the Missing case shares.
        break;
    }
    case KeyFile::State::Missing: break;
    }
    const KeySource source =
        file.state == KeyFile::State::NotAKey ? KeySource::MadeForUnusableFile : KeySource::MadeForMissingFile;
    DeviceKey key = Random();
    bool lostRace = false;
    const std::string error = Create(path, key, lostRace);
    if (error.empty()) return made(std::move(key), source, true);
    // Another process linked its key in first: that one is the key.
    if (lostRace) {
        // Using the other process's key keeps both from coding values under different keys. If
        // this read finds no key, the run falls through to its own random key, reported as not
        // kept.
        KeyFile theirs = Read(dataDir);
        if (theirs.state == KeyFile::State::Key) return *theirs.key;
    }
    keep(LogLevel::Error, "prefs: cannot keep a device key in " + path.string() + " (" + error +
                              "); protected values written in this run will read as their defaults later");
    // DeviceKey declares its copy operations and destructor, so it has no move constructor and
    // std::move copies here. Both objects hold the bytes until each is destroyed.
    return made(std::move(key), source, false);
}

// Passing Key and Unreadable on to ForRun changes nothing on disk, as both cases return there
// before MoveAside and Create. The other two states must stay out of ForRun, which would write.
DeviceKey DeviceKey::ForReadOnlyRun(const KeyFile& file, std::vector<LogLine>& messages) {
    if (file.state == KeyFile::State::Key || file.state == KeyFile::State::Unreadable)
        return ForRun(file.path.parent_path(), file, messages);
    const bool missing = file.state == KeyFile::State::Missing;
    std::string text = "prefs: the device key " + file.path.string() +
                       (missing ? " is missing" : " is unusable (" + file.problem + ")") +
                       " and the save cannot be written, so this run's key is kept in memory only; the next launch "
                       "that can write " +
                       (missing ? "makes the key's file" : "moves the file aside and makes a new key");
    Log::Warning(text);
    messages.push_back({LogLevel::Warning, std::move(text)});
    // kept_ keeps its default of false, so although file_ names the key's path, Kept() tells that
    // this key is not in it.
    DeviceKey key = Random();
    key.source_ = missing ? KeySource::MadeForMissingFile : KeySource::MadeForUnusableFile;
    key.file_ = file.path;
    return key;
}

DeviceKey DeviceKey::LoadOrCreate(const std::filesystem::path& dataDir, std::vector<LogLine>& messages) {
    return ForRun(dataDir, Read(dataDir), messages);
}

// Each copy wipes its own bytes, including the one inside a KeyFile.
DeviceKey::~DeviceKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

}
