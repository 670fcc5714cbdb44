#pragma once

#include "core/sound/SoundManager.h"
#include "quests/story/StoryQuestsModel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MainViewCollectableUI;
class TutorialDialogue;

namespace engine {
class Transform;
}
namespace RacingScripts {
class Collectable;
}

namespace QuillmoorGames::Stallwend {
class HorseBody;
class HorseSpawner;
class OversightModel;
class XPandLevelBank;
struct IntIdEventArgs;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FollowDestination;
class FollowPlayer;
class InjuredHorse;
class QuestsUI;
class UIOverlayDisplayer;

// Plays the story quests on the main map, beside the collectable banner: places a quest's
// items or horses at points drawn from its spawn group, shows its texts in the message box,
// counts what is done, and at the end unlocks the next quest and pays the quest's horse XP
// to the selected horse. The current quest and the points still to do are stored, so a
// quest resumes where it was when the scene starts again.
class StoryQuestsController : public engine::Behaviour {
public:
    static constexpr int NO_CURRENT_STORY = -1;
    static constexpr const char* UNLOCKED_STORY_INDEX_KEY = "UnlockedStoryID";
    static constexpr const char* CURRENT_STORY_INDEX_KEY = "CurrentStoryIndex";
    static constexpr const char* CURRENT_SPAWN_POINTS_KEY = "CurrentStoryQuestSpawnIndices";
    static constexpr const char* QUEST_LAYER = "Quest";
    static constexpr const char* MOVE_NEXT_TO_HORSE_TERM = "InfoLabel_MoveNextToHorseToInteract";
    static constexpr int DIALOGUE_ANCHOR = 4;
    static constexpr float TOUCH_WAIT_DELAY = 1.0f;
    static constexpr float REWARD_SHOW_TIME = 2.0f;

    using QuestPtr = std::shared_ptr<StoryQuest>;

    // By FindObject: 0 the healing potion, 1 the chest; each carries a Collectable.
    std::vector<std::string> findItemPrefabs;
    std::string followDestinationPrefab;
    std::string interactButtonOverlayPrefab;
    // One per quest, in ID order; their children are the quest's spawn points.
    std::vector<engine::Ref<engine::Transform>> spawnGroupParents;
    // By FollowStoryQuest::Destination.
    std::vector<engine::Ref<engine::Transform>> destinations;
    Clip healSound;

    std::vector<std::vector<engine::Ref<engine::Transform>>> spawnPointGroups;
    QuestPtr currentStory;
    int currentStoryIndex = NO_CURRENT_STORY;
    int unlockedStoryID = 0;
    // The runner's message box was closed by a touch.
    engine::Event<const QuestPtr&> QuestDialogueClosed;
    std::vector<int> currentlyUsedSpawnIndices;
    int numberOfItemsRemaining = 0;
    int totalItemsInGroup = 0;
    // (done so far, the quest's amount, its progress term)
    engine::Event<int, int, const std::string&> QuestCollectableFound;
    // The quest's name term, when its reward is shown.
    engine::Event<const std::string&> QuestRewardsGranted;

    engine::Ref<OversightModel> oversightModel;
    std::optional<StoryQuestsModel> questsModel;
    engine::Ref<QuestsUI> questsUI;
    engine::Ref<MainViewCollectableUI> collectableUI;
    engine::Ref<UIOverlayDisplayer> overlayDisplayer;
    engine::Ref<HorseSpawner> horseSpawner;
    engine::Ref<TutorialDialogue> tutorialDialogue;

    // Starts a quest, or resumes the current one with its stored points.
    void StartQuest(const QuestPtr& quest);
    void ShowQuestStartInfo(const QuestPtr& quest);
    void InitialiseSpawnPointGroups();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void SetProgressForQuests(const StoryQuestsModel::QuestList& quests);
    bool HasEnoughSpawnPoints(const StoryQuest& quest) const;
    void ResumeQuest(const QuestPtr& quest);
    void StartNewQuest(const QuestPtr& quest);
    void SetQuestProgress(StoryQuest& quest, int progress);
    void HandQuestsToLog(int currentIndex, int playerLevel);
    void StartFindQuest(const StoryQuest& quest);
    void StartFollowQuest(const StoryQuest& quest);
    void StartInteractQuest(const StoryQuest& quest);
    void ClearSpawnsAndDestinations();
    void SpawnQuestCollectable(const std::string& prefab, const std::vector<engine::Ref<engine::Transform>>& group,
                               int index);
    void SpawnQuestFollowHorse(const StoryQuest& quest, const std::vector<engine::Ref<engine::Transform>>& group,
                               int index);
    void SpawnQuestInteractHorse(const StoryQuest& quest, const std::vector<engine::Ref<engine::Transform>>& group,
                                 int index);
    HorseBody* SpawnQuestHorse(engine::Transform& spawnPoint, int horseID, const std::string& horseName);
    engine::Transform* SpawnPoint(const std::vector<engine::Ref<engine::Transform>>& group, int index) const;
    const std::vector<engine::Ref<engine::Transform>>& GroupOf(const StoryQuest& quest) const;

    void CollectedQuestItem(RacingScripts::Collectable& collectable);
    void LedHorseToDestination(FollowDestination& dest, FollowPlayer& follower);
    void HorseHealButtonPressed(InjuredHorse& horse, bool closeEnough);
    void SpawnIndexDone(int spawnIndex, FollowDestination* destination);
    void PlayerLevelledUp(const IntIdEventArgs& args);
    void FinishCurrentStory();
    void GrantQuestRewards(const QuestPtr& quest);
    void ShowPendingRewards();
    void CloseDialogueAfterTouchInput(const QuestPtr& quest);
    engine::Routine StartWaitForTouchInput(QuestPtr quest, float delay);

    void StoreSpawnIndices() const;
    void StoreCurrentStoryIndex() const;
    int PlayerLevel() const;

    // Finished quests whose end text is still up: their XP is paid, their reward shows at
    // the touch that closes the text.
    std::vector<QuestPtr> rewardsToShow;
};

}
