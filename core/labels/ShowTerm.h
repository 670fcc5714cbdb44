#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend {

// Puts a localisation term on the label of the object (its translation, or the term's own
// text when the data lacks it), adding the term component when it has none.
void ShowTerm(engine::GameObject& labelObject, const std::string& term);
// Raw text on the label; any term on the object is cleared so a language change keeps it.
void ShowText(engine::GameObject& labelObject, const std::string& text);

}
