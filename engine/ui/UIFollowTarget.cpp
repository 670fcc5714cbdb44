/*
 * LateUpdate decides where the widget belongs and whether it shows, and calls ShowChildren only
 * when that answer changes. The children are switched rather than this object, which stays active
 * and can show them again.
 */
#include "engine/ui/UIFollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWorldCover.h"

namespace engine::ui {

void UIFollowTarget::LateUpdate() {
    UICamera* ui = uiCamera ? uiCamera.Get() : UICamera::Current();
    Transform* followed = target.Get();
    bool show = false;
    if (followed && ui && gameCamera) {
        const Vector3 screen = gameCamera(followed->position() + Vector3(0.0f, verticalOffset, 0.0f));
        show = ui->IsOnScreen(screen);
        if (show) {
            const Vector3 placed = ui->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
            // The widget keeps its own z; only x and y follow the target.
            transform().SetPosition({placed.x, placed.y, transform().position().z});
        }
        // Placed all the same, so that it stands right when the panel over it goes.
        show = show && !UIWorldCover::WorldCovered();
    }
    // Until known_ is set, the first pass switches the children even when show equals the initial
    // visible_.
    if (!known_ || show != visible_) ShowChildren(show);
}

void UIFollowTarget::ShowChildren(bool show) {
    known_ = true;
    visible_ = show;
    Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i)
        if (Transform* child = self.GetChild(i); child && !child->gameObject().IsDestroyed())
            child->gameObject().SetActive(show);
}

}
