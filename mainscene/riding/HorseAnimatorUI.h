#pragma once

#include "mainscene/world/MovementSpeed.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

class DynamicLocalizedUILabel;

namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {
class LabelSwitcher;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class HorseMovement;
class HorseMovementPegasus;
class HorseStationaryAnimator;

// The riding panel: the own horse's gait, stepped with a previous and a next arrow and shown
// as a localised label, and the buttons of the tricks and of the flight switch. The chosen
// gait stays when another horse is bound. Each arrow sits under a parent that slides in while
// there is a gait that way and out at the end of the list. The lie-down button says what a tap
// does: stand up while the horse lies (or is about to lie again), lie down otherwise.
class HorseAnimatorUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UIButton> previousArrow;
    engine::Ref<engine::ui::UIButton> nextArrow;
    engine::Ref<DynamicLocalizedUILabel> moveSpeedLabel;
    // The lie-down button's label: on shows the stand-up term.
    engine::Ref<LabelSwitcher> lieDownLabel;
    engine::Ref<HorseMovement> horseMover;
    engine::Ref<HorseStationaryAnimator> horseAnimator;
    engine::Ref<HorseMovementPegasus> pegasus;
    std::vector<MovementSpeed> movementSpeeds;
    MovementSpeed currentMoveSpeed = MovementSpeed::Gallop;
    bool showingPrevArrow = true;
    bool showingNextArrow = true;
    engine::Ref<UIFramework> uiFramework;

    // Binds the horse's tricks, movement (which takes the current gait) and flight, if any.
    void SetHorse(engine::GameObject& horse);
    void Show();
    void Hide();
    void UpdateUI();

    // Button handlers.
    void PerformRear();
    void PerformKick();
    void PerformBow();
    void LieDownSwitch();
    void SwitchFlight();
    void PreviousMovementSpeed();
    void NextMovementSpeed();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    void UpdateArrow(engine::ui::UIButton* arrow, bool wanted, bool& showing);
    void StepGait(int by);
    void UpdateLieDownLabel();

    engine::Subscription lyingDownChanged;
};

}
