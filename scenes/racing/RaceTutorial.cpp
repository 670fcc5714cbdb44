#include "scenes/racing/RaceSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventHolder.h"
#include "onboarding/hints/RaceFeedGuide.h"
#include "onboarding/race/IndicatorJumpFrame.h"
#include "onboarding/race/RaceCompleteFrame.h"
#include "onboarding/race/RaceSceneEventController.h"
#include "onboarding/race/RaceWelcomeFrame.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "core/hub/OversightModel.h"
#include "mainscene/follow/FollowTargetGenerator.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/StateRaceComplete.h"
#include "racing/states/StateRaceCountdown.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"

#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;
using namespace RacingScripts;

// The race's message box, a UI framework panel under the UI root: its title and body labels and
// five anchors (bottom to top) at which a step shows it.
TutorialDialogue& AddRaceDialogue(GameObject& uiRoot) {
    GameObject& box = MakeGroup("TutorialDialogue", uiRoot.transform(), {0, 120, 0});
    GameObject& title = MakeChild(box, TutorialDialogue::TITLE_LABEL);
    title.transform().SetLocalPosition({0, 30, 0});
    MakeLocalizedLabel(title);
    GameObject& body = MakeChild(box, TutorialDialogue::DIALOGUE_LABEL);
    MakeLocalizedLabel(body);
    auto& dialogue = box.AddComponent<TutorialDialogue>();
    GameObject& anchors = MakeChild(uiRoot, "TutorialDialogueAnchors");
    for (int i = 0; i < 5; ++i) {
        GameObject& anchor = MakeChild(anchors, ("DialogueAnchor" + std::to_string(i + 1)).c_str());
        anchor.transform().SetLocalPosition({0, -240.0f + 120.0f * static_cast<float>(i), 0});
        dialogue.dialogueAnchors.emplace_back(&anchor);
    }
    return dialogue;
}

// Real seconds over which the jump step eases the game to a stop and back.
constexpr float kTimeScaleLerpTime = 0.5f;
constexpr int kTopAnchor = 4;

template <class T>
T& AddStep(TutorialEvent& event, const std::string& stem) {
    GameObject& object = MakeChild(event.gameObject(), (stem + "Step").c_str());
    T& step = object.AddComponent<T>();
    step.dialogueTitleTerm = "TutorialStep_" + stem + "_Title";
    step.dialogueParagraphTerm = "TutorialStep_" + stem + "_Body";
    step.dialogPositionIndex = kTopAnchor;
    event.tutorialEventFrames.emplace_back(&step);
    return step;
}

}

void AddRaceTutorial(const RaceSceneParts& parts) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    auto* manager = parts.raceManager.GetComponent<RaceManager>();
    auto* hud = engine::Object::FindObjectOfType<RacingViewGUICallerScript>();
    auto* hub = engine::Object::FindObjectOfType<OversightModel>();

    GameObject& tutorial = GameObject::Create("RaceTutorial");
    auto& arrows = tutorial.AddComponent<FollowTargetGenerator>();
    arrows.uiRootCanvas = uiRoot.transform();
    arrows.gameCamera = parts.camera.GetComponent<engine::render::Camera>();
    arrows.uiCamera = uiRoot.GetComponent<engine::ui::UICamera>();

    GameObject& eventObject = MakeChild(tutorial, RaceSceneEventController::EVENT_NAME);
    auto& event = eventObject.AddComponent<TutorialEvent>();
    event.uniqueEventName = RaceSceneEventController::EVENT_NAME;
    event.tutorialDialogue = AddRaceDialogue(uiRoot);
    event.pointingArrowPrefab = PointingArrow::TEMPLATE;
    event.UICanvas = uiRoot;

    auto& welcome = AddStep<RaceWelcomeFrame>(event, "RaceWelcome");
    welcome.countdownState = parts.raceManager.GetComponent<StateRaceCountdown>();
    if (engine::Transform* start = parts.startButton.transform().Find("Button_StartRace"))
        welcome.arrowTarget = start->gameObject();
    auto& jump = AddStep<IndicatorJumpFrame>(event, "Jump");
    jump.raceManager = manager;
    jump.timeScaleLerpTime = kTimeScaleLerpTime;
    jump.followTargetGenerator = arrows;
    jump.arrowPrefab = PointingArrow::TEMPLATE;
    auto& complete = AddStep<RaceCompleteFrame>(event, "RaceComplete");
    complete.raceManager = manager;
    complete.stateRaceComplete = parts.raceManager.GetComponent<StateRaceComplete>();
    complete.raceViewGUI = hud;

    // The holder registers the events of its children when it wakes: made after them.
    auto& holder = tutorial.AddComponent<TutorialEventHolder>();
    auto& controller = tutorial.AddComponent<RaceSceneEventController>();
    controller.eventHolder = holder;
    controller.raceManager = manager;

    GameObject& feedHint = GameObject::Create("RaceFeedGuide");
    auto& guide = feedHint.AddComponent<RaceFeedGuide>();
    guide.oversightModel = hub;
    guide.readyUpState = parts.raceManager.GetComponent<StateReadyingUp>();
    guide.raceCountdownState = parts.raceManager.GetComponent<StateRaceCountdown>();
    guide.arrowPrefab = PointingArrow::TEMPLATE;
    guide.uiRoot = uiRoot.transform();
}

}
