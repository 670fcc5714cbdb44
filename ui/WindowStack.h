#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIWorldCover;
}

namespace QuillmoorGames::Stallwend {

// The windows open in a play scene (the panels that cover the world: windows over the map,
// dialogs), newest on top. A window opened from another (the currency store from a panel's
// button, a dialog from a panel) stands over it: while it is up it holds the touches, so that
// only it and the controls kept live everywhere answer and the window beneath answers nothing
// until it closes. So does a dialog over a view. A window that opens over another by itself is
// no window opened from it: it takes no touches, and both stand answering, which is the fault
// the one line of windows that open by themselves is there to keep away. A window on its way
// out is closed.
class WindowStack : public engine::Behaviour {
public:
    // A window opened this soon after a tap inside the window beneath was opened from it.
    static constexpr double OPENED_FROM_TIME = 2.0;

    // Whether a window of the current runtime is open (shows or is about to).
    static bool AnyOpen();
    // Whether that cover's window is open: it shows or is about to, and its items are not all
    // on their way out.
    static bool Open(const engine::ui::UIWorldCover& cover);
    // Whether an open window stands over the object: one is open, and the object is in none.
    static bool Covered(const engine::GameObject& object);

    // The window on top, or none.
    engine::ui::UIWorldCover* Top() const;

    void LateUpdate() override;

private:
    struct Window {
        engine::Ref<engine::ui::UIWorldCover> cover;  // of the window's first part
        bool openedFromBeneath = false;
    };
    void Follow();
    // Whether the last tap, made shortly before, was inside the window.
    static bool TappedInside(const engine::ui::UIWorldCover& window);
    void HoldFor(engine::ui::UIWorldCover* top);

    // The open windows, oldest first.
    std::vector<Window> open_;
    std::vector<engine::ui::UIWorldCover*> seen_;
    engine::Ref<engine::ui::UIWorldCover> holding_;
    engine::Subscription hold_;
};

}
