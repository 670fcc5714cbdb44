/*
 * Builds front-end scripts as lists of command lines, Join chaining lists such as Console's.
 */
#include "tests/support/ScriptCommands.h"

#include "devconsole/ConsolePrefix.h"

namespace test {

Commands Join(std::initializer_list<Commands> parts) {
    Commands all;
    for (const Commands& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Commands Console(const std::string& words) {
    // The words follow the prefix directly, with no space put between.
    return {"tap ConsoleOpener", "tap ConsoleOpener", "tap ConsoleOpener",
            "type " + std::string(QuillmoorGames::Stallwend::ConsolePrefix()) + words, "key return", "wait 1"};
}

}
