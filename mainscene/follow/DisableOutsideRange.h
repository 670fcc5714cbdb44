#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UIFollowTarget;
}

namespace QuillmoorGames::Stallwend {

// On a label or overlay that follows a world object: while a follow view looks at a horse
// (the displayers enable it then), only widgets whose object is within enableDistance of that
// horse are shown. A widget whose own object is gone is destroyed; when the followed horse is
// gone the widget is left as it is, so that the labels outlive the follow view's close.
class DisableOutsideRange : public engine::Behaviour {
public:
    float enableDistance = 10.0f;
    engine::Ref<engine::ui::UIFollowTarget> followTarget;
    bool currentlyEnabled = true;

    engine::Transform* POVHorseTransform() const { return povHorse.Get(); }
    void SetPOVHorseTransform(engine::Transform* horse) { povHorse = horse; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();
    void Show();
    void FindFollowTarget();
    // False when either transform is gone.
    bool OutOfRange(const engine::Transform& target) const;

    engine::Ref<engine::Transform> povHorse;
};

}
