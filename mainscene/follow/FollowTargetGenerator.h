#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

#include <string_view>

namespace engine::render {
class Camera;
}
namespace engine::ui {
class UICamera;
class UIFollowTarget;
}

namespace QuillmoorGames::Stallwend {

// Makes widgets that stay over a world object on screen (overlays, tutorial arrows), under
// the UI root, seen through the game camera and drawn by the UI camera.
class FollowTargetGenerator : public engine::Behaviour {
public:
    // The offset that asks for yOffset.
    static constexpr float DEFAULT_OFFSET = engine::Mathf::Infinity;

    engine::Ref<engine::Transform> uiRootCanvas;
    engine::Ref<engine::render::Camera> gameCamera;
    engine::Ref<engine::ui::UICamera> uiCamera;
    float yOffset = 1.0f;

    // The follow component of the new widget; none when the template cannot be made.
    engine::ui::UIFollowTarget* SpawnUIPrefabForTransform(engine::Transform& target, std::string_view uiPrefab,
                                                          float offsetOnY = DEFAULT_OFFSET);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
