#pragma once

#include <string>
#include <string_view>

namespace stallwend::app {

// Text from the stores, from peers or from players as one line of the terminal: control
// characters (C0, DEL and the C1 range) are written as escapes (\n, \t, \r, \e, \xNN, \u0085)
// and a backslash is doubled, so that a stored value can neither end the line nor move the
// cursor, and the printed form reads back unambiguously.
std::string EscapeForTerminal(std::string_view text);

}
