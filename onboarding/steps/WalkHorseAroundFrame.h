#pragma once

#include "onboarding/steps/StepFrame.h"

#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine::ui {
class UIFollowTarget;
}
namespace QuillmoorGames::Stallwend {
class FollowTargetGenerator;
}
namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
class MainViewNavigator;
}

// The player rides the horse to a marker on the map. From this step on an interrupted tutorial
// is completed at the next start instead of being wiped.
class WalkHorseAroundFrame : public StepFrame {
public:
    static constexpr const char* PARTIALLY_COMPLETE_KEY = "TutorialPartiallyComplete";
    // Squared distance from the marker that counts as arrived (about 1.41 units).
    static constexpr float ARRIVED_SQR_DISTANCE = 2.0f;
    // The longest the step waits for the horse, in game seconds.
    static constexpr double MAX_RIDE_TIME = 10.0;

    // The ride's tap lands on the ground.
    WalkHorseAroundFrame() { worldLiveWhileRunning = true; }

    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    std::vector<engine::Ref<engine::GameObject>> bottomLeftUIToShow;
    engine::Ref<engine::GameObject> moveToPoint;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewNavigator> nav;
    engine::Ref<QuillmoorGames::Stallwend::FollowTargetGenerator> followTargetGenerator;
    std::string arrowPrefab;
    engine::Ref<PointingArrow> newPointingArrow;
    engine::Ref<engine::ui::UIFollowTarget> newArrow;

    void StartFrame() override;
    void EndFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void SetUpMarkerArrow();
    engine::Routine WaitForHorseAtMarker();
    bool HorseAtMarker() const;
};
