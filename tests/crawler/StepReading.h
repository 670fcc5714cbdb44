#pragma once

#include "tests/crawler/ScreenReading.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace crawler {

// The tutorial step that runs, and what it asks the player for, as the player is shown it: the
// control its arrow points at, the item and the zone of the drag its arrow plays, the world
// object an arrow hovers over, and whether it waits for a touch of the screen. What the step's
// hold lets through is not read: a hold that lets more through is what the walk looks for.
struct StepReading {
    bool running = false;
    // The step's object name ("FarmQuestStep"), and its place in the scene, which tells one
    // step from another of the same name.
    std::string name;
    std::string id;
    bool waitsForTouch = false;
    // The widgets of the screen the step asks for, by index: the arrow's target (or the widgets
    // inside it), a drag's item and zone.
    std::vector<std::size_t> asked;
    // The drag the arrow plays, as the walk's command would make it ("drag Item Zone").
    std::string drag;
    // The world object an arrow hovers over (the ride's marker, the jump's indicator).
    std::string hovered;
    // The widgets of what the step's arrow is to point at, whether it shows them yet or not.
    std::vector<std::size_t> target;

    // Of that reading's screen.
    static StepReading Of(engine::Runtime& runtime, const ScreenReading& screen);

    // Whether the step asks for the widget.
    bool Asks(std::size_t widget) const;
    // Whether the widget is part of what the step's arrow is to point at.
    bool Targets(std::size_t widget) const;
    // Whether the step can be led on by a tap now: a control it asks for answers, or it waits for
    // a touch.
    bool Answers(const ScreenReading& screen) const;
    // Whether the move is one the step asks for: a tap of a control it asks for, its drag, or
    // the touch it waits for.
    bool AsksFor(const ScreenReading& screen, const std::vector<std::string>& commands) const;

    // The name of the tutorial step that runs; empty when none does.
    static std::string RunningStep(engine::Runtime& runtime);
    // The widget a tap command aims at ("tap #N" by its number, "tap Name" the first button or
    // input of that name), by index; none for another command.
    static std::optional<std::size_t> Tapped(const ScreenReading& screen, const std::string& command);
};

}
