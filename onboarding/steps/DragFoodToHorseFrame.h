#pragma once

#include "onboarding/steps/StepFrame.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {
class FeedUI;
class MainViewGUICallerScript;
}

// In the close-up view: a finger drags the apple onto the horse; ends when the horse is fed.
class DragFoodToHorseFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::FeedUI> feedUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewUI;
    engine::Ref<engine::GameObject> food1;
    std::string appleSpriteName;

    void StartFrame() override;
    void EndFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
