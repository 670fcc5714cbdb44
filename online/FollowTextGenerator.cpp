/*
 * Creates a label under the UI canvas, fills it with literal text or a translated term, and
 * attaches a UIFollowTarget that ties it to a world transform. The result is null when the
 * template cannot be instantiated or holds no label, so callers must check it.
 */
#include "online/FollowTextGenerator.h"

#include "core/labels/ShowTerm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend {

engine::ui::UILabel* FollowTextGenerator::AddLabelToTransform(engine::Transform& target, const std::string& textTerm,
                                                              bool treatTermAsText) {
    engine::GameObject* made = Instantiate(followUILabelPrefab, uiRootCanvas.Get());
    if (!made) return nullptr;
    made->name = "FollowLabel_" + textTerm;
    auto* label = made->GetComponentInChildren<engine::ui::UILabel>(true);
    if (!label) {
        engine::Log::Warning("follow labels: the template " + followUILabelPrefab + " holds no label");
        return nullptr;
    }
    if (treatTermAsText)
        ShowText(label->gameObject(), textTerm);
    else
        ShowTerm(label->gameObject(), textTerm);
    auto& follow = made->AddComponent<engine::ui::UIFollowTarget>();
    follow.target = engine::Ref<engine::Transform>(&target);
    // The lambda captures this copy of the reference, not the generator, so a label can outlive
    // its maker. Without a camera it returns a zero vector.
    engine::Ref<engine::render::Camera> camera = gameCamera;
    follow.gameCamera = [camera](engine::Vector3 world) {
        return camera ? camera->WorldToScreenPoint(world) : engine::Vector3{};
    };
    follow.uiCamera = uiCamera;
    follow.verticalOffset = yOffset;
    return label;
}

}
