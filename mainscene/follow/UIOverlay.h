#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class UIFollowTarget;
}

namespace QuillmoorGames::Stallwend::MainScene {

class UIOverlayDisplayer;

// On a world object that shows an overlay (a jump obstacle's icon): the overlay is made from
// its template over the object when the object starts.
class UIOverlay : public engine::Behaviour {
public:
    std::string uiOverlayPrefab;
    engine::Ref<UIOverlayDisplayer> overlaySpawner;
    engine::Ref<engine::ui::UIFollowTarget> uiOverlay;

    // Shows or hides the overlay while it exists.
    void ToggleActivity(bool enabled);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
};

}
