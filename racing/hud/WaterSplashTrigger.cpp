/*
 * Measures the trigger's water box once at start, hands it to a splasher that enters, and tells
 * that splasher when it leaves.
 */
#include "racing/hud/WaterSplashTrigger.h"

#include "core/effects/Splasher.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::Splasher;

namespace {
// The collider's own splasher wins over one on its parents; null means nothing here splashes.
Splasher* SplasherOf(engine::Collider* other) {
    if (!other) return nullptr;
    if (auto* own = other->GetComponent<Splasher>()) return own;
    return other->GetComponentInParent<Splasher>();
}
}

void WaterSplashTrigger::Start() {
    const auto* volume = GetComponent<engine::Collider>();
    if (!volume) return;
    const engine::Bounds water = volume->bounds();
    // The box's top face lies at the collider's centre height.
    const engine::Vector3 size = water.size();
    // With the collider's centre at y = 5, the box is centred at -45 and spans -95 to 5.
    bounds = engine::Bounds(water.center - engine::Vector3(0, BOX_HEIGHT * 0.5f, 0), {size.x, BOX_HEIGHT, size.z});
}

void WaterSplashTrigger::OnTriggerEnter(engine::Collider* other) {
    if (Splasher* splasher = SplasherOf(other)) splasher->EnterWater(bounds);
}

void WaterSplashTrigger::OnTriggerExit(engine::Collider* other) {
    if (Splasher* splasher = SplasherOf(other)) splasher->ExitWater();
}

}
