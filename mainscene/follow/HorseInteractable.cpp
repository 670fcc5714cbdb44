/*
 * Gives a scene horse its label at start and passes a tap on to the follow view. Start reads the
 * quest flag once to pick the label, so setting it later does not change a label already made.
 */
#include "mainscene/follow/HorseInteractable.h"

#include "mainscene/follow/FollowTextDisplayer.h"
#include "mainscene/follow/FollowViewShell.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend::MainScene {

void HorseInteractable::Start() {
    if (engine::GameObject* scripts = engine::GameObject::FindWithTag(SCRIPTS_TAG)) {
        mainViewUI = scripts->GetComponent<FollowViewShell>();
        followTextDisplayer = scripts->GetComponent<FollowTextDisplayer>();
    }
    auto* labels = followTextDisplayer.Get();
    if (!labels) return;
    // A quest horse with an empty name gets no label.
    if (!isQuestHorse)
        labels->SpawnNameLabelForHorse(gameObject());
    else if (!horseName.empty())
        labels->SpawnFollowTextForGO(gameObject(), horseName, false);
}

void HorseInteractable::SetAsQuestHorse(const std::string& name) {
    horseName = name;
    isQuestHorse = true;
}

void HorseInteractable::OnInteraction() {
    if (isQuestHorse) return;
    if (auto* shell = mainViewUI.Get()) shell->ShowHorseFollowView(transform());
    // Raised even when no shell was found.
    StartedFollowingHorse.Raise(transform());
}

}
