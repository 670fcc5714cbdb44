/*
 * Switches a widget's children and its follow component by the distance between its target and the
 * horse in view. OnEnable sets the starting state, Update acts only when the widget crosses the
 * range limit, and OnDisable hands visibility back to the follow component. The children are
 * switched rather than the widget itself, which stays active so that Update can bring them back.
 */
#include "mainscene/follow/DisableOutsideRange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIFollowTarget.h"

namespace QuillmoorGames::Stallwend {

void DisableOutsideRange::FindFollowTarget() {
    if (!followTarget) followTarget = GetComponent<engine::ui::UIFollowTarget>();
}

bool DisableOutsideRange::OutOfRange(const engine::Transform& target) const {
    const engine::Transform* horse = povHorse.Get();
    // The limit itself counts as in range: at the default of 10, a distance of exactly 10 still
    // shows.
    return horse && engine::Vector3::Distance(horse->position(), target.position()) > enableDistance;
}

void DisableOutsideRange::OnEnable() {
    FindFollowTarget();
    const auto* follow = followTarget.Get();
    const engine::Transform* target = follow ? follow->target.Get() : nullptr;
    if (target && OutOfRange(*target))
        Hide();
    else
        Show();
}

void DisableOutsideRange::OnDisable() {
    auto* follow = followTarget.Get();
    if (!follow || gameObject().IsDestroyed()) return;
    if (follow->isVisible())
        Show();
    else
        follow->SetEnabled(true);  // it shows the children once its object comes on screen
}

void DisableOutsideRange::Update() {
    const auto* follow = followTarget.Get();
    if (!follow) return;
    const engine::Transform* target = follow->target.Get();
    if (!target) {
        // Nothing left to follow.
        Destroy(gameObject());
        return;
    }
    // With no horse OutOfRange answers false, so going on would show a hidden widget again.
    if (!povHorse) return;
    const bool out = OutOfRange(*target);
    if (currentlyEnabled && out)
        Hide();
    else if (!currentlyEnabled && !out)
        Show();
}

void DisableOutsideRange::Hide() {
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(false);
    // Left enabled, the follow component could show the children again when the object comes on
    // screen.
    if (auto* follow = followTarget.Get()) follow->SetEnabled(false);
    currentlyEnabled = false;
}

void DisableOutsideRange::Show() {
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(true);
    if (auto* follow = followTarget.Get()) follow->SetEnabled(true);
    currentlyEnabled = true;
}

}
