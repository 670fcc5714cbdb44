#pragma once

#include "mainscene/follow/FollowWidgets.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace QuillmoorGames::Stallwend {
class FollowTextGenerator;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The floating labels over the main scene's horses (owners' nick names, quest horses' names),
// made by the follow-label generator beside it on "Scripts". The main view points them at the
// follow camera, with its horse as the point of view, while the follow view is open (only
// labels within range are shown then), and back at the map camera when it closes.
class FollowTextDisplayer : public engine::Behaviour {
public:
    float mainViewLabelOffset = 2.4f;
    float horseFollowLabelOffset = 1.8f;
    engine::Ref<FollowTextGenerator> followTextGenerator;
    // textDisplays, povHorseTransform, currentGameCamera and currentYOffset.
    FollowWidgets textDisplays;
    bool hidden = false;

    // A label with the nick name of the horse's owner, as written; none for a horse without one.
    void SpawnNameLabelForHorse(engine::GameObject& horse);
    void SpawnFollowTextForGO(engine::GameObject& go, const std::string& labelTextTerm, bool treatTermAsText);
    // With a horse: the follow view's camera and that horse as point of view; without: the map.
    void SwitchToGameCamera(engine::render::Camera* newGameCamera, engine::Transform* horseTransform);
    void HideTextDisplays();
    void ShowTextDisplays();

    void Awake() override;
};

}
