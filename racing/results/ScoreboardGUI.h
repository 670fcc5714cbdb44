#pragma once

#include "racing/flow/RaceScoreboard.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UILabel;
}

// The results board: one row per finisher in the order the master placed them (a numbered row
// for each runner still to finish, none for lanes no horse ran in), the collected and bonus
// amounts of the local player's placing, and the time left until the next race. "Waiting for
// players to finish..." stands only while a runner has yet to finish. The board leaves with the
// finishers it showed (never with rows emptied under it) and is cleared when the next race starts.
class ScoreboardGUI : public engine::Behaviour, public RacingScripts::RaceScoreboard {
public:
    static constexpr const char* TIMER_NAME = "Timer";
    static constexpr const char* RESUME_TERM = "RaceResumeTimer";
    static constexpr const char* RESUME_PARAM = "RESUMETIME";
    static constexpr const char* WAITING_TERM = "WaitingForPlayersToFinish";

    engine::Ref<DynamicLocalizedUILabel> timer;
    engine::Ref<engine::GameObject> resultsGrid;
    std::vector<engine::Ref<engine::ui::UILabel>> playerPlacementSlots;
    int numSlots = 0;
    int placementIndex = 0;
    // The rows the race's runners take; every row until a race says otherwise.
    int runners = 0;
    engine::Ref<engine::ui::UILabel> collectedHorseshoesLabel, bonusHorseShoesLabel, bonusHorseXPLabel;
    engine::Ref<DynamicLocalizedUILabel> placementLabel;

    void SetValues(int collectedHorseshoes, int bonusHorseshoes, int bonusHorseXP, int placement);
    void AddPlayerToScoreboard(const std::string& playerName) override;
    void SetRunners(int count) override;
    void UpdateTimeText(float time) override;
    void HideTimeText() override;
    void Clear() override;
    // The results are over: a row no finisher took and the timer's line go; the names stay while
    // the board moves out.
    void Close();
    std::string AddSuffixToPlacement(int placement) const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    // The rows no finisher has taken: numbered up to the runners, empty beyond.
    void ShowOpenRows();
    // Before the results' count: the waiting line while a runner has no row yet, else nothing.
    void ShowWaitingLine();
    void ClearTimerLine();

    // The results' count (or its hold) owns the timer's line.
    bool timing = false;
};
