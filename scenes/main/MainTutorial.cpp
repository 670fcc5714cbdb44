/*
 * Builds the main scene's onboarding objects and wires them together: the message box with its
 * anchors, the tutorial event with its controller and skip button, the intro storyboard and the
 * free-play badge. AddMainTutorial makes the dialogue first because the event takes it, then the
 * controller, then the skip group that the controller, the dialogue and the UI events share.
 * AddMainTutorialSteps works on the event and controller returned from here, so it has to be
 * called afterwards.
 */
#include "scenes/main/MainSceneFeatures.h"
#include "scenes/TutorialKit.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/GameParts.h"

#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "horses/bodies/HorseSpawner.h"
#include "mainscene/shell/CurrencyDropTimer.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventHolder.h"
#include "onboarding/intro/EnableAfterTutorial.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "onboarding/intro/Storyboard.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <array>
#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Where the message box may stand: bottom, bottom left, bottom right, middle, top.
constexpr std::array<Vector3, 6> kDialogueAnchors = {
    Vector3(0, -220, 0), Vector3(-300, -220, 0), Vector3(300, -220, 0), Vector3(0, 0, 0), Vector3(0, 220, 0),
    Vector3(-300, 220, 0)};
// The intro horses' spawn points (child 0 is the camera's start) and their targets, on the meadow.
constexpr std::array<Vector3, 9> kStoryFrom = {
    Vector3(-30, 0, -30), Vector3(-28, 0, -26), Vector3(-24, 0, -30), Vector3(-20, 0, -22), Vector3(-10, 0, -25),
    Vector3(-6, 0, -18),  Vector3(4, 0, -22),   Vector3(10, 0, -30),  Vector3(14, 0, -26)};
// Entry i pairs with entry i of kStoryFrom. AddStoryboard walks both lists with one counter
// bounded by the size of kStoryFrom, so they must keep the same length and order. Index 1, for
// instance, pairs (-28, 0, -26) with (-12, 0, -8).
constexpr std::array<Vector3, 9> kStoryTo = {
    Vector3(-20, 0, -10), Vector3(-12, 0, -8), Vector3(-14, 0, -2), Vector3(-6, 0, -10), Vector3(0, 0, 5),
    Vector3(6, 0, -6),    Vector3(14, 0, 8),   Vector3(20, 0, 0),   Vector3(24, 0, 12)};
constexpr const char* kFreePlayTerm = "Tutorial_FreePlay";

// A UI framework panel whose one item, its first child, is the localised label.
GameObject& TermPanel(GameObject& uiRoot, const char* name, const char* term, Vector3 at) {
    GameObject& panel = MakeGroup(name, uiRoot.transform(), at);
    // The item is named after its panel, so StoryTitle gets StoryTitleText. The joined string is a
    // temporary that dies when this statement ends, so its c_str() is valid only during the call.
    auto& label = MakeLocalizedLabel(MakePopItem(panel, (std::string(name) + "Text").c_str()));
    // An empty term leaves the label's text unset here. A null term is not allowed, because its
    // first character is read.
    if (*term) label.SetTextFromTerm(term);
    return panel;
}


void AddStoryboard(const MainSceneParts& parts, const MainWorld& world, const MainShell& shell) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    GameObject& root = GameObject::Create("Storyboard");
    // Neither point list is assigned to a field of the Storyboard below; they are only children of
    // its object. Keep their names and their order when changing this part.
    GameObject& from = MakeChild(root, "FromPoints");
    GameObject& to = MakeChild(root, "ToPoints");
    for (std::size_t i = 0; i < kStoryFrom.size(); ++i) {
        MakeChild(from, ("From_" + std::to_string(i)).c_str()).transform().SetPosition(kStoryFrom[i]);
        MakeChild(to, ("To_" + std::to_string(i)).c_str()).transform().SetPosition(kStoryTo[i]);
    }
    auto& story = root.AddComponent<Storyboard>();
    story.uiFramework = parts.scaffold.framework;
    story.mainViewGUI = shell.shell;
    story.oversightModel = parts.scaffold.hub;
    story.horseSpawner = world.spawner;
    story.followCamera = kStoryCameraTemplate;
    story.titleGroup = {Ref<GameObject>(&TermPanel(uiRoot, "StoryTitle", "Storyboard_Title", Vector3(0, 120, 0)))};
    story.quillmoorGroup = {Ref<GameObject>(&TermPanel(uiRoot, "StoryMaker", "Storyboard_Maker", Vector3(0, 0, 0)))};
    story.labelGroup = {Ref<GameObject>(&TermPanel(uiRoot, "StoryCaption", "", Vector3(0, -200, 0)))};
    GameObject& skip = MakeGroup("StorySkip", uiRoot.transform(), Vector3(450, -300, 0));
    auto& skipButton = MakeTermPopButton(skip, "StorySkipButton", "Storyboard_Skip", Vector3(0, 0, 0));
    // This button ends the storyboard alone. The tutorial has a skip button of its own, which
    // calls the controller's SkipTutorial.
    skipButton.onClick.Add(story, &Storyboard::EndStory);
    story.skipGroup = {Ref<GameObject>(&skip)};
    story.pointingArrowPrefab = PointingArrow::TEMPLATE;
    story.uiRoot = uiRoot;
    // Both offsets have y = -0.2 and their x runs from -0.3 to 0.3, so the line between them is
    // level and centred on the root.
    story.pointFromOffsetFromUIRoot = Vector3(-0.3f, -0.2f, 0);
    story.pointToOffsetFromUIRoot = Vector3(0.3f, -0.2f, 0);
    story.fingerSpriteName = PointingArrow::FINGER_SPRITE;
}

// A badge of the top bar that shows only once the tutorial is over.
void AddFreePlayBadge(GameObject& uiRoot) {
    GameObject& badge = GameObject::Create("FreePlayBadge", &uiRoot.transform());
    badge.transform().SetLocalPosition({0, 300, 0});
    GameObject& label = MakeChild(badge, "Text");
    MakeLocalizedLabel(label).SetTextFromTerm(kFreePlayTerm);
    label.AddComponent<ButtonChecks>().disableButton = true;
    // Only the label is hidden. The badge above it stays active and carries the gate, which holds
    // this label's UILabel as the element to enable.
    label.SetActive(false);
    auto& gate = badge.AddComponent<EnableAfterTutorial>();
    gate.uiElementsToEnable.emplace_back(label.GetComponent<engine::ui::UILabel>());
}

}

// Builds the message box at anchor 4, (0, 220, 0), and returns it with its three labels and its
// anchor list filled. The anchors hang under an object beside the box rather than inside it, so
// moving the box leaves them where they are.
TutorialDialogue& AddTutorialDialogue(GameObject& uiRoot) {
    GameObject& box = MakeGroup("TutorialDialogue", uiRoot.transform(), kDialogueAnchors[4]);
    auto& dialogue = box.AddComponent<TutorialDialogue>();
    // The item names are the dialogue class's own constants, so a renamed label stays in step on
    // both sides.
    dialogue.titleLabel = MakeLocalizedLabel(MakePopItem(box, TutorialDialogue::TITLE_LABEL));
    dialogue.dialogueLabel = MakeLocalizedLabel(MakePopItem(box, TutorialDialogue::DIALOGUE_LABEL));
    dialogue.dialogueLabel->transform().SetLocalPosition({0, -30, 0});
    dialogue.touchHintLabel = MakeLocalizedLabel(MakePopItem(box, TutorialDialogue::TOUCH_HINT_LABEL));
    dialogue.touchHintLabel->transform().SetLocalPosition({0, -90, 0});
    GameObject& anchors = MakeGroup("TutorialDialogueAnchors", uiRoot.transform());
    // The list keeps the order of kDialogueAnchors, so index 0 is the bottom place, (0, -220, 0).
    // Reordering the array changes what a stored index means.
    for (std::size_t i = 0; i < kDialogueAnchors.size(); ++i)
        dialogue.dialogueAnchors.emplace_back(
            &MakeGroup("DialogueAnchor_" + std::to_string(i), anchors.transform(), kDialogueAnchors[i]));
    return dialogue;
}

MainTutorial AddMainTutorial(const MainSceneParts& parts, const MainWorld& world, const MainShell& shell) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    TutorialDialogue& dialogue = AddTutorialDialogue(uiRoot);

    GameObject& holderObject = GameObject::Create("TutorialEventHolder");
    auto& holder = holderObject.AddComponent<TutorialEventHolder>();
    // The object's name and uniqueEventName below come from the same constant; change them
    // together.
    GameObject& eventObject = MakeChild(holderObject, MainSceneEventController::MAIN_EVENT);
    auto& event = eventObject.AddComponent<TutorialEvent>();
    event.uniqueEventName = MainSceneEventController::MAIN_EVENT;
    event.tutorialDialogue = dialogue;
    event.pointingArrowPrefab = PointingArrow::TEMPLATE;
    event.UICanvas = uiRoot;

    GameObject& controllerObject = GameObject::Create("MainSceneEventController");
    auto& controller = controllerObject.AddComponent<MainSceneEventController>();
    controller.eventHolder = holder;
    controller.oversightModel = parts.scaffold.hub;
    controller.mainViewGUI = shell.shell;
    GameObject& skip = MakeGroup("TutorialSkip", uiRoot.transform(), Vector3(450, 280, 0));
    auto& skipButton = MakeTermButton(skip, "TutorialSkipButton", "Tutorial_Skip", Vector3(0, 0, 0), 160, 40);
    skipButton.onClick.Add(controller, &MainSceneEventController::SkipTutorial);
    // AddMainTutorialSteps reads this field for its Skip step, so it has to be set before the
    // steps are added.
    controller.tutorialSkipButton = skip;
    // The free drop starts counting when the tutorial ends.
    shell.drop.mainSceneEventController = controller;
    // The skip stays live over a message that waits for its touch, and over every window.
    dialogue.liveControls.emplace_back(&skip);
    // The call goes to whichever UIEvents is current at this moment, so the one that serves this
    // scene must already be in place.
    engine::ui::UIEvents::Current().KeepLive(skip);

    AddStoryboard(parts, world, shell);
    AddFreePlayBadge(uiRoot);
    return {event, controller};
}

}
