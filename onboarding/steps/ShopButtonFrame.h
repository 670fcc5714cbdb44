#pragma once

#include "onboarding/steps/StepFrame.h"

#include <vector>

namespace QuillmoorGames::Stallwend {
class ShopGridFlags;
}
namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// Shows the currency and bottom-left groups and the shop button, points at it; ends when the
// shop has opened. The currency packs and the currency store stay shut until the tutorial's end.
class ShopButtonFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    engine::Ref<QuillmoorGames::Stallwend::ShopGridFlags> shopController;
    std::vector<engine::Ref<engine::GameObject>> uiToExclude;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
