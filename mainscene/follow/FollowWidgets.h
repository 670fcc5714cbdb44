#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine::render {
class Camera;
}
namespace engine::ui {
class UIFollowTarget;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The widgets one displayer keeps over world objects (the name labels, the overlays): the
// camera they are seen through, their height over their object and the follow view's horse
// that thins them by distance, applied to each widget as it joins and to all on a switch.
// Every pass applies its step to the widgets that still exist, then drops the gone ones.
class FollowWidgets {
public:
    engine::Ref<engine::render::Camera> currentGameCamera;
    float currentYOffset = 0.0f;
    engine::Ref<engine::Transform> povHorseTransform;

    // Gives the widget its range component and the current settings, and lists it.
    void Add(engine::ui::UIFollowTarget& widget);
    void Remove(const engine::ui::UIFollowTarget& widget);
    void SwitchTo(engine::render::Camera* camera, engine::Transform* povHorse, float yOffset);
    void SetActive(bool active);

private:
    void Apply(engine::ui::UIFollowTarget& widget) const;
    template <class F>
    void ForEach(F step);

    std::vector<engine::Ref<engine::ui::UIFollowTarget>> widgets;
};

}
