#pragma once

namespace QuillmoorGames::Stallwend {

class OversightModel;
class Quest;
class QuestsModel;

// Does the work of every unclaimed quest of the level at once, claims each and pays its XP,
// spending nothing: the bought level-up and the console use it. The walk ends when a
// reward raises the player level, so no slot of the new level is claimed or paid.
class QuestCompleter {
public:
    QuestCompleter(OversightModel& oversightModel, QuestsModel& questsModel)
        : oversightModel(oversightModel), questsModel(questsModel) {}

    void CompleteCurrentQuests();

private:
    void DoWork(const Quest& quest);
    void UpgradeLevels(const Quest& quest);
    void RaiseHorses(const Quest& quest);

    OversightModel& oversightModel;
    QuestsModel& questsModel;
};

}
