#pragma once

#include "core/common/EventArgs.h"
#include "core/common/IntIdArrayEventArgs.h"
#include "core/common/IntIdEventArgs.h"
#include "core/hub/TimedEventStageGate.h"
#include "core/tables/TimedEventGroup.h"
#include "core/time/CountdownTimer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/text/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
namespace prefs {
class Stores;
}
}

namespace QuillmoorGames::Stallwend {

class CurrencyBank;
class DialogPanel;
class OversightModel;
class UIFramework;
class XPandLevelBank;

// The chain of twelve timed events of three stages each: which stage is current, its state,
// progress and timer, kept in the stores and in the process-wide stage objects. It hears
// progress from the level quests' reports and the horseshoe bank, level gates from the XP
// bank and, in the race scene, the race's start and finish, and pays the stage rewards.
// The hub builds one in each play scene; the main scene's window polls its timers.
class TimedEventModel : public TimedEventStageGate {
public:
    static constexpr const char* CURRENT_EVENT_KEY = "CurrentEvent";
    static constexpr const char* CURRENT_EVENT_STAGE_KEY = "CurrentEventStage";
    static constexpr const char* CURRENT_EVENT_STATE_KEY = "CurrentEventState";
    static constexpr const char* CURRENT_EVENT_PROGRESS_KEY = "CurrentEventProgress";
    static constexpr const char* CURRENT_EVENT_TIMER_KEY = "CurrentEventTimer";
    static constexpr const char* ALERT_ACTIVE_KEY = "EventAlert";
    static constexpr int LAST_EVENT = 11;

    static constexpr const char* UNLOCKED_TERM = "InfoLabel_HorseUnlocked";
    static constexpr const char* NOT_ENOUGH_GEMS_TERM = "InfoLabel_NotEnoughGems";
    static constexpr const char* UNLOCKED_PARAM = "HORSENAME";
    static constexpr const char* COMPLETED_HEADER_TERM = "Event Completed";
    // The final reward's dialog in the line of windows that open by themselves.
    static constexpr const char* REWARD_WINDOW = "event reward";
    static constexpr const char* COMPLETED_IMAGE = "whiteHorse";
    static constexpr const char* OK_TERM = "OK";
    static constexpr double DIALOG_DESTROY_DELAY = 2.0;
    static constexpr int DIALOG_DEPTH_RAISE = 20;
    static constexpr float DIALOG_FRONT_Z = -1000;

    TimedEventModel(OversightModel& oversightModel, engine::prefs::Stores& stores);
    ~TimedEventModel() override;
    TimedEventModel(const TimedEventModel&) = delete;
    TimedEventModel& operator=(const TimedEventModel&) = delete;

    // Sender: the model; empty data but for OnHorseUnlocked (ID = catalogue id).
    engine::Event<TimedEventModel&, const EventArgs&> OnEventProgressMade;
    engine::Event<TimedEventModel&, const EventArgs&> OnNextTimedEvent;
    engine::Event<TimedEventModel&, const EventArgs&> OnNextEventStage;
    engine::Event<TimedEventModel&, const EventArgs&> OnEventStateChanged;
    engine::Event<TimedEventModel&, const EventArgs&> OnAllEventsFinished;
    // The running stage's time ran out: the event ended unfinished (before the next is taken).
    engine::Event<TimedEventModel&, const EventArgs&> OnTimedEventFailed;
    engine::Event<TimedEventModel&, const IntIdEventArgs&> OnHorseUnlocked;

    // While set, horseshoe increases do not count (the level-up grant sets it around its own).
    bool ignoreHorseshoeReward = false;

    const TimedEventGroup& currentEvent() const { return *currentEvent_; }
    int currentTimedEvent() const { return currentTimedEvent_; }
    int currentStage() const { return currentStage_; }
    // The current stage (entry currentStage of the current event).
    TimedEventStage& Stage() const;
    const std::optional<CountdownTimer>& activeEventTimer() const { return activeEventTimer_; }
    const std::optional<CountdownTimer>& delayedEventTimer() const { return delayedEventTimer_; }
    DialogPanel* rewardDialog() const;

    // Finishes the running stage for its gem price (the window's gem button).
    void UseGems();
    // Starts the current stage's timer (the window's start poll, and the model itself).
    void StartEventTimer();
    // Fails the current event (the window's expiry poll, and the model itself).
    void FailTimedEvent();
    void CompleteTimedEvent();
    void UpdateEventProgress(int progress);
    void CloseRewardDialog(DialogPanel* dialog);

    // The handlers of the bank, quest and race events.
    void UpdatePlayerLevel(const IntIdEventArgs& args);
    void IncrementRace(const IntIdArrayEventArgs& args);
    void IncrementFreeRun(const IntIdArrayEventArgs& args);
    void IncrementFoodFarmed(const IntIdArrayEventArgs& args);
    void IncrementHorseFed(const IntIdArrayEventArgs& args);
    void IncrementHorseshoesCollected();
    void RaceHasStarted();
    void RaceHasFinished();

    std::optional<int> CurrentStageLevelRequirement() const override;
    void SetIgnoreHorseshoeReward(bool ignore) override { ignoreHorseshoeReward = ignore; }

private:
    // A reward to announce: a toast, or for an event's last stage the dialog.
    struct Announcement {
        std::string displayName;
        bool finalReward = false;
    };

    void SubscribeToEvents();
    void GetPrefs();
    void CheckForEventStart();
    void StartCountdownToEvent();
    void MoveToNextStage();
    void MoveToNextEvent();
    void AllEventsCompleted();
    void GrantReward(bool finalReward);
    static std::string GetAccessoryName(const TimedEventReward& reward);
    void Announce(const Announcement& announcement);
    void AnnounceWhenUIIsUp(Announcement announcement);
    // The final reward's dialog at its turn; false when it cannot be shown.
    bool ShowRewardDialog(const Announcement& announcement);
    static void BringDialogToFront(DialogPanel& dialog);
    static CountdownTimer CreateCountdownTimer(engine::DateTime endTime);
    std::string Translate(const std::string& term) const;
    bool InRaceScene() const { return raceManager.Get() != nullptr; }
    void StoreState(TimedEventState state);
    void StoreTimer(engine::DateTime endTime);

    OversightModel* oversightModel;
    engine::prefs::Stores& stores;
    std::shared_ptr<XPandLevelBank> xpBank;
    std::shared_ptr<QuillmoorGames::Stallwend::CurrencyBank> currencyBank;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<engine::Component> raceManager;
    engine::Ref<DialogPanel> rewardDialog_;
    int currentPlayerLevel = 0;
    bool completeEventAfterRaceFinish = false;
    bool currentlyRacing = false;
    bool loading = false;
    const TimedEventGroup* currentEvent_ = nullptr;
    int currentTimedEvent_ = 0;
    int currentStage_ = 0;
    std::optional<CountdownTimer> activeEventTimer_;
    std::optional<CountdownTimer> delayedEventTimer_;
    std::vector<engine::Subscription> subscriptions;
    // Alive while the model is: the routine that announces a reward completed while the
    // scene was being built checks it before it touches the model.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}
