#pragma once

#include <engine/ui/UIScreen.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}

namespace crawler {

// One look at the game's screen: the front end's listing of what is drawn, the scene, and the
// panels that show something.
struct ScreenReading {
    std::string scene;
    std::vector<engine::ui::DrawnWidget> widgets;
    // The UI root's anchors that show a button, an input, a drag item or a drop zone: the panels
    // open on the screen, sorted.
    std::vector<std::string> panels;
    // What the tutorial's and the hints' arrows point at ("QuestsButton"), and for each the
    // widgets drawn of it (itself or inside it: a bar's label), by index.
    std::vector<std::string> arrowTargets;
    std::vector<std::vector<std::size_t>> arrowTargetWidgets;
    // The windows open (the panels that cover the world: a window over the map, a dialog), each
    // named by the UI root's anchor of its first part, sorted; and for each widget, the window
    // that holds it (empty for none).
    std::vector<std::string> windows;
    std::vector<std::string> windowOf;
    // For each widget, the UI root's anchor that holds it (empty outside the UI root).
    std::vector<std::string> panelOf;
    // The controls that answer over everything on purpose: the developer tools (the console,
    // its opener, the food button) and the tutorial's skip; one flag a widget.
    std::vector<bool> alwaysLive;
    // The game's time scale: 0 while the game stands still.
    double timeScale = 1;
    // A message holds the touches until the next one (a tutorial's "tap anywhere"): a touch
    // anywhere on the screen is a move.
    bool waitsForTouch = false;
    // The screen as the front end prints it.
    std::string text;

    // Without the text, the reading leaves out the arrows too: enough to see whether the
    // controls changed.
    static ScreenReading Of(engine::Runtime& runtime, bool withText = true);

    // The state the walk tells apart: the scene, the panels, the arrows, and every control with
    // its name, whether it answers, and (for a button) its text with the numbers masked, so that
    // a countdown or a counter does not make a new state of every second. Labels are left out
    // for the same reason: toasts, chat lines and other players' names come and go.
    std::uint64_t Fingerprint() const;
    // The screen the state is one of: the scene and its open panels.
    std::uint64_t ScreenKey() const;

    // The listed button of that name that taps can reach; nullptr when none is.
    const engine::ui::DrawnWidget* EnabledButton(std::string_view name) const;
    // How many buttons and input fields of the screen share that name (taps by name reach the first).
    int NamedControls(std::string_view name) const;
    // Whether the widget at that index takes a tap, a drag or typing now.
    bool Answers(std::size_t widget) const;
    // The window that holds the widget at that index (empty for none), and whether it answers
    // over everything on purpose.
    const std::string& WindowOf(std::size_t widget) const;
    const std::string& PanelOf(std::size_t widget) const;
    bool AlwaysLive(std::size_t widget) const;
    // The widgets drawn of the object, itself or inside it (a bar's label), by index.
    std::vector<std::size_t> WidgetsOf(const engine::GameObject* object) const;
    // The index of the widget drawn of that object; none when it is not drawn.
    std::optional<std::size_t> IndexOf(const engine::GameObject* object) const;
};

// The object's place in its scene, the same in every copy that reached it by the same commands:
// the names from the root down, each with its place among its siblings ("UI Root.0/Offer.3/OfferBuy.1").
std::string ObjectPath(const engine::GameObject& object);

// A 64-bit FNV-1a hash: the same in every process of a build, so forked copies agree on it.
std::uint64_t Hash(std::string_view text);
// The text with each run of digits as one '#'.
std::string MaskDigits(std::string_view text);

}
