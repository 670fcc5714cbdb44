#pragma once

#include "scenes/PanelKit.h"

#include "onboarding/framework/TutorialEvent.h"

#include "engine/core/GameObject.h"

#include <string>

class TutorialDialogue;

namespace stallwend::scenes {

// The message box anchor where most steps show it: the top of the screen.
inline constexpr int kTopDialogueAnchor = 4;

// The tutorial's message box under the UI root, with its title and body labels and the anchors
// at which a step shows it; both play scenes' tutorials use it.
TutorialDialogue& AddTutorialDialogue(engine::GameObject& uiRoot);

// Appends a step under its event: its own object "<stem>Step", its texts
// "TutorialStep_<stem>_Title" and "_Body", its anchor and arrow target, and its place in the
// sequence.
template <class T>
T& AddTutorialStep(TutorialEvent& event, const std::string& stem, int anchor = kTopDialogueAnchor,
                   engine::GameObject* arrowTarget = nullptr) {
    engine::GameObject& object = MakeChild(event.gameObject(), (stem + "Step").c_str());
    T& step = object.AddComponent<T>();
    step.dialogueTitleTerm = "TutorialStep_" + stem + "_Title";
    step.dialogueParagraphTerm = "TutorialStep_" + stem + "_Body";
    step.dialogPositionIndex = anchor;
    step.arrowTarget = arrowTarget;
    event.tutorialEventFrames.emplace_back(&step);
    return step;
}

}
