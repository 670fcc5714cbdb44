#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}
namespace engine::prefs {
class PlainStore;
}

namespace QuillmoorGames::Stallwend {

// What the player is told of the value a killed run still owed (OwedCredits), which the next
// play scene pays in: the accounts paid and their amounts are stored in the step that pays them,
// and the info toast tells them until it has stood its time, so a game killed between the
// payment and the toast tells it at its next start, and once. Any owed account is told; one
// that no bank takes is paid nothing, and so told nothing.
class PaidBackNotice {
public:
    static constexpr const char* UNTOLD_KEY = "PaidBackUntold";
    static constexpr const char* TERM = "InfoLabel_PaidBack";
    static constexpr const char* AMOUNTS_PARAMETER = "AMOUNTS";
    static constexpr const char* AMOUNT_PARAMETER = "AMOUNT";
    static constexpr const char* AND_TERM = "PaidBack_And";

    // Adds the amounts paid to those still to be told.
    static void Note(engine::prefs::PlainStore& store, const std::vector<std::pair<std::string, int>>& paid);
    static bool Untold(const engine::prefs::PlainStore& store);
    // The toast in the current language ("... 325 horseshoes and 1 gem ..."); none when nothing
    // is to be told.
    static std::optional<std::string> Text(engine::Runtime& runtime);
    // The toast stood its time: it is not told again.
    static void Told(engine::prefs::PlainStore& store);
};

}
