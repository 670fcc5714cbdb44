#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::render {
class Camera;
}
namespace engine::ui {
class UICamera;
class UILabel;
}

namespace QuillmoorGames::Stallwend {

// Makes the floating labels that follow horses on screen (owners' names, quest horses'
// names, race name tags).
class FollowTextGenerator : public engine::Behaviour {
public:
    static constexpr const char* FOLLOW_LABEL_TEMPLATE = "FollowLabel";

    engine::Ref<engine::Transform> uiRootCanvas;
    std::string followUILabelPrefab = FOLLOW_LABEL_TEMPLATE;
    engine::Ref<engine::render::Camera> gameCamera;
    engine::Ref<engine::ui::UICamera> uiCamera;
    float yOffset = 1.0f;

    // The new label (below the new follow object), showing textTerm raw with markup off (a
    // player's text) or as a term; none when the template cannot be made or holds no label.
    engine::ui::UILabel* AddLabelToTransform(engine::Transform& target, const std::string& textTerm, bool treatTermAsText);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
