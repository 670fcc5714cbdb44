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
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return false;
    const engine::Vector2 point = ScreenPoint();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
    return engine::Physics::Raycast(ray, hit, maxDistance, layerMask, engine::QueryTriggerInteraction::Collide);
}

}
