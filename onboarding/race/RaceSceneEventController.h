#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TutorialEventHolder;
namespace RacingScripts {
class RaceManager;
}

// The race scene's tutorial switch: the race tutorial runs once per profile. The flag is stored
// as soon as the switch is created, so an interrupted race tutorial is never shown again.
class RaceSceneEventController : public engine::Behaviour {
public:
    static constexpr const char* EVENT_NAME = "tutorialracescene";
    static constexpr const char* RACING_TUTORIAL_DIRTY_KEY = "RacingTutorialIsDirty";

    engine::Ref<TutorialEventHolder> eventHolder;
    engine::Ref<RacingScripts::RaceManager> raceManager;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
};
