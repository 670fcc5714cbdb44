#pragma once

namespace QuillmoorGames::Stallwend {

// The quests' counts of runs, as the hub's balancing readout reports its simulated ones.
class QuestRunCounter {
public:
    virtual ~QuestRunCounter() = default;
    virtual void IncrementFreeRunsCompleteCount(int distance, bool autoCompleted) = 0;
    virtual void IncrementRacesCompleteCount(bool won, bool autoCompleted) = 0;
};

}
