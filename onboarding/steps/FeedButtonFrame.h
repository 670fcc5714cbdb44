#pragma once

#include "onboarding/steps/StepFrame.h"

#include <string>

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

// Points a step-owned arrow at the player's horse; ends when the follow view opens or closes. The
// horse it asks for stands in the world, which answers while the step runs.
class FeedButtonFrame : public StepFrame {
public:
    FeedButtonFrame() { worldLiveWhileRunning = true; }

    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewNavigator> nav;
    engine::Ref<engine::ui::UIFollowTarget> newArrow;
    engine::Ref<QuillmoorGames::Stallwend::FollowTargetGenerator> followTargetGenerator;
    std::string arrowPrefab;

    void StartFrame() override;
    void EndFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void PointAtHorse();
};
