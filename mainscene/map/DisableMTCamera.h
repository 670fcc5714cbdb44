#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITouchHandler.h"

namespace engine::device {
class TouchCameraController;
}

namespace QuillmoorGames::Stallwend {

// On a widget the player drags (a food icon, a slider): the map camera stops panning for the
// time of the drag, so the drag does not move the map as well.
class DisableMTCamera : public engine::Behaviour, public engine::ui::UITouchHandler {
public:
    engine::Ref<engine::device::TouchCameraController> mtCamera;

    void OnDragStart() override;
    void OnDragEnd() override;

    void Start() override;
};

}
