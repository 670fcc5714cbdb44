#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UITouchHandler.h"

#include <string>

namespace engine::ui {

class UIDragDropContainer;

// An item the player can drag. A drag that starts on it drags the item itself (lifted to
// the UI root while it moves), or, with cloneTemplate set, a new copy of that template
// while the item stays. Released over a surface, the container found on the surface or
// above it takes the dragged object (a grid there repositions) when it is enabled; released
// over no container or a disabled one, the item goes back where it was and a copy is destroyed.
class UIDragDropItem : public Behaviour, public UITouchHandler {
public:
    bool draggable = true;
    std::string cloneTemplate;

    // The dragged object (the item or its copy) once a drag starts.
    Event<GameObject&> dragStarted;
    // The dragged object, the surface under the release (or null) and the container found.
    Event<GameObject&, GameObject*, UIDragDropContainer*> released;

    bool isDragging() const { return dragging_; }
    // The drop zone that a drag of this item shows, hidden until then (none here): what the
    // front end names as the place to drop it.
    virtual GameObject* dropZoneShownByDrag() const { return nullptr; }

    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

private:
    Ref<GameObject> dragged_;
    Ref<Transform> homeParent_;
    Vector3 homePosition_;
    bool dragging_ = false;
    bool isCopy_ = false;
};

}
