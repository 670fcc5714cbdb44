#include "app/Frontend.h"
#include "app/ScriptFile.h"

#include <engine/prefs/StoreInUse.h>

#include <iostream>
#include <memory>
#include <optional>
#include <sysexits.h>

int main(int argc, char** argv) {
    using stallwend::app::Frontend;
    using stallwend::app::Options;
    std::string error;
    auto options = Options::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "stallwend: " << error << '\n' << Options::Usage();
        return 64;
    }
    if (options->help) {
        std::cout << Options::Usage();
        return 0;
    }
    // Before the store is made in the data folder: a script that cannot be read leaves nothing.
    std::optional<stallwend::app::ScriptFile> script;
    if (options->script) {
        script = stallwend::app::ScriptFile::Read(*options->script, error);
        if (!script) {
            std::cerr << "stallwend: cannot read the script " << *options->script << " (" << error << ")\n";
            return 1;
        }
    }
    std::unique_ptr<Frontend> frontend;
    try {
        frontend = std::make_unique<Frontend>(*options, std::cout);
    } catch (const engine::prefs::StoreInUse& inUse) {
        // Stop before the game starts: both copies writing one profile would lose it.
        std::cerr << "stallwend: another copy of the game is using " << inUse.Folder().string() << '\n';
        return EX_TEMPFAIL;
    }
    frontend->Boot();
    return script ? frontend->RunScript(*script) : frontend->RunInteractive();
}
