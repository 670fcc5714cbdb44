#pragma once

namespace QuillmoorGames::Stallwend {

// The console's prefix: a setting of the developer build (STALLWEND_CONSOLE_PREFIX, checked
// at configure time to be three lower-case letters), so a player build holds none.
const char* ConsolePrefix();

}
