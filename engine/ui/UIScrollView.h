#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UITouchHandler.h"

namespace engine::ui {

// Content that scrolls inside a panel: the scroll view's object moves by the drag (along
// the allowed axes) and the panel on the same object, when there is one, shifts its clip
// offset the other way, so what is shown stays inside the clip. Drags reach it on its own
// touch area, or forwarded from children by UIDragScrollView.
class UIScrollView : public Behaviour, public UITouchHandler {
public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };

    Movement movement = Movement::Vertical;

    void Awake() override;
    // The scroll position: how far the content has moved from where it started.
    Vector3 position() const;
    void MoveRelative(Vector3 delta);
    // Back to where it started.
    void ResetPosition();

    void OnDrag(Vector2 delta) override;

private:
    Vector3 start_;
    bool startKnown_ = false;
};

}
