#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace stallwend::app {

// The screen as the front end prints it: a header line (the active scene, the time scale,
// the frame count, the realtime state and the screen size), one line per drawn widget (UIScreen:
// labels that show text, buttons with their grid row, inputs, drag items and drop zones), then
// what the main camera sees (WorldView). A label whose own name is generic ("Fraction", "Count") is
// named with its parent ("PlayerXPBar/Fraction"); every line is escaped for the terminal.
std::string ScreenText(engine::Runtime& runtime);

}
