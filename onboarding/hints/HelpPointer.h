#pragma once

#include "quests/log/QuestHints.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

class PointingArrow;
namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewGUICallerScript;

// The on-demand hints the quest log's go buttons ask for: drag food to the horse, upgrade a
// stable, upgrade a farm, race a horse. One shows at a time; each hides itself after 4 s of
// game time unless another hint has taken its place.
class HelpPointer : public engine::Behaviour, public QuestHints {
public:
    enum class PointerStatus { Nothing = 0, FoodDrag = 1, UpgradeFarm = 2, UpgradeStable = 3, RaceHorse = 4 };

    static constexpr const char* ARROW_SPRITE_NAME = "tutorial_arrow";
    static constexpr double STOP_ARROW_DELAY = 4.0;
    static constexpr float STABLE_DISTANCE = 0.2f;
    static constexpr float FARM_DISTANCE = 0.25f;
    static constexpr float RACE_DISTANCE = 0.2f;

    std::string arrowPrefab;
    engine::Ref<engine::Transform> uiRootTransform;
    engine::Ref<engine::GameObject> stableUpgradeButton;
    engine::Ref<engine::GameObject> farmUpgradeButton;
    engine::Ref<engine::GameObject> raceHorseButton;
    // The feeding panel's five food items, by food kind.
    std::vector<engine::Ref<engine::GameObject>> foodTransforms;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<MainViewGUICallerScript> mainViewGUI;

    engine::Ref<PointingArrow> arrow;
    PointerStatus pointerStatus = PointerStatus::Nothing;

    void EnableArrow() override;
    void PlayDragFoodAnimation(FoodBank& foodBank) override;
    void PlayUpgradeStableAnimation() override;
    void PlayUpgradeFarmAnimation() override;
    void PlayRaceHorseAnimation() override;
    // Hides the arrow, only while that hint is the one showing.
    void DisableArrow(PointerStatus status);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    PointingArrow* Arrow();
    void PointAtButton(engine::GameObject* button, float distance, PointerStatus status);
    void ShowFor(PointerStatus status);
    engine::Routine StopAfterDelay(PointerStatus status);
    void ReparentArrow(engine::Transform* parent);
};

}
