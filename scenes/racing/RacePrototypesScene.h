#pragma once

namespace engine {
class Scene;
}

namespace stallwend::scenes {

// "RacePrototypes": the race components that stand beside the race flow, in a scene of their
// own: a spawner over three spawn points, the test connector with its state label, the old
// race camera over its auto-follow rig, a horse with the curve jump and the clearance placeholder.
void BuildRacePrototypesScene(engine::Scene& scene);

}
