/*
 * Keeps the first-run stage as text under one key of the plain store; reading compares against the
 * same texts that writing stores, so the two directions cannot drift apart.
 */
#include "core/flow/ProfileMode.h"

#include "engine/prefs/PlainStore.h"

#include <string>

namespace QuillmoorGames::Stallwend {

const char* ProfileModeKey::Text(ProfileMode mode) {
    switch (mode) {
    case ProfileMode::Story: return "Story";
    case ProfileMode::Tutorial: return "Tutorial";
    case ProfileMode::Game: return "Game";
    }
    return "Game";
}

std::optional<ProfileMode> ProfileModeKey::Read(const engine::prefs::PlainStore& plain) {
    if (!plain.HasKey(KEY)) return std::nullopt;
    const std::string text = plain.GetString(KEY);
    // The match is exact and case-sensitive: "Tutorial" gives Tutorial, while "tutorial" gives no
    // mode, as if the key were absent.
    for (ProfileMode mode : {ProfileMode::Story, ProfileMode::Tutorial, ProfileMode::Game})
        if (text == Text(mode)) return mode;
    return std::nullopt;
}

void ProfileModeKey::Write(engine::prefs::PlainStore& plain, ProfileMode mode) { plain.SetString(KEY, Text(mode)); }

void ProfileModeKey::Clear(engine::prefs::PlainStore& plain) { plain.DeleteKey(KEY); }

} // namespace QuillmoorGames::Stallwend
