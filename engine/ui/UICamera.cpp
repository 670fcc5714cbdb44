/*
 * Converts between UI world units and screen pixels and finds the topmost touch area under a
 * point. The two conversions are inverses built on the same unitsPerPixel and camera position, so
 * a change to one needs the matching change in the other. Raycast takes a screen point to the
 * world, lets each collider test it and ranks the hits with DepthOf.
 */
#include "engine/ui/UICamera.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine::ui {

namespace {

// (panel depth, widget depth) of a touch area: the widget on its object, else the highest
// one among its children (a button whose sprite and label sit below it).
std::pair<int, int> DepthOf(const UIBoxCollider& collider) {
    const UIPanel* panel = collider.GetComponentInParent<UIPanel>(true);
    const int panelDepth = panel ? panel->depth : 0;
    if (const auto* own = collider.GetComponent<UIWidget>()) return {panelDepth, own->depth};
    // The minimum stands for no widget found, which ranks as depth 0; a negative widget depth is
    // still kept.
    int depth = std::numeric_limits<int>::min();
    for (const UIWidget* w : collider.GetComponentsInChildren<UIWidget>()) depth = std::max(depth, w->depth);
    return {panelDepth, depth == std::numeric_limits<int>::min() ? 0 : depth};
}

}

UICamera* UICamera::Current() {
    return Findable<UICamera>::First([](const UICamera& camera) { return camera.enabled(); });
}

void UICamera::SetScreenSize(float width, float height) {
    // Written as a negation so that NaN is refused too; a height of zero would make unitsPerPixel
    // divide by zero.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        Log::Warning("ui: a screen size must be positive; it stays " + std::to_string(screenWidth) + " x " +
                     std::to_string(screenHeight));
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

float UICamera::unitsPerPixel() const {
    // With a height of 720, a size of 180 gives 180 * 2 / 720 = 0.5 units per pixel.
    const float half = orthographicSize > 0.0f ? orthographicSize : screenHeight * 0.5f;
    return half * 2.0f / screenHeight;
}

Vector3 UICamera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float k = unitsPerPixel();
    return {(world.x - eye.x) / k + screenWidth * 0.5f, (world.y - eye.y) / k + screenHeight * 0.5f, world.z - eye.z};
}

Vector3 UICamera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float k = unitsPerPixel();
    return {eye.x + (screen.x - screenWidth * 0.5f) * k, eye.y + (screen.y - screenHeight * 0.5f) * k, eye.z + screen.z};
}

Vector3 UICamera::WorldToUIPoint(Vector3 world, const WorldToScreen& gameCamera) const {
    if (!gameCamera) return world;
    Vector3 screen = gameCamera(world);
    // Zero depth puts the result on the camera's own z, whatever distance the game camera gave.
    screen.z = 0.0f;
    return ScreenToWorldPoint(screen);
}

bool UICamera::IsOnScreen(Vector3 screen) const {
    return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= screenWidth && screen.y >= 0.0f &&
           screen.y <= screenHeight;
}

GameObject* UICamera::Raycast(Vector2 screen, const GameObject* ignore) const {
    const Vector3 world = ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    GameObject* best = nullptr;
    std::pair<int, int> bestDepth{};
    for (UIBoxCollider* collider : Object::FindObjectsOfType<UIBoxCollider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        GameObject& object = collider->gameObject();
        if (ignore && object.transform().IsChildOf(ignore->transform())) continue;
        if (!collider->ContainsWorldPoint(Vector2(world))) continue;
        const auto depth = DepthOf(*collider);
        // Pairs compare panel depth first, so (2, 0) beats (1, 50). On a tie the later one in the
        // list wins.
        if (!best || depth >= bestDepth) {
            best = &object;
            bestDepth = depth;
        }
    }
    return best;
}

}
