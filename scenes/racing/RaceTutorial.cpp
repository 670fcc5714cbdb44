#include "scenes/racing/RaceSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/TutorialKit.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventHolder.h"
#include "onboarding/hints/RaceFeedGuide.h"
#include "onboarding/race/IndicatorJumpFrame.h"
#include "onboarding/race/RaceCompleteFrame.h"
#include "onboarding/race/RaceSceneEventController.h"
#include "onboarding/race/RaceWelcomeFrame.h"
#include "ui/UIFramework.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "core/hub/OversightModel.h"
#include "mainscene/follow/FollowTargetGenerator.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/manager/RaceManager.h"
#include "racing/powerups/powerupGUINew.h"
#include "racing/states/StateRaceComplete.h"
#include "racing/states/StateRaceCountdown.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"

#include <string>
#include <vector>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;
using namespace RacingScripts;

// Real seconds over which the jump step eases the game to a stop and back.
constexpr float kTimeScaleLerpTime = 0.5f;

}

void AddRaceTutorial(const RaceSceneParts& parts, const RaceFlow& flow, const RaceHud& hud) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    RaceManager* manager = flow.race;

    GameObject& tutorial = GameObject::Create("RaceTutorial");
    auto& arrows = tutorial.AddComponent<FollowTargetGenerator>();
    arrows.uiRootCanvas = uiRoot.transform();
    arrows.gameCamera = parts.camera.GetComponent<engine::render::Camera>();
    arrows.uiCamera = parts.scaffold.uiCamera;

    GameObject& eventObject = MakeChild(tutorial, RaceSceneEventController::EVENT_NAME);
    auto& event = eventObject.AddComponent<TutorialEvent>();
    event.uniqueEventName = RaceSceneEventController::EVENT_NAME;
    event.tutorialDialogue = AddTutorialDialogue(uiRoot);
    event.pointingArrowPrefab = PointingArrow::TEMPLATE;
    event.UICanvas = uiRoot;

    auto& welcome = AddTutorialStep<RaceWelcomeFrame>(event, "RaceWelcome");
    welcome.countdownState = flow.countdown;
    welcome.arrowTarget = parts.startRace.gameObject();
    auto& jump = AddTutorialStep<IndicatorJumpFrame>(event, "Jump");
    jump.raceManager = manager;
    jump.timeScaleLerpTime = kTimeScaleLerpTime;
    jump.followTargetGenerator = arrows;
    jump.arrowPrefab = PointingArrow::TEMPLATE;
    // The jump step teaches the jump: its tap lands on the jump area (the screen under the HUD's
    // buttons), and nothing else answers, the power-ups' boost at the stopped jump included.
    // After it the race plays on under the last step: the jump area and the power-ups answer.
    std::vector<engine::Ref<GameObject>> racing;
    if (auto* area = hud.hud.horseInputTrigger.Get()) racing.emplace_back(&area->gameObject());
    jump.liveWhileRunning = racing;
    if (auto* gui = hud.hud.powerupGUI.Get())
        for (const auto* button : {&gui->boostButton, &gui->magnetButton, &gui->shieldButton}) racing.push_back(*button);
    auto& complete = AddTutorialStep<RaceCompleteFrame>(event, "RaceComplete");
    complete.raceManager = manager;
    complete.stateRaceComplete = flow.complete;
    complete.raceViewGUI = hud.hud;
    complete.liveWhileRunning = racing;

    // The holder registers the events of its children when it wakes: made after them.
    auto& holder = tutorial.AddComponent<TutorialEventHolder>();
    auto& controller = tutorial.AddComponent<RaceSceneEventController>();
    controller.eventHolder = holder;
    controller.raceManager = manager;

    GameObject& feedHint = GameObject::Create("RaceFeedGuide");
    auto& guide = feedHint.AddComponent<RaceFeedGuide>();
    guide.oversightModel = parts.scaffold.hub;
    guide.feedUI = parts.scaffold.framework.feed;
    guide.readyUpState = flow.readyUp;
    guide.raceCountdownState = flow.countdown;
    guide.arrowPrefab = PointingArrow::TEMPLATE;
    guide.uiRoot = uiRoot.transform();
}

}
