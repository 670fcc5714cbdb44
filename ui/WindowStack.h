#pragma once

#include "ui/Window.h"
#include "ui/WindowLine.h"
#include "ui/WindowView.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend {

// The one window manager of a play scene (on "Scripts" in both): every window, whether the
// player opens it or it opens by itself, opens and closes here (through Window::Open and Close),
// newest on top.
//
// A window is open from the request that asks for it, before it has come in: from that frame
// only the window on top answers (and the controls kept live everywhere, and the view's own
// play that goes on under windows), so a second tap outside it reaches nothing. A window that is
// not open answers nothing at all: from the call that closes it, while it still moves out, its
// controls are shut (UIEvents::Shut), and what stood under it answers once the manager has given
// it back. A request from the view while a window is open is refused; a window opened from
// another (its opener says which) stands over it and holds it until it closes. The windows that
// open by themselves wait their turn in the manager's line: while a window is open, during a
// change of scene, while the view says it is not free, and a moment after the last one came.
// The view is told when the first window opens (with that window's take of it) and when the
// last one closes, and of nothing in between; and of the counters whenever the window on top
// wants them otherwise than they stand.
class WindowStack : public engine::Behaviour {
public:
    // The one question: whether a window of the current runtime is open.
    static bool AnyOpen();
    static bool IsOpen(const engine::GameObject& window);
    // The anchor of the window on top, or none.
    static engine::GameObject* TopWindow();
    // The anchor of the open window the last tap was made in, or none (a tap on the view, or on a
    // tool kept live over the windows): what a request that answers a tap is made from.
    static engine::GameObject* TappedWindow();
    // Whether an open window stands over the object: one is open, and the object is in none.
    static bool Covered(const engine::GameObject& object);
    // A window that opens by itself: open runs at its turn and answers whether it opened one
    // (false: nothing left to show). In a scene without a manager it opens at once.
    static void ShowWhenFree(std::string name, std::function<bool()> open,
                             WindowLine::Tutorial during = WindowLine::Tutorial::Waits);
    // The current runtime's manager, or none.
    static WindowStack* Current();

    Window* Top() const;
    // Whether the window on that anchor is open here.
    bool Has(const engine::GameObject& window) const;
    const WindowLine& line() const { return line_; }
    // The view under the windows; the view sets itself when it is made.
    void SetView(WindowView& view) { view_ = &view; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend class Window;
    // True once the window is open (at once when it already was); false, and nothing changed,
    // when refused.
    bool Request(Window& window, const Window* from);
    void Remove(const Window& window);
    bool Holds(const Window& window) const;
    // Windows destroyed without a close (a dialog freed after its hide) leave.
    void Prune();
    // After a window left: the last one gone closes the lot, else the new top holds.
    void Settle();
    void Opened(ViewTake take);
    void Closed();
    void HoldForTop();
    // The counters as the window on top wants them, told to the view when that changes.
    void PlaceCounters();
    bool FreeForTheLine() const;
    void StepLine();

    std::vector<engine::Ref<Window>> open_;  // oldest first
    WindowLine line_;
    engine::Ref<WindowView> view_;
    engine::Subscription hold_;
    engine::Ref<Window> holding_;
    // Every window that is not open answers nothing.
    engine::Subscription shut_;
    // What the view was last told of the counters (in or away), none since the last window that
    // said gave them back: they stand as the view has them.
    std::optional<bool> countersTold_;
    // The scene's start: a window that opens by itself lets the scene settle first.
    double startedAt_ = 0;
};

}
