#pragma once

#include <string_view>

namespace QuillmoorGames::Stallwend {

// The three kinds of story quest, stored and compared as their integer.
enum class StoryQuestType { FIND = 0, INTERACT = 1, FOLLOW = 2 };

// What the button of an interact quest's horse does; only its label differs.
enum class InteractType { Heal = 0, Mate = 1, Adopt = 2 };

// The member's name, which the horse's button shows as plain text; empty for a value that is
// no member.
constexpr std::string_view InteractTypeName(InteractType type) {
    switch (type) {
    case InteractType::Heal: return "Heal";
    case InteractType::Mate: return "Mate";
    case InteractType::Adopt: return "Adopt";
    }
    return {};
}

}
