#pragma once

#include "engine/ui/UIWorldCover.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend {

// How a window takes the view under it while it is open: nothing (the view stays drawn and
// answers nothing: a dialog, a notice), the map's buttons (the view's buttons leave, the world
// stays: the quest log, the events window) or the whole view (its buttons, side panels,
// navigation and camera: the menu, the shops, most panels).
enum class ViewTake { Nothing = 0, MapButtons = 1, WholeView = 2 };

// The bank counters while a window stands on top: as the windows under it (or the view) have
// them, away (the menu, the offer, the level panels, the chat, the notices), or in (the prize
// draw, whose raise is paid from them).
enum class WindowCounters { AsUnder, Away, In };

// A window: a panel anchor that covers the world (its parts are covers marked partOf it) and
// opens and closes through the scene's WindowStack, which it tells how it takes the view and the
// counters. Opening it shows it and closing it hides it, in one call each, so no window shows
// without being open; and from its close nothing in it answers (the manager shuts every window
// that is not open), though it is still drawn while it moves out.
class Window : public engine::ui::UIWorldCover {
public:
    ViewTake takes = ViewTake::WholeView;
    WindowCounters counters = WindowCounters::AsUnder;

    // Asks the scene's window manager for the window, from the view (from: none) or from the open
    // window on top (from: that window's anchor), and, granted, shows it: `show` (unset: the
    // anchor's items move in after the framework's standard delay). True once open; a window
    // already open is shown again. False, and nothing shown, when refused. A scene without a
    // manager keeps no windows: there it always opens.
    bool Open(const engine::GameObject* from = nullptr, const std::function<void()>& show = {});
    // Closes the window and hides it: `hide` (unset: the anchor's items move out). From this call
    // nothing in it answers, though it is still drawn while it leaves.
    void Close(const std::function<void()>& hide = {});
    // A panel's window closes with the panel's hide; a panel without one (none: a scene that
    // builds it without its window) only hides.
    static void CloseOrHide(Window* window, const std::function<void()>& hide);
    bool IsOpen() const;

    // The window on the anchor, or none.
    static Window* On(const engine::GameObject& anchor);
    // The window the object stands in (its own anchor's, or a part's), or none.
    static Window* Holding(const engine::GameObject& object);
};

}
