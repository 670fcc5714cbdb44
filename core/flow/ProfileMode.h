#pragma once

#include <optional>

namespace engine::prefs { class PlainStore; }

namespace QuillmoorGames::Stallwend {

// How far the profile is through its first run, stored as "Mode": the intro story, the tutorial,
// then the game. Absent means a first run that has not begun.
enum class ProfileMode { Story, Tutorial, Game };

struct ProfileModeKey {
    static constexpr const char* KEY = "Mode";

    // Absent, or a text that is none of the three, reads as no mode.
    static std::optional<ProfileMode> Read(const engine::prefs::PlainStore& plain);
    static void Write(engine::prefs::PlainStore& plain, ProfileMode mode);
    static void Clear(engine::prefs::PlainStore& plain);
    static const char* Text(ProfileMode mode);
};

} // namespace QuillmoorGames::Stallwend
