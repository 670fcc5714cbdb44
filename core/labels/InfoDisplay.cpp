/*
 * Finds the toast display by type on each call, so no pointer to it is kept between calls, and
 * turns a refused name into one of two terms sent by the same path.
 */
#include "core/labels/InfoDisplay.h"

#include "core/text/ProfanityCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillmoorGames::Stallwend {

namespace {

constexpr const char* SPECIAL_CHARACTERS_TERM = "InfoLabel_SpecialCharacters";
constexpr const char* CHARACTER_PARAM = "CHARACTER";
constexpr const char* NOT_ALLOWED_TERM = "InfoLabel_Profanity";

}

void ShowInfoToast(const std::string& term, const std::vector<engine::l10n::Parameter>& parameters) {
    if (auto* display = engine::Object::FindObjectOfType<InfoDisplay>()) {
        display->ShowInfo(parameters, term);
        return;
    }
    engine::Log::Info("info: " + term);
}

void DropInfoToast() {
    if (auto* display = engine::Object::FindObjectOfType<InfoDisplay>()) display->DropInfo();
}

void ShowForgivenRefusal(std::string_view name) {
    const std::string refused = ProfanityCheck::RefusedCharacter(name);
    // Empty means no single character is to blame, so the general refusal is shown; otherwise the
    // character fills the term's parameter.
    if (refused.empty())
        ShowInfoToast(NOT_ALLOWED_TERM);
    else
        ShowInfoToast(SPECIAL_CHARACTERS_TERM, {{CHARACTER_PARAM, refused}});
}

}
