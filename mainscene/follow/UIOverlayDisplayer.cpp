#include "mainscene/follow/UIOverlayDisplayer.h"

#include "mainscene/follow/FollowTargetGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIFollowTarget.h"

namespace QuillmoorGames::Stallwend::MainScene {

void UIOverlayDisplayer::Awake() {
    followTargetGenerator = GetComponent<FollowTargetGenerator>();
    // A scene that names its map camera keeps it: while the scene wakes, the main camera may
    // not be live yet, and a widget seen through none is never on the screen.
    if (!uiOverlays.currentGameCamera) uiOverlays.currentGameCamera = engine::render::Camera::main();
    uiOverlays.currentYOffset = mainViewOffset;
}

engine::ui::UIFollowTarget* UIOverlayDisplayer::SpawnUIOverlayForTransform(engine::Transform& target,
                                                                          std::string_view uiPrefab) {
    auto* generator = followTargetGenerator.Get();
    engine::ui::UIFollowTarget* overlay = generator ? generator->SpawnUIPrefabForTransform(target, uiPrefab) : nullptr;
    if (overlay) uiOverlays.Add(*overlay);
    return overlay;
}

void UIOverlayDisplayer::DestroyUIOverlay(engine::ui::UIFollowTarget* followTarget) {
    if (!followTarget) return;
    uiOverlays.Remove(*followTarget);
    Destroy(followTarget->gameObject());
}

void UIOverlayDisplayer::SwitchToGameCamera(engine::render::Camera* newGameCamera, engine::Transform* horseTransform) {
    uiOverlays.SwitchTo(newGameCamera, horseTransform, horseTransform ? horseFollowOffset : mainViewOffset);
}

}
