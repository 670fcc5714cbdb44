#pragma once

#include "horses/bodies/HorseWorldBehaviour.h"
#include "mainscene/map/MainViewInteractable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

class FollowTextDisplayer;
class FollowViewShell;

// A main-scene horse that a tap on the map opens the follow view on, with its floating name
// label: its owner's nick name, or a story-quest horse's name term (a quest horse ignores taps).
class HorseInteractable : public engine::Behaviour, public MainViewInteractable, public HorseWorldBehaviour {
public:
    static constexpr const char* SCRIPTS_TAG = "Scripts";

    engine::Ref<FollowViewShell> mainViewUI;
    engine::Ref<FollowTextDisplayer> followTextDisplayer;
    bool isQuestHorse = false;
    std::string horseName;
    engine::Event<engine::Transform&> StartedFollowingHorse;

    // Before the horse starts.
    void SetAsQuestHorse(const std::string& name);
    void OnInteraction() override;

    void Start() override;
};

}
