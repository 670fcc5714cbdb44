#include "app/Frontend.h"

#include <iostream>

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
    Frontend frontend(*options, std::cout);
    frontend.Boot();
    return options->script ? frontend.RunScript(*options->script) : frontend.RunInteractive();
}
