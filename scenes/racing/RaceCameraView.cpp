/*
 * Adds the race camera to the scene's camera object, gives it one viewpoint per lane plus start
 * and victory positions, and links it to the race manager when the flow has one.
 */
#include "scenes/racing/RaceSceneFeatures.h"

#include "racing/hud/RaceCamera.h"
#include "racing/manager/RaceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace stallwend::scenes {

void AddRaceCameraView(const RaceSceneParts& parts, const RaceFlow& flow) {
    auto& camera = parts.camera.AddComponent<RaceCamera>();
    // Behind and above each of the five lanes, looking a little ahead of the horse.
    for (int lane = 0; lane < 5; ++lane) {
        // The four lists grow together, so one lane index picks matching entries in each.
        camera.raceViewCameraPos.push_back({0, 3.5f, -7});
        camera.targetLaneXoffset.push_back(0);
        camera.targetLaneYOffset.push_back(1.2f);
        camera.targetLaneZOffset.push_back(6);
    }
    camera.victoryViewCameraPos = {0, 2.5f, 7};
    camera.startPosition = {0, 4, -12};
    parts.camera.transform().SetPosition(camera.startPosition);
    if (flow.race) flow.race->raceCamera = &camera;
}

}
