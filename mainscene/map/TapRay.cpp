/*
 * Turns the current pointer position into a physics ray and returns what it meets. CastAll does
 * the work from ScreenPoint's position; Cast keeps only the front of that list, so both agree on
 * which hit comes first.
 */
#include "mainscene/map/TapRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvents.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

engine::Vector2 TapRay::ScreenPoint() {
    const engine::input::Input& input = engine::input::Input::Current();
    if (input.touchCount() > 0) return input.GetTouch(0).position;
    return engine::ui::UIEvents::Current().lastPosition();
}

bool TapRay::Cast(float maxDistance, int layerMask, engine::RaycastHit& hit) {
    const auto hits = CastAll(maxDistance, layerMask);
    // A miss overwrites hit with an empty one, so no earlier collider lingers in it.
    hit = hits.empty() ? engine::RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<engine::RaycastHit> TapRay::CastAll(float maxDistance, int layerMask) {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return {};
    const engine::Vector2 point = ScreenPoint();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
    auto hits = engine::Physics::RaycastAll(ray, maxDistance, layerMask, engine::QueryTriggerInteraction::Collide);
    const engine::input::Input& input = engine::input::Input::Current();
    const engine::GameObject* aimed = input.touchCount() > 0 ? input.GetTouch(0).aimedAt.Get() : nullptr;
    if (!aimed) return hits;
    const auto onAimed = std::find_if(hits.begin(), hits.end(), [aimed](const engine::RaycastHit& hit) {
        // Climbing the parents lets a collider on a child count as the aimed object.
        for (const engine::Transform* at = hit.collider ? &hit.collider->transform() : nullptr; at; at = at->parent())
            if (&at->gameObject() == aimed) return true;
        return false;
    });
    // Only the aimed hit moves: A, B, C with C aimed becomes C, A, B, so the rest stay nearest
    // first.
    if (onAimed != hits.end()) std::rotate(hits.begin(), onAimed, onAimed + 1);
    return hits;
}

}
