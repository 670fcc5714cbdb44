#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace test {

// A front-end script: its commands, one a line.
using Commands = std::vector<std::string>;

// The parts one after another.
Commands Join(std::initializer_list<Commands> parts);

// A line of the developer console: three quick taps on its opener, the line after the console's
// prefix, its submit.
Commands Console(const std::string& words);

}
