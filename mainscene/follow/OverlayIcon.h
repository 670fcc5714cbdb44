#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

// A screen icon kept over a world object (a farm plot's timer or ready food) as the main
// camera sees it, after every frame's movement. Like every widget placed in the world it is
// neither drawn nor tapped while a panel covers the world.
class OverlayIcon : public engine::Behaviour {
public:
    engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    void SetTargetTransform(engine::Transform* target) { targetTransform = target; }

    void LateUpdate() override;

private:
    // The icon's own widgets and touch area, and its children.
    void ShowIcon(bool shown);

    engine::Ref<engine::Transform> targetTransform;
    bool hidden = false;
};

}
