#pragma once

namespace QuillmoorGames::Stallwend {
class FoodBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The hint arrow that the go actions start (found by type when a go action runs): the arrow is
// enabled first and the hint plays HINT_DELAY seconds later; each hint hides itself after its own
// delay. The onboarding HelpPointer implements it.
class QuestHints {
public:
    static constexpr double HINT_DELAY = 0.8;

    virtual ~QuestHints() = default;
    virtual void EnableArrow() = 0;
    virtual void PlayDragFoodAnimation(FoodBank& foodBank) = 0;
    virtual void PlayUpgradeStableAnimation() = 0;
    virtual void PlayUpgradeFarmAnimation() = 0;
    virtual void PlayRaceHorseAnimation() = 0;
};

}
