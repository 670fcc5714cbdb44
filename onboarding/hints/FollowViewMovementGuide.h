#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewGUICallerScript;

// The first time the player follows its own horse, markers on the ground around it show where
// to tap to move; they go, for good, once the horse has moved 4 units.
class FollowViewMovementGuide : public engine::Behaviour {
public:
    static constexpr const char* HAS_MOVED_KEY = "HasMovedInFollowView";
    static constexpr float RAY_LENGTH = 100.0f;
    static constexpr float MARKER_HEIGHT = 0.5f;
    static constexpr double REMOVE_DELAY = 1.0;

    std::string markerPrefab;
    engine::Ref<MainViewGUICallerScript> mainViewGUI;
    std::vector<engine::Ref<engine::GameObject>> clickParticles;
    float clickParticleDis = 5.0f;
    float rayheight = 10.0f;
    engine::Ref<engine::Transform> horseTransform;
    int terrainLayerMask = 0;
    engine::Vector3 horseStartPos{};
    bool canMonitorPos = false;
    std::array<engine::Vector3, 8> rayPoints{{{0, 0, 1},
                                              {0.5f, 0, 0.5f},
                                              {1, 0, 0},
                                              {0.5f, 0, -0.5f},
                                              {0, 0, -1},
                                              {-0.5f, 0, -0.5f},
                                              {-1, 0, 0},
                                              {-0.5f, 0, 0.5f}}};
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Update() override;

    // The horse's distance from where the markers were laid at which they go.
    float RemoveDistance() const { return clickParticleDis - 1.0f; }

private:
    void ToggleGuide(engine::Transform* horse, bool ownHorse);
    void ActivateGuide();
    void DestroyMarkers();
    void RemoveGuide();

    bool removed = false;
};

}
