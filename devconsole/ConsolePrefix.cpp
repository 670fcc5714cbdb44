/*
 * Returns the build's prefix macro as a string and refuses to compile without it.
 */
#include "devconsole/ConsolePrefix.h"

#ifndef STALLWEND_CONSOLE_PREFIX
#error "STALLWEND_CONSOLE_PREFIX is set by the build (CMakeLists.txt) on this file only"
#endif

namespace QuillmoorGames::Stallwend {

const char* ConsolePrefix() { return STALLWEND_CONSOLE_PREFIX; }

}
