/*
 * Assembles the timed-event window from small factories, each of which makes an object, adds its
 * component and returns it for the caller to store. The UI and the controller are made first,
 * because the controller needs the UI and every stage's gem button is bound to the controller.
 * Stage and reward panels are then added to the UI's lists in index order, so a position in a list
 * is also the stage number counted from 0. Which screen shows, and what the unfilled labels say,
 * is not decided here.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/time/CountdownTimerUI.h"
#include "quests/timed/TimedEventController.h"
#include "quests/timed/TimedEventRewardPanel.h"
#include "quests/timed/TimedEventStagePanel.h"
#include "quests/timed/TimedEventUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The count drives the loops, but the 300-wide spacing and the final prize's fixed position are
// laid out for three columns, so changing it means changing those too.
constexpr int kStages = 3;
constexpr const char* kAllDoneTerm = "TimedEvents_AllDone";
constexpr const char* kLockedTerm = "TimedEvents_Locked";
constexpr const char* kDelayedTerm = "TimedEvents_NextSoon";

// Turns an index from 0 into a name from 1: "Stage" with 0 gives "Stage1".
std::string Numbered(const char* name, int i) { return name + std::to_string(i + 1); }

// The position is relative to the parent. No picture is chosen here, so that is left to whoever
// holds the sprite.
engine::ui::UISprite& Sprite(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition(at);
    return object.AddComponent<engine::ui::UISprite>();
}

DynamicLocalizedUILabel& LocalizedLabel(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition(at);
    return MakeLocalizedLabel(object);
}

// The timer component shares its label's object, so hiding that object hides the text and the
// timer together.
QuillmoorGames::CountdownTimerUI& Countdown(GameObject& parent, const char* name, Vector3 at) {
    DynamicLocalizedUILabel& label = LocalizedLabel(parent, name, at);
    auto& countdown = label.gameObject().AddComponent<QuillmoorGames::CountdownTimerUI>();
    countdown.timerDisplay = label;
    return countdown;
}

// Builds one stage's column at x = -300 + 300 * i, which gives -300, 0 and 300 for the three
// stages.
TimedEventStagePanel& StagePanel(GameObject& screen, int i, TimedEventController& controller) {
    GameObject& root = MakeGroup(Numbered("Stage", i), screen.transform(), Vector3(-300.0f + 300.0f * i, 80, 0));
    auto& panel = root.AddComponent<TimedEventStagePanel>();
    panel.requiredLevel = LocalizedLabel(root, Numbered("Stage", i) + "Level", Vector3(0, 40, 0));
    // The icon stands on the same spot as the required-level label, so the two would overlap if
    // both were shown. The status text is the icon's child and is hidden along with it.
    engine::ui::UISprite& status = Sprite(root, Numbered("Stage", i) + "StatusIcon", Vector3(0, 40, 0));
    panel.statusIcon = status;
    panel.statusText = MakeLabel(Numbered("Stage", i) + "Status", status.transform(), "");
    panel.eventIcon = Sprite(root, Numbered("Stage", i) + "Icon", Vector3(0, 0, 0));
    panel.eventDescription = LocalizedLabel(root, Numbered("Stage", i) + "Task", Vector3(0, -40, 0));
    // Every stage's button calls the same controller method, and no stage index is passed here.
    auto& gems = MakeButton(Numbered("Stage", i) + "Gems", root.transform(), "", controller,
                            &TimedEventController::UseGemsToFinishEvent, Vector3(0, -80, 0));
    panel.gemButton = gems;
    // This counts on the button's own label being its first child. A child placed before it would
    // receive the localized label instead.
    panel.gemCost = MakeLocalizedLabel(gems.transform().GetChild(0)->gameObject());
    return panel;
}

// Takes its root from the caller because the roots differ: the earlier rewards use plain groups,
// the final one a pop item.
TimedEventRewardPanel& RewardPanel(GameObject& root, int i) {
    auto& panel = root.AddComponent<TimedEventRewardPanel>();
    panel.nameLabel = LocalizedLabel(root, Numbered("Reward", i) + "Name", Vector3(0, -50, 0));
    panel.rewardSpawnPos = &MakeGroup(Numbered("Reward", i) + "Preview", root.transform()).transform();
    engine::ui::UISprite& sprite = Sprite(root, Numbered("Reward", i) + "Sprite", Vector3::zero);
    // The sprite, the quantity and the won mark all start hidden, which leaves the name label and
    // the empty preview spot active until the panel is filled.
    sprite.gameObject().SetActive(false);
    panel.rewardSprite = sprite;
    engine::ui::UILabel& quantity = MakeLabel(Numbered("Reward", i) + "Quantity", root.transform(), "", Vector3(40, 0, 0));
    quantity.gameObject().SetActive(false);
    panel.rewardQuantity = quantity;
    engine::ui::UILabel& won = MakeTermLabel(Numbered("Reward", i) + "Won", root.transform(), "TimedEvents_Won",
                                             Vector3(0, 40, 0));
    won.gameObject().SetActive(false);
    panel.rewardUnlockedIcon = won.gameObject();
    return panel;
}

}

// The timed-event window on the UI framework's "Events" panel: its four screens, three stage
// panels and three reward previews (the last, the final prize, an item of its own), and the
// controller on "Scripts" whose polls move the model on.
MainTimedEvents AddMainTimedEvents(const MainSceneParts& parts) {
    // The framework's events panel must already be set when this runs, since the pointer is used
    // straight away.
    GameObject* window = parts.scaffold.framework.events.Get();
    auto& ui = window->AddComponent<TimedEventUI>();
    auto& controller = parts.scaffold.scripts.AddComponent<TimedEventController>();
    controller.eventsUI = ui;

    GameObject& active = MakePopItem(*window, "ActiveEvents");
    ui.activeEventsUI = active;
    for (int i = 0; i < kStages; ++i) ui.eventInfoPanels.emplace_back(&StagePanel(active, i, controller));
    // Stops one short of the stage count: rewards 0 and 1 go inside the active screen, at x -300
    // and 0.
    for (int i = 0; i < kStages - 1; ++i)
        ui.eventRewardPanels.emplace_back(
            &RewardPanel(MakeGroup(Numbered("Reward", i), active.transform(), Vector3(-300.0f + 300.0f * i, -160, 0)), i));
    GameObject& countdownGroup = MakeGroup("ActiveCountdown", active.transform(), Vector3(0, 200, 0));
    ui.activeEventTimerUIParent = countdownGroup;
    ui.activeEventTimerUI = Countdown(countdownGroup, "EventCountdown", Vector3::zero);

    GameObject& locked = MakePopItem(*window, "LockedEvents");
    ui.lockedEventsUI = locked;
    MakeTermLabel("LockedNotice", locked.transform(), kLockedTerm, Vector3(0, 20, 0));
    ui.lockedEventLevelRequirement = LocalizedLabel(locked, "LockedLevel", Vector3(0, -20, 0));

    GameObject& delayed = MakePopItem(*window, "DelayedEvents");
    ui.delayedEventsUI = delayed;
    MakeTermLabel("DelayedNotice", delayed.transform(), kDelayedTerm, Vector3(0, 20, 0));
    ui.delayedEventTimerUI = Countdown(delayed, "DelayCountdown", Vector3(0, -20, 0));

    GameObject& completed = MakePopItem(*window, "CompletedEvents");
    ui.completedEventsUI = completed;
    MakeTermLabel("CompletedNotice", completed.transform(), kAllDoneTerm);

    // The final prize is an item of its own: the completed screen leaves it out.
    GameObject& finalPrize = MakePopItem(*window, Numbered("Reward", kStages - 1).c_str());
    // This is where the loop's formula would put index 2: -300 + 300 * 2 = 300, at the same height
    // of -160.
    finalPrize.transform().SetLocalPosition(Vector3(300, -160, 0));
    // Added after the loop so that the final prize takes the last index, 2, and matches the last
    // stage.
    ui.eventRewardPanels.emplace_back(&RewardPanel(finalPrize, kStages - 1));
    return {ui};
}

}
