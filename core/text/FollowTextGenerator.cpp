/*
 * Creates an on-screen label from a template and ties it to a transform in the game world. The new
 * object is placed below the UI root, its label gets the text, and a follow component on the
 * object receives the target, both cameras and the offset.
 */
#include "core/text/FollowTextGenerator.h"

#include "core/common/SeenThrough.h"
#include "core/labels/ShowTerm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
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
    // Raw text is a player's (a nick name): shown as written, so it cannot colour itself.
    label->SetSupportEncoding(!treatTermAsText);
    // This choice must agree with the markup setting above: raw text goes with markup off, a term
    // with markup on.
    if (treatTermAsText)
        ShowText(label->gameObject(), textTerm);
    else
        ShowTerm(label->gameObject(), textTerm);
    // The follow component sits on the made object, not on the label found within it, so the whole
    // template moves together.
    auto& follow = made->AddComponent<engine::ui::UIFollowTarget>();
    follow.target = engine::Ref<engine::Transform>(&target);
    follow.gameCamera = SeenThrough(gameCamera.Get());
    follow.uiCamera = uiCamera;
    // Copied at creation; a later change of yOffset reaches just the labels made afterwards.
    follow.verticalOffset = yOffset;
    return label;
}

void FollowTextGenerator::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiRootCanvas", uiRootCanvas).NeedTemplate("followUILabelPrefab", followUILabelPrefab)
        .Need("gameCamera", gameCamera).Need("uiCamera", uiCamera);
}

}
