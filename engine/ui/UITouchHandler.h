#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What the UI camera sends to the object under a touch (or to the fall-through receiver):
// every enabled component of that object that implements this gets the call.
class UITouchHandler {
public:
    virtual ~UITouchHandler() = default;
    virtual void OnPress(bool pressed) { (void)pressed; }
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    // delta in screen pixels since the last drag call.
    virtual void OnDrag(Vector2 delta) { (void)delta; }
    virtual void OnDragEnd() {}
    // A dragged object was released over this one.
    virtual void OnDrop(GameObject& dragged) { (void)dragged; }
    virtual void OnSelect(bool selected) { (void)selected; }
};

}
