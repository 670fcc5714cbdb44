#include "onboarding/steps/AppleTimerFrame.h"

#include "mainscene/farms/FarmController.h"
#include "mainscene/farms/FarmUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"

engine::ui::UIButton* AppleTimerFrame::AddSlotButton(const QuillmoorGames::Stallwend::MainScene::FarmUI* farmUI) {
    engine::Transform* grid = farmUI ? farmUI->availableSlotsParent.Get() : nullptr;
    if (!grid) return nullptr;
    // A remade panel still holds the old button until the end of the frame: the live one counts.
    for (int i = grid->childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = grid->GetChild(i)->gameObject();
        if (child.name == ADD_SLOT_TEMPLATE_NAME && !child.IsDestroyed()) return child.GetComponent<engine::ui::UIButton>();
    }
    return nullptr;
}

void AppleTimerFrame::StartFrame() {
    if (auto* button = AddSlotButton(farmUI.Get())) buttonsToDisable.emplace_back(button);
    StepFrame::StartFrame();
    if (!running()) return;
    // The panel remakes its slots after a planting: the new add-slot button stays off too.
    if (auto* farm = farmUI.Get()) DisableAddedButtons(farm->SlotButtonAdded, ADD_SLOT_TEMPLATE_NAME);
    QueueMessageThenArrow(1.0f);
    if (auto* controller = farmController.Get()) EndOn(controller->FarmFoodMadeAvailable);
    StartFrameEvents();
}

void AppleTimerFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("farmController", farmController).Need("farmUI", farmUI);
}
