/*
 * Asks the scene's displayer for one overlay at start and keeps a reference to it for toggling.
 * Before Start, or when no overlay was made, ToggleActivity does nothing, and the request is not
 * remembered.
 */
#include "mainscene/follow/UIOverlay.h"

#include "mainscene/follow/UIOverlayDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIFollowTarget.h"

namespace QuillmoorGames::Stallwend::MainScene {

void UIOverlay::Start() {
    overlaySpawner = FindObjectOfType<UIOverlayDisplayer>();
    if (auto* displayer = overlaySpawner.Get()) uiOverlay = displayer->SpawnUIOverlayForTransform(transform(), uiOverlayPrefab);
}

void UIOverlay::ToggleActivity(bool enabled) {
    if (auto* overlay = uiOverlay.Get()) overlay->gameObject().SetActive(enabled);
}

void UIOverlay::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("uiOverlayPrefab", uiOverlayPrefab);
}

}
