/*
 * Builds the three locked areas of the main map and hands them to one AreaUnlockController. For
 * each AreaPlace, Fence makes the barrier and Labels makes the sign points, all under one "Areas"
 * object. AddMainAreas then pairs them up in the controller and adds the camera, the overlay
 * displayer and its template, the camera bounds and the hub. The map camera and follow parts must
 * be built first, because their results are arguments here.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/parts/MainViewTemplates.h"

#include "core/hub/OversightModel.h"
#include "mainscene/areas/AreaUnlockController.h"
#include "mainscene/follow/UIOverlayDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/TouchCameraController.h"
#include "engine/math/Bounds.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Each area's fence stands at its edge of the meadow; its label points stand where players
// start, in the meadow's middle and its east, so the locked areas are in view at once.
struct AreaPlace {
    const char* fences;
    Vector3 fenceAt;
    std::vector<Vector3> labels;
};
const AreaPlace kJumpArena{"JumpArenaFences", {0, 0, -52}, {{-12, 0, -4}, {30, 0, -7}}};
const AreaPlace kMerevaleCove{"MerevaleCoveFences", {52, 0, 0}, {{4, 0, 22}, {46, 0, -8}}};
const AreaPlace kMysticCave{"MysticCaveFences", {-52, 0, 40}, {{-20, 0, 14}, {16, 0, -6}}};

GameObject& Fence(GameObject& parent, const AreaPlace& place) {
    GameObject& fences = GameObject::Create(place.fences, &parent.transform());
    fences.transform().SetPosition(place.fenceAt);
    // The three fences share this box, 16 long and 1.2 high; its centre lies at half the height,
    // so its foot is on the ground.
    fences.AddComponent<engine::render::MeshRenderer>().localBounds =
        engine::Bounds(Vector3(0, 0.6f, 0), Vector3(16, 1.2f, 0.6f));
    return fences;
}

std::vector<engine::Ref<engine::Transform>> Labels(GameObject& parent, const AreaPlace& place) {
    std::vector<engine::Ref<engine::Transform>> points;
    int n = 0;
    for (const Vector3& at : place.labels) {
        // Numbers start at 1 because n is raised before use: "JumpArenaFencesLabel1", then
        // "JumpArenaFencesLabel2".
        GameObject& point = GameObject::Create(std::string(place.fences) + "Label" + std::to_string(++n), &parent.transform());
        point.transform().SetPosition(at);
        points.emplace_back(&point.transform());
    }
    return points;
}

}

void AddMainAreas(const MainSceneParts& parts, const MainMapCamera& mapCamera, const MainFollow& follow) {
    GameObject& areas = GameObject::Create("Areas");
    auto& controller = areas.AddComponent<AreaUnlockController>();
    // The controller has its own names for the areas: high ground is the jump arena, beach is
    // Merevale Cove, cave is the mystic cave. Fences and labels must be paired the same way.
    controller.highGroundFences = Fence(areas, kJumpArena);
    controller.beachFences = Fence(areas, kMerevaleCove);
    controller.caveFences = Fence(areas, kMysticCave);
    controller.highGroundLabels = Labels(areas, kJumpArena);
    controller.beachLabels = Labels(areas, kMerevaleCove);
    controller.caveLabels = Labels(areas, kMysticCave);
    controller.mtCamera = mapCamera.touch;
    controller.uiOverlayDisplayer = follow.overlays;
    controller.areaLockedOverlayPrefab = kAreaLockedOverlayTemplate;
    // The map camera's bounds grow south with the arena, then east and west with the cove.
    controller.HighGroundTopBottomBounds = {60, -75};
    controller.HighGroundLeftRightBounds = {-60, 60};
    // Top and bottom repeat the arena's values; the cove moves just the sides, from 60 out to 75.
    // The cave gets no bounds here.
    controller.BeachTopBottomBounds = {60, -75};
    controller.BeachLeftRightBounds = {-75, 75};
    controller.oversightModel = parts.scaffold.hub;
}

}
