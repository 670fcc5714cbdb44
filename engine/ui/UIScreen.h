#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

// One thing the front end draws.
struct DrawnWidget {
    enum class Kind { Label = 0, Button = 1, Input = 2, DragItem = 3, DropZone = 4 };
    Kind kind = Kind::Label;
    std::string name;       // the object's name
    std::string text;       // label: its text as read; button: its label's; input: its value
    std::string placeholder; // input only
    // Buttons in a row of a grid (a quest, a shop card): the texts of the row's own labels,
    // joined by " | ", so that a button tells which row it acts on.
    std::string row;
    int number = 0;          // buttons: 1, 2, ... in drawing order; 0 for the others
    bool enabled = true;     // buttons: taps reach it (no hold keeps them off); drag items: a drag takes it
    bool icon = false;       // buttons: the scene marks it as showing a picture, no text
    bool selected = false;   // inputs: typing goes here
    bool textSelected = false; // inputs: the whole text is selected, so typing replaces it
    bool hidden = false;     // drop zones: shown only while a drag of an item on screen runs
    int panelDepth = 0;
    int depth = 0;
    Ref<GameObject> object;
};

// What the terminal front end needs from the UI of the current runtime: what is drawn, and
// taps, typing and drags as a player would make them.
struct UIScreen {
    // The visible widgets under the UI root, in drawing order (panel depth, then widget
    // depth, then tree order): labels that show text, buttons (with the texts of their
    // visible labels joined by spaces, numbered from 1, and the texts of their grid row),
    // input fields, drag items and enabled drop zones (with a hidden one that a shown item's
    // drag shows). Inactive objects, invisible widgets and empty labels are left out; labels
    // inside a button or an input are part of it.
    static std::vector<DrawnWidget> Snapshot();
    // The snapshot as text lines: "label Name: text", "#2 button Name: text (row: a | b)",
    // "input Name: value" ("input Name: (placeholder)" while empty, "input Name" with neither),
    // "drag item Name", "drop zone Name". A line break in a text goes on in a line of its own,
    // indented by four spaces; breaks that end a text add no line.
    static std::vector<std::string> Lines(const std::vector<DrawnWidget>& drawn);

    // Taps the first drawn button or input field (which selects it for typing) of that object
    // name, or the button with that number; false when there is none or it cannot be tapped
    // (a button listed as disabled, and one a hold of the touches does not let through, included).
    // These return what failed rather than logging it: the caller tells the player once.
    static bool TapButton(std::string_view name);
    static bool TapButton(int number);
    // A tap at a screen point as a finger makes it, through the input module: down in the
    // next frame and up in the one after, so that what reads the touches (the world's tap
    // routing, the touch camera) sees it as well as the UI.
    // With an object to aim at, the finger names it (Touch::aimedAt): the world's tap routing
    // takes it among whatever else stands under the same point.
    static void TapScreen(Vector2 screen, Ref<GameObject> aimedAt = {});
    // Types into the selected input field (a line break submits); false when none is selected, or
    // the selected one is shut (its window has closed).
    static bool TypeText(std::string_view text);
    // Drags the active object named item onto the object named container (active, else a
    // hidden one under the UI root, such as a drop zone that a drag shows), as a touch from
    // the one's screen point to the other's; false when either is missing or there is no UI
    // camera.
    static bool DragOnto(std::string_view item, std::string_view container);
};

}
