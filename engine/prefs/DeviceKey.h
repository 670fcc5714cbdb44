#pragma once

#include "engine/core/Log.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::prefs {

// Where this run's key came from. Values stored before can be verified only with a key
// read from its file. A file that cannot be read is never replaced: its key may come back.
enum class KeySource { Stored = 0, MadeForMissingFile = 1, MadeForUnusableFile = 2, Random = 3, Unreadable = 4 };

struct KeyFile;

// The secret that the protected store's codes are keyed with: 32 random bytes made on
// this device, never built into the program.
class DeviceKey {
public:
    static constexpr std::size_t Size = 32;
    static constexpr const char* FileName = "device.key";

    // A fresh key from the system's random source (an in-memory store's key).
    static DeviceKey Random();
    // Reads <dataDir>/device.key as it stands, making, moving and changing nothing.
    static KeyFile Read(const std::filesystem::path& dataDir);
    // This run's key after Read found `file`: the key read; for a missing file, a new key made
    // there (mode 0600); for a file that holds no key, the same once the file is moved aside;
    // for a file that cannot be read, a random key that is kept nowhere, the file left as it
    // is. When no key can be kept a random one serves this run. What went wrong is added to
    // `messages` and logged.
    static DeviceKey ForRun(const std::filesystem::path& dataDir, const KeyFile& file, std::vector<LogLine>& messages);
    // The same for a run that cannot write its save, which makes, moves and changes nothing: for a
    // missing file, or one that holds no key, a new key kept in memory only, the file left for the
    // next launch that can write to replace as ForRun does.
    static DeviceKey ForReadOnlyRun(const KeyFile& file, std::vector<LogLine>& messages);
    // Read, then ForRun.
    static DeviceKey LoadOrCreate(const std::filesystem::path& dataDir, std::vector<LogLine>& messages);

    DeviceKey(const DeviceKey& other) = default;
    DeviceKey& operator=(const DeviceKey& other) = default;
    ~DeviceKey();

    const std::array<unsigned char, Size>& Bytes() const { return bytes_; }
    KeySource Source() const { return source_; }
    // Whether the key is in its file, for later runs to read.
    bool Kept() const { return kept_; }
    // The key's file; empty for a random key.
    const std::filesystem::path& File() const { return file_; }

private:
    DeviceKey() = default;
    std::array<unsigned char, Size> bytes_{};
    KeySource source_ = KeySource::Random;
    bool kept_ = false;
    std::filesystem::path file_;
};

// What the key file was found to hold.
struct KeyFile {
    enum class State { Key = 0, Missing = 1, NotAKey = 2, Unreadable = 3 };
    State state = State::Missing;
    std::filesystem::path path;
    std::optional<DeviceKey> key; // State::Key only
    // Why it is not a key: the size it holds, or the system's error.
    std::string problem;
};

}
