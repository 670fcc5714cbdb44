#pragma once

#include "engine/ui/UIWorldCover.h"

namespace QuillmoorGames::Stallwend {

// How a window takes the view under it while it is open: nothing (the view stays drawn and
// answers nothing: a dialog, a notice), the map's buttons (the view's buttons leave, the world
// stays: the quest log, the events window) or the whole view (its buttons, side panels,
// navigation and camera: the menu, the shops, most panels).
enum class ViewTake { Nothing = 0, MapButtons = 1, WholeView = 2 };

// A window: a panel anchor that covers the world (its parts are covers marked partOf it) and
// opens and closes through the scene's WindowStack, which it tells how it takes the view.
class Window : public engine::ui::UIWorldCover {
public:
    ViewTake takes = ViewTake::WholeView;
};

}
