/*
 * Lays markers on the terrain around the player's own horse and takes them away once the horse has
 * moved far enough. The follow view's event drives ToggleGuide, which either lays a fresh ring or
 * clears it, and Update measures the distance from where the ring was laid. Reaching that distance
 * stores a preference, and the next Awake reads it and removes the guide before listening to
 * anything.
 */
#include "onboarding/hints/FollowViewMovementGuide.h"

#include "core/effects/EffectsUtiliity.h"
#include "core/flow/ProfileMode.h"
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FollowViewMovementGuide::Awake() {
    if (runtime().GetArrayPrefs().GetBool(HAS_MOVED_KEY)) {
        RemoveGuide();
        return;
    }
    terrainLayerMask = engine::LayerMask::GetMask({"terrain"});
    if (auto* view = mainViewGUI.Get())
        Listen(view->HorseFollowViewEnabled(), [this](engine::Transform* horse, bool own) { ToggleGuide(horse, own); });
}

void FollowViewMovementGuide::ToggleGuide(engine::Transform* horse, bool ownHorse) {
    // RemoveGuide destroys the object only after a delay, and a follow view event in that second
    // must not lay new markers.
    if (removed) return;
    if (horse && ownHorse) {
        horseTransform = horse;
        ActivateGuide();
    } else {
        DestroyMarkers();
        canMonitorPos = false;
    }
}

void FollowViewMovementGuide::ActivateGuide() {
    if (ProfileModeKey::Read(runtime().GetPrefs()) != ProfileMode::Game) return;
    auto* horse = horseTransform.Get();
    if (!horse) return;
    // Clearing first keeps a second opening of the view from stacking a new ring on the old one.
    DestroyMarkers();
    const engine::Vector3 at = horse->position();
    for (const engine::Vector3& dir : rayPoints) {
        // Normalizing puts the diagonal markers as far out as the straight ones: (0.5, 0, 0.5)
        // becomes about (0.71, 0, 0.71), which times 5 is (3.54, 0, 3.54). The ray starts 10 above
        // the horse and is 100 long, so by default it finds terrain down to 90 below the horse. A
        // direction without a hit gets no marker.
        const engine::Vector3 origin = at + dir.normalized() * clickParticleDis + engine::Vector3::up * rayheight;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, engine::Vector3::down, hit, RAY_LENGTH, terrainLayerMask)) continue;
        engine::GameObject* marker = Instantiate(markerPrefab, &transform());
        if (!marker) continue;
        marker->transform().SetPosition(hit.point + engine::Vector3::up * MARKER_HEIGHT);
        EffectsUtiliity::UpdateEffectRotation(marker->transform());
        clickParticles.emplace_back(marker);
    }
    horseStartPos = at;
    canMonitorPos = true;
}

void FollowViewMovementGuide::Update() {
    if (!canMonitorPos || removed) return;
    auto* horse = horseTransform.Get();
    if (!horse) return;
    // With the default radius of 5 the limit is 4, just short of the ring. A move of (3, 0, 3) is
    // about 4.24 long and ends the guide; (2, 0, 2) is about 2.83 and does not.
    if ((horse->position() - horseStartPos).magnitude() >= RemoveDistance()) {
        runtime().GetArrayPrefs().SetBool(HAS_MOVED_KEY, true);
        RemoveGuide();
    }
}

void FollowViewMovementGuide::DestroyMarkers() {
    for (auto& marker : clickParticles)
        if (auto* m = marker.Get()) Destroy(m);
    clickParticles.clear();
}

void FollowViewMovementGuide::RemoveGuide() {
    removed = true;
    canMonitorPos = false;
    DestroyMarkers();
    Destroy(&gameObject(), REMOVE_DELAY);
}

void FollowViewMovementGuide::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("markerPrefab", markerPrefab).Need("mainViewGUI", mainViewGUI);
}

}
