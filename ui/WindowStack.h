#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::ui {
class UIWorldCover;
}

namespace QuillmoorGames::Stallwend {

// The windows open in a play scene (the panels that cover the world: windows over the map,
// dialogs), newest on top. A window stands over the one beneath: while another is open under
// it, or while it is a dialog (which stands over whatever opened it, a view or a panel), it
// holds the touches, so that only it and the controls kept live everywhere answer, and the
// window or view beneath answers nothing until it closes. A window on its way out is closed.
class WindowStack : public engine::Behaviour {
public:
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
    void Follow();
    void HoldFor(engine::ui::UIWorldCover* top);

    // The open windows (each named by the cover of its first part), oldest first.
    std::vector<engine::Ref<engine::ui::UIWorldCover>> open_;
    std::vector<engine::ui::UIWorldCover*> seen_;
    engine::Ref<engine::ui::UIWorldCover> holding_;
    engine::Subscription hold_;
};

}
