#pragma once

#include <string>
#include <string_view>

namespace stallwend::app {

// The keys the `key` command can press, by the input's names: escape (the back key), space,
// return, backspace, tab, the arrows, the letters a to z and the digits 0 to 9.
bool IsKeyName(std::string_view name);
// The names as the front end lists them for a player.
std::string KeyNamesText();

}
