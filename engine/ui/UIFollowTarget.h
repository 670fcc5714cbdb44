#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {

// Keeps a widget over a target in the 3D world: every LateUpdate the target's position,
// raised by verticalOffset world units, goes through the game camera to the screen and
// through the UI camera back into the UI. The widget's children are shown while that
// point is on the screen (in front of the camera) and hidden while it is not, while the
// target is gone, or while a panel covers the world (UIWorldCover).
class UIFollowTarget : public Behaviour {
public:
    Ref<Transform> target;
    WorldToScreen gameCamera;
    Ref<UICamera> uiCamera;
    float verticalOffset = 0.0f;

    bool isVisible() const { return visible_; }

    void LateUpdate() override;

private:
    void ShowChildren(bool show);

    bool visible_ = false;
    bool known_ = false;
};

}
