#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/tables/TimedEventGroup.h"
#include "mainscene/shell/TimedEventsPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
class DynamicLocalizedUILabel;
namespace QuillmoorGames {
class CountdownTimerUI;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class TimedEventRewardPanel;
class TimedEventStagePanel;

// The timed-event window of the main scene, on the UI framework's "Events" panel: the current
// event's three stages and rewards, the countdown, and one of four screens (running, locked by
// level, delayed, all events over); and the alert marks that tell the player something changed.
class TimedEventUI : public engine::Behaviour, public TimedEventsPanel {
public:
    static constexpr const char* ALERT_ACTIVE_KEY = "EventAlert";
    static constexpr double REFILL_DELAY = 0.25;
    // The locked screen's level, under its notice.
    static constexpr const char* LOCKED_LEVEL_TERM = "TimedEvents_Level";
    static constexpr const char* LEVEL_PARAM = "LEVEL";

    engine::Ref<engine::GameObject> activeEventsUI;
    engine::Ref<engine::GameObject> lockedEventsUI;
    engine::Ref<engine::GameObject> delayedEventsUI;
    engine::Ref<engine::GameObject> completedEventsUI;
    // The first decides whether the alert is showing.
    std::vector<engine::Ref<engine::GameObject>> alertIcons;
    std::vector<engine::Ref<TimedEventStagePanel>> eventInfoPanels;
    // The last is the event's final prize.
    std::vector<engine::Ref<TimedEventRewardPanel>> eventRewardPanels;
    engine::Ref<CountdownTimerUI> activeEventTimerUI;
    engine::Ref<engine::GameObject> activeEventTimerUIParent;
    engine::Ref<CountdownTimerUI> delayedEventTimerUI;
    engine::Ref<DynamicLocalizedUILabel> lockedEventLevelRequirement;
    int currentStage = 0;
    TimedEventState currentState = TimedEventState::INACTIVE;
    engine::Ref<engine::GameObject> xpBarParent;
    int currentPlayerLevel = 0;
    std::vector<int> levelReq;

    bool showing() const { return showing_; }

    void Show() override;
    void Hide() override;
    void ShowAlert();
    void ShowEventPanels();
    // parentTransform: the object whose children are the window's items; none for the parent
    // of the running screen.
    void ShowCorrectScreen(engine::GameObject* parentTransform = nullptr);
    void UpdateEventInfo(const std::vector<std::shared_ptr<TimedEventStage>>& stages);
    void UpdateEventInfoAfterDelay(const std::vector<std::shared_ptr<TimedEventStage>>& stages);
    void UpdateEventPanelProgress(int panelNum, TimedEventType type, int quantity, int level);
    void UpdatePlayerLevel(const IntIdEventArgs& args);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    engine::Routine HideAlert();
    engine::Routine RefillLater(std::vector<std::shared_ptr<TimedEventStage>> stages);
    int PlayerLevel() const;

    bool showing_ = false;
    bool hidingAlert = false;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<OversightModel> oversightModel;
    engine::Subscription levelChanged;
};

}
