#pragma once

#include "onboarding/steps/StepFrame.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {
class FarmUI;
class MainViewNavigator;
}

// In the farm panel: a finger drags the apple onto the first free slot; ends when food is
// planted. Meanwhile the map does not stop dragging and slot buttons the panel adds stay off.
class FarmFoodFrame : public StepFrame {
public:
    static constexpr const char* FIRST_SLOT = "AvailSlot1(Clone)";

    engine::Ref<QuillmoorGames::Stallwend::MainScene::FarmUI> farmUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewNavigator> mainViewNav;
    engine::Ref<engine::GameObject> food1;
    engine::Ref<engine::GameObject> availSlotsGrid;
    std::string appleSpriteName;

    void StartFrame() override;
    void EndFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
