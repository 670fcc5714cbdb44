#include "mainscene/map/TapRay.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvents.h"

namespace QuillmoorGames::Stallwend::MainScene {

engine::Vector2 TapRay::ScreenPoint() {
    const engine::input::Input& input = engine::input::Input::Current();
    if (input.touchCount() > 0) return input.GetTouch(0).position;
    return engine::ui::UIEvents::Current().lastPosition();
}

bool TapRay::Cast(float maxDistance, int layerMask, engine::RaycastHit& hit) {
    const auto hits = CastAll(maxDistance, layerMask);
    hit = hits.empty() ? engine::RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<engine::RaycastHit> TapRay::CastAll(float maxDistance, int layerMask) {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return {};
    const engine::Vector2 point = ScreenPoint();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
    return engine::Physics::RaycastAll(ray, maxDistance, layerMask, engine::QueryTriggerInteraction::Collide);
}

}
