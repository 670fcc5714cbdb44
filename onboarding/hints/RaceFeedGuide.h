#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class PointingArrow;
namespace engine {
class Transform;
}
namespace QuillmoorGames::Stallwend {
class OversightModel;
}
namespace RacingScripts {
class StateRaceCountdown;
class StateReadyingUp;
}

// For players up to level 4, while a race is readied: a finger drags an apple towards the
// horse when the horse is short of full energy and an apple is in stock.
class RaceFeedGuide : public engine::Behaviour {
public:
    static constexpr int LAST_GUIDED_LEVEL = 4;
    static constexpr const char* APPLE_SPRITE = "food1";

    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<engine::GameObject> feedUI;
    engine::Ref<RacingScripts::StateReadyingUp> readyUpState;
    engine::Ref<RacingScripts::StateRaceCountdown> raceCountdownState;
    std::string arrowPrefab;
    engine::Ref<engine::Transform> uiRoot;
    engine::Ref<PointingArrow> pointingArrow;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

    void TryShowFingerDrag();
    void HideFingerDrag();

private:
    bool HorseFull() const;
    bool HasApples() const;
    void OnEnergyChanged();
};
