#pragma once

#include "mainscene/follow/FollowWidgets.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace QuillmoorGames::Stallwend {
class FollowTargetGenerator;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The interaction overlays over world objects (jump icons, area and quest markers), made by
// the follow-target generator beside it on "Scripts" and switched between the map camera and
// the follow camera like the labels. A new overlay is never hidden at creation.
class UIOverlayDisplayer : public engine::Behaviour {
public:
    float mainViewOffset = 2.4f;
    float horseFollowOffset = 2.2f;
    engine::Ref<FollowTargetGenerator> followTargetGenerator;
    // uiOverlays, povHorseTransform, currentGameCamera and currentYOffset.
    FollowWidgets uiOverlays;

    engine::ui::UIFollowTarget* SpawnUIOverlayForTransform(engine::Transform& target, std::string_view uiPrefab);
    void DestroyUIOverlay(engine::ui::UIFollowTarget* followTarget);
    void SwitchToGameCamera(engine::render::Camera* newGameCamera, engine::Transform* horseTransform);
    void HideUIOverlays() { uiOverlays.SetActive(false); }
    void ShowUIOverlays() { uiOverlays.SetActive(true); }

    void Awake() override;
};

}
