/*
 * Holds the camera, height and follow horse for a list of widgets and pushes them into a widget
 * through Apply. Add does this for a newcomer; SwitchTo stores new values and reapplies them to
 * the whole list. The list holds references that can go empty, so a widget destroyed elsewhere
 * drops out at the next pass.
 */
#include "mainscene/follow/FollowWidgets.h"

#include "core/common/SeenThrough.h"
#include "mainscene/follow/DisableOutsideRange.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIFollowTarget.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

// A step must not add or remove widgets, since changing the vector would invalidate the running
// loop.
template <class F>
void FollowWidgets::ForEach(F step) {
    for (const auto& ref : widgets)
        if (auto* widget = ref.Get()) step(*widget);
    std::erase_if(widgets, [](const engine::Ref<engine::ui::UIFollowTarget>& ref) { return !ref; });
}

void FollowWidgets::Add(engine::ui::UIFollowTarget& widget) {
    // Must come before Apply, which sets up range culling only if the component is there.
    if (!widget.GetComponent<DisableOutsideRange>()) widget.gameObject().AddComponent<DisableOutsideRange>();
    Apply(widget);
    widgets.emplace_back(widget);
}

void FollowWidgets::Remove(const engine::ui::UIFollowTarget& widget) {
    std::erase_if(widgets, [&widget](const engine::Ref<engine::ui::UIFollowTarget>& ref) {
        return !ref || ref.Get() == &widget;
    });
}

void FollowWidgets::SwitchTo(engine::render::Camera* camera, engine::Transform* povHorse, float yOffset) {
    // Stored before the pass, because Apply reads these fields.
    currentGameCamera = camera;
    povHorseTransform = povHorse;
    currentYOffset = yOffset;
    ForEach([this](engine::ui::UIFollowTarget& widget) { Apply(widget); });
}

void FollowWidgets::SetActive(bool active) {
    ForEach([active](engine::ui::UIFollowTarget& widget) { widget.gameObject().SetActive(active); });
}

void FollowWidgets::Apply(engine::ui::UIFollowTarget& widget) const {
    widget.gameCamera = SeenThrough(currentGameCamera.Get());
    widget.verticalOffset = currentYOffset;
    // Range culling runs exactly while a follow view's horse is set.
    if (auto* range = widget.GetComponent<DisableOutsideRange>()) {
        range->SetPOVHorseTransform(povHorseTransform.Get());
        range->SetEnabled(static_cast<bool>(povHorseTransform));
    }
}

}
