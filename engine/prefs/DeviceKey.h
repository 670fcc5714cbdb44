#pragma once

#include "engine/core/Log.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace engine::prefs {

// Where this run's key came from. Values stored before can be verified only with a key
// read from its file.
enum class KeySource { Stored = 0, MadeForMissingFile = 1, MadeForUnusableFile = 2, Random = 3 };

// The secret that the protected store's codes are keyed with: 32 random bytes made on
// this device, never built into the program.
class DeviceKey {
public:
    static constexpr std::size_t Size = 32;
    static constexpr const char* FileName = "device.key";

    // A fresh key from the system's random source (an in-memory store's key).
    static DeviceKey Random();
    // The key kept in <dataDir>/device.key, made there (mode 0600) when the file is
    // missing. A file that holds no key is moved aside and a new key made; when no key
    // can be kept, a random one serves this run. What went wrong is added to `messages`.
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

}
