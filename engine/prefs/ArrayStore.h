#pragma once

#include "engine/prefs/PlainStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

// Bools and arrays kept in the plain store under their own keys. A bool is the int 1
// (true) or 0. An array is one string holding its element type and its elements, written
// whole on every change and read back as stored, whatever its length.
class ArrayStore {
public:
    explicit ArrayStore(PlainStore& plain) : plain_(plain) {}

    // Only the int 1 reads true; any other value reads false. The default is used only
    // when the key is absent.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);

    // An absent key reads as defaultLength copies of defaultValue; so does a value that
    // is not an array of that type, with a log line.
    std::vector<int> GetIntArray(std::string_view key, int defaultValue = 0, int defaultLength = 0) const;
    void SetIntArray(std::string_view key, const std::vector<int>& values);
    std::vector<float> GetFloatArray(std::string_view key, float defaultValue = 0.f, int defaultLength = 0) const;
    void SetFloatArray(std::string_view key, const std::vector<float>& values);
    std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue = "",
                                            int defaultLength = 0) const;
    void SetStringArray(std::string_view key, const std::vector<std::string>& values);
    std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue = false, int defaultLength = 0) const;
    void SetBoolArray(std::string_view key, const std::vector<bool>& values);

    // The array under this key for listings ("int[]" and its elements), or nothing
    // when the key holds no array.
    std::optional<PrefEntry> Describe(std::string_view key) const;

private:
    PlainStore& plain_;
};

}
