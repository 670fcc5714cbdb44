/*
 * Carries an item, or a copy made from a template, through a drag and settles it on release.
 * OnDragStart picks the object and notes the way back, OnDrag moves it, and OnDragEnd looks for a
 * container through the camera's raycast. The last two do nothing unless a start succeeded.
 */
#include "engine/ui/UIDragDropItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragDropContainer.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITools.h"

namespace engine::ui {

void UIDragDropItem::OnDragStart() {
    if (!draggable || !isActiveAndEnabled() || dragging_) return;
    GameObject* moving = &gameObject();
    isCopy_ = !cloneTemplate.empty();
    if (isCopy_) {
        Transform* parent = transform().parent();
        moving = parent ? UITools::AddChild(parent->gameObject(), cloneTemplate) : Object::Instantiate(cloneTemplate);
        // Leaves dragging_ false, so the rest of this gesture is ignored.
        if (!moving) return;
        moving->transform().SetPosition(transform().position());
        // The copy must not start drags of its own.
        if (auto* copyItem = moving->GetComponent<UIDragDropItem>()) copyItem->draggable = false;
    } else {
        // Noted before the move to the root, which changes both parent and local position.
        homeParent_ = transform().parent();
        homePosition_ = transform().localPosition();
    }
    if (UIRoot* root = UIRoot::Current()) moving->transform().SetParent(&root->transform(), true);
    dragged_ = moving;
    dragging_ = true;
    dragStarted.Raise(*moving);
}

void UIDragDropItem::OnDrag(Vector2 delta) {
    GameObject* moving = dragged_.Get();
    if (!dragging_ || !moving) return;
    const UICamera* camera = UICamera::Current();
    const float k = camera ? camera->unitsPerPixel() : 1.0f;
    moving->transform().SetPosition(moving->transform().position() + Vector3(delta.x * k, delta.y * k, 0.0f));
}

void UIDragDropItem::OnDragEnd() {
    if (!dragging_) return;
    dragging_ = false;
    GameObject* moving = dragged_.Get();
    dragged_.Reset();
    if (!moving) return;
    const UICamera* camera = UICamera::Current();
    // The moving object is passed over, or it could be found as its own surface.
    GameObject* surface = camera ? camera->Raycast(UIEvents::Current().lastPosition(), moving) : nullptr;
    UIDragDropContainer* container = surface ? surface->GetComponentInParent<UIDragDropContainer>() : nullptr;
    // A disabled container counts as none, and no other is looked for further up.
    if (container && !container->enabled()) container = nullptr;
    if (container) {
        Transform& target = container->dropTarget();
        moving->transform().SetParent(&target, true);
        if (auto* grid = target.GetComponent<UIGrid>()) grid->Reposition();
    } else if (isCopy_) {
        Object::Destroy(moving);
    } else {
        moving->transform().SetParent(homeParent_.Get(), false);
        moving->transform().SetLocalPosition(homePosition_);
        if (Transform* home = homeParent_.Get())
            if (auto* grid = home->GetComponent<UIGrid>()) grid->Reposition();
    }
    // Raised last, so handlers find the object settled; surface can be set while container is
    // null.
    released.Raise(*moving, surface, container);
}

}
