#include "mainscene/riding/HorseAnimatorUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/LabelSwitcher.h"
#include "core/sound/SoundManager.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "mainscene/world/HorseMovementPegasus.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"

#include <iterator>

namespace QuillmoorGames::Stallwend::MainScene {

void HorseAnimatorUI::Awake() {
    uiFramework = FindObjectOfType<UIFramework>();
    movementSpeeds.assign(std::begin(kMovementSpeeds), std::end(kMovementSpeeds));
    UpdateUI();
}

void HorseAnimatorUI::SetHorse(engine::GameObject& horse) {
    horseAnimator = horse.GetComponent<HorseStationaryAnimator>();
    horseMover = horse.GetComponent<HorseMovement>();
    if (auto* mover = horseMover.Get()) mover->SetTopSpeed(currentMoveSpeed);
    pegasus = horse.GetComponent<HorseMovementPegasus>();
    lyingDownChanged.Reset();
    if (auto* tricks = horseAnimator.Get())
        lyingDownChanged = tricks->LyingDownChanged.Subscribe([this] { UpdateLieDownLabel(); });
    UpdateLieDownLabel();
}

void HorseAnimatorUI::UpdateLieDownLabel() {
    const auto* tricks = horseAnimator.Get();
    if (auto* label = lieDownLabel.Get()) label->SwitchLabel(tricks && tricks->LiesOrWillLie());
}

void HorseAnimatorUI::Show() {
    if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    UpdateUI();
}

void HorseAnimatorUI::Hide() {
    if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
}

void HorseAnimatorUI::UpdateUI() {
    if (auto* label = moveSpeedLabel.Get()) label->SetTextFromTerm(MemberName(currentMoveSpeed));
    const int gait = static_cast<int>(currentMoveSpeed);
    UpdateArrow(previousArrow.Get(), gait > static_cast<int>(MovementSpeed::Walk), showingPrevArrow);
    UpdateArrow(nextArrow.Get(), gait + 1 < static_cast<int>(movementSpeeds.size()), showingNextArrow);
}

void HorseAnimatorUI::UpdateArrow(engine::ui::UIButton* arrow, bool wanted, bool& showing) {
    auto* framework = uiFramework.Get();
    engine::Transform* parent = arrow ? arrow->transform().parent() : nullptr;
    if (!framework || !parent || wanted == showing) return;
    if (wanted)
        framework->MoveIn(parent->gameObject(), UIFramework::standardMoveInDelay);
    else
        framework->MoveOut(parent->gameObject());
    showing = wanted;
}

void HorseAnimatorUI::PerformRear() {
    if (auto* tricks = horseAnimator.Get()) tricks->Rear();
}

void HorseAnimatorUI::PerformKick() {
    if (auto* tricks = horseAnimator.Get()) tricks->Nuzzle();
}

void HorseAnimatorUI::PerformBow() {
    if (auto* tricks = horseAnimator.Get()) tricks->Bow();
}

void HorseAnimatorUI::LieDownSwitch() {
    if (auto* tricks = horseAnimator.Get()) tricks->LieDownSwitch();
}

void HorseAnimatorUI::SwitchFlight() {
    if (auto* flight = pegasus.Get(); flight && flight->isPegasus) flight->SwitchFlyingOnOff();
}

void HorseAnimatorUI::PreviousMovementSpeed() { StepGait(-1); }

void HorseAnimatorUI::NextMovementSpeed() { StepGait(1); }

void HorseAnimatorUI::StepGait(int by) {
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    auto* mover = horseMover.Get();
    const int next = static_cast<int>(currentMoveSpeed) + by;
    if (!mover || next < 0 || next >= static_cast<int>(movementSpeeds.size())) return;
    currentMoveSpeed = movementSpeeds[static_cast<std::size_t>(next)];
    mover->SetTopSpeed(currentMoveSpeed);
    UpdateUI();
}

void HorseAnimatorUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("previousArrow", previousArrow).Need("nextArrow", nextArrow).Need("moveSpeedLabel", moveSpeedLabel)
        .Need("lieDownLabel", lieDownLabel);
}

}
