/*
 * Runs one story quest at a time, from the stored state or a go click to its finish. StartQuest
 * resumes or draws spawn points, then spawns items or horses there; pickups, arrivals and heal
 * presses all end in SpawnIndexDone, which removes a point and calls FinishCurrentStory when none
 * is left. currentlyUsedSpawnIndices lists the work still to do and is stored as it shrinks, so a
 * later session can resume. Finishing pays the XP and queues the reward display until a touch
 * closes the text. Awake must have built the point groups before Start resumes a quest.
 */
#include "quests/story/StoryQuestsController.h"

#include "core/common/IntIdEventArgs.h"
#include "core/hub/OversightModel.h"
#include "core/pickups/Collectable.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/follow/UIOverlayDisplayer.h"
#include "mainscene/treasure/MainViewCollectableUI.h"
#include "quests/log/QuestsUI.h"
#include "quests/story/FindStoryQuest.h"
#include "quests/story/FollowDestination.h"
#include "quests/story/FollowPlayer.h"
#include "quests/story/FollowStoryQuest.h"
#include "quests/story/InjuredHorse.h"
#include "quests/story/InteractStoryQuest.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace QuillmoorGames::Stallwend::MainScene {

using Group = std::vector<engine::Ref<engine::Transform>>;

void StoryQuestsController::Awake() {
    oversightModel = FindObjectOfType<OversightModel>();
    questsUI = FindObjectOfType<QuestsUI>();
    overlayDisplayer = FindObjectOfType<UIOverlayDisplayer>();
    horseSpawner = FindObjectOfType<HorseSpawner>();
    if (!tutorialDialogue) tutorialDialogue = FindObjectOfType<TutorialDialogue>();
    collectableUI = GetComponent<MainViewCollectableUI>();
    InitialiseSpawnPointGroups();
    // Closing a start text counts too, so it also shows rewards still queued from a finished
    // quest.
    QuestDialogueClosed.Subscribe(*this, [this](const QuestPtr&) { ShowPendingRewards(); });
}

void StoryQuestsController::InitialiseSpawnPointGroups() {
    spawnPointGroups.clear();
    for (const auto& parent : spawnGroupParents) {
        Group points;
        if (engine::Transform* group = parent.Get())
            for (int i = 0; i < group->childCount(); ++i) points.emplace_back(group->GetChild(i));
        // A missing parent still adds an empty group, because GroupOf looks groups up by quest ID
        // and a skipped entry would shift the later quests onto the wrong points.
        spawnPointGroups.push_back(std::move(points));
    }
}

void StoryQuestsController::Start() {
    questsModel.emplace(runtime());
    if (auto* banner = collectableUI.Get()) {
        QuestCollectableFound.Subscribe(*banner, [banner](int done, int total, const std::string& term) {
            banner->ShowUpdatedTreasuresFound(done, total, term);
        });
        QuestRewardsGranted.Subscribe(*banner, [banner](const std::string& name) {
            banner->ShowQuestComplete(name);
            banner->ShowBanner();
        });
    }
    if (auto* hub = oversightModel.Get())
        hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
            *this, [this](XPandLevelBank&, const IntIdEventArgs& args) { PlayerLevelledUp(args); });

    const auto& stored = runtime().GetProtectedPrefs();
    const int unlocked = stored.GetInt(UNLOCKED_STORY_INDEX_KEY, 0);
    // The upper bound is inclusive, matching the cap in FinishCurrentStory. A stored -2 is read as
    // 0 with a warning, but the stored value is not rewritten here.
    unlockedStoryID = std::clamp(unlocked, 0, StoryQuestsModel::QUEST_COUNT);
    if (unlocked != unlockedStoryID)
        engine::Log::Warning("StoryQuestsController: stored unlocked story " + std::to_string(unlocked) +
                             " read as " + std::to_string(unlockedStoryID));
    const int current = stored.GetInt(CURRENT_STORY_INDEX_KEY, NO_CURRENT_STORY);
    if (current != NO_CURRENT_STORY && !questsModel->GetQuest(current))
        engine::Log::Warning("StoryQuestsController: stored current story " + std::to_string(current) +
                             " is no quest; none is current");
    if (QuestPtr quest = questsModel->GetQuest(current)) {
        // Setting the index first sends StartQuest down its resume branch; otherwise it would draw
        // new points and reset the progress.
        currentStoryIndex = current;
        currentStory = quest;
        StartQuest(quest);
    }
    // Runs after the resume, which may finish the quest and so change both unlockedStoryID and
    // currentStoryIndex.
    SetProgressForQuests(questsModel->Quests);
    // Handed over again because SetProgressForQuests changes progress without telling the log, and
    // because without a stored quest nothing has been handed over yet.
    HandQuestsToLog(currentStoryIndex, PlayerLevel());
    if (auto* log = questsUI.Get()) {
        log->StoryQuestGoClicked.Subscribe(*this, [this](const QuestPtr& quest) { StartQuest(quest); });
        log->StoryQuestInfoClicked.Subscribe(*this, [this](const QuestPtr& quest) { ShowQuestStartInfo(quest); });
    }
}

// Fills up the quests already passed. With unlockedStoryID 4 and quest 2 being redone, quests 0, 1
// and 3 become complete and 2 keeps its own count.
void StoryQuestsController::SetProgressForQuests(const StoryQuestsModel::QuestList& quests) {
    for (const auto& quest : quests)
        if (quest->ID < unlockedStoryID && quest->ID != currentStoryIndex) quest->Progress = quest->ReqAmount;
}

// The running quest keeps its stored points, another one gets new ones; both then share the
// spawning step, which works from currentlyUsedSpawnIndices. The index is stored only after that,
// so an unknown type throws before it is recorded.
void StoryQuestsController::StartQuest(const QuestPtr& quest) {
    if (!quest) return;
    if (currentStoryIndex == quest->ID) {
        ResumeQuest(quest);
        // None left to do: it has finished.
        if (currentStoryIndex == NO_CURRENT_STORY) return;
    } else {
        // Checked first, so that a quest that cannot start leaves the running one as it is.
        if (!HasEnoughSpawnPoints(*quest)) return;
        StartNewQuest(quest);
    }
    // The start methods cast the quest down with static_cast, so Type must match the class that
    // was built.
    switch (quest->Type) {
    case StoryQuestType::FIND: StartFindQuest(*quest); break;
    case StoryQuestType::INTERACT: StartInteractQuest(*quest); break;
    case StoryQuestType::FOLLOW: StartFollowQuest(*quest); break;
    default: throw std::logic_error("StoryQuestsController: story quest type " +
                                    std::to_string(static_cast<int>(quest->Type)) + " is not implemented");
    }
    currentStory = quest;
    currentStoryIndex = quest->ID;
    StoreCurrentStoryIndex();
}

// Asking for 4 with 3 points in the group logs an error and refuses. An ID without a group counts
// as 0 points.
bool StoryQuestsController::HasEnoughSpawnPoints(const StoryQuest& quest) const {
    const int available = static_cast<int>(GroupOf(quest).size());
    if (available >= quest.ReqAmount) return true;
    engine::Log::Error("Not enough spawn points for story quest " + quest.Name + ". Required: " +
                       std::to_string(quest.ReqAmount) + ", available: " + std::to_string(available));
    return false;
}

// The stored points are kept only when they lie in the quest's group, once each, and no more
// than the quest asks for.
void StoryQuestsController::ResumeQuest(const QuestPtr& quest) {
    // With 6 points, an amount of 3 and stored {2, 9, 2, 4}, 9 is out of range and the second 2 is
    // a repeat. {2, 4} stays, two drops are logged, and progress becomes 3 - 2 = 1.
    const int points = static_cast<int>(GroupOf(*quest).size());
    const std::vector<int> stored = runtime().GetArrayPrefs().GetIntArray(CURRENT_SPAWN_POINTS_KEY);
    currentlyUsedSpawnIndices.clear();
    for (const int index : stored) {
        const bool repeated = std::find(currentlyUsedSpawnIndices.begin(), currentlyUsedSpawnIndices.end(), index) !=
                              currentlyUsedSpawnIndices.end();
        if (index >= 0 && index < points && !repeated &&
            static_cast<int>(currentlyUsedSpawnIndices.size()) < quest->ReqAmount)
            currentlyUsedSpawnIndices.push_back(index);
    }
    if (currentlyUsedSpawnIndices.size() != stored.size()) {
        engine::Log::Warning("StoryQuestsController: " + std::to_string(stored.size() - currentlyUsedSpawnIndices.size()) +
                             " stored spawn points of story quest " + quest->Name + " were dropped");
        // Writes the shortened list back, so that the next resume does not meet the same bad
        // entries.
        StoreSpawnIndices();
    }
    numberOfItemsRemaining = static_cast<int>(currentlyUsedSpawnIndices.size());
    totalItemsInGroup = quest->ReqAmount;
    SetQuestProgress(*quest, quest->ReqAmount - numberOfItemsRemaining);
    if (numberOfItemsRemaining == 0) {
        // FinishCurrentStory returns at once without a currentStory. It also sets
        // currentStoryIndex to none, which is how StartQuest knows not to spawn.
        currentStory = quest;
        FinishCurrentStory();
    }
}

void StoryQuestsController::StartNewQuest(const QuestPtr& quest) {
    // Must come before any spawning, because it empties every group, the new quest's own included.
    ClearSpawnsAndDestinations();
    // An abandoned quest loses its partial count: one passed before goes back to full, one not yet
    // finished to 0.
    if (const QuestPtr& previous = currentStory; previous && previous != quest)
        previous->Progress = previous->ID < unlockedStoryID ? previous->ReqAmount : 0;
    currentlyUsedSpawnIndices.clear();
    StoreSpawnIndices();
    numberOfItemsRemaining = 0;
    totalItemsInGroup = quest->ReqAmount;
    SetQuestProgress(*quest, 0);

    // Draws points without repeats: from {0, 1, 2, 3}, position 1 takes index 1 and leaves {0, 2,
    // 3}, so position 1 then means index 2.
    std::vector<int> pool(GroupOf(*quest).size());
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int>(i);
    auto& random = runtime().GetRandom();
    for (int k = 0; k < quest->ReqAmount && !pool.empty(); ++k) {
        const int at = random.Range(0, static_cast<int>(pool.size()));
        currentlyUsedSpawnIndices.push_back(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    StoreSpawnIndices();
    numberOfItemsRemaining = static_cast<int>(currentlyUsedSpawnIndices.size());
    // Only a new start shows the text; a resumed quest goes straight on to spawning.
    ShowQuestStartInfo(quest);
}

void StoryQuestsController::SetQuestProgress(StoryQuest& quest, int progress) {
    quest.Progress = progress;
    // Passes quest.ID rather than currentStoryIndex, which still names the previous quest while
    // StartNewQuest runs.
    HandQuestsToLog(quest.ID, PlayerLevel());
}

void StoryQuestsController::HandQuestsToLog(int currentIndex, int playerLevel) {
    if (auto* log = questsUI.Get(); log && questsModel)
        log->UpdateStoryQuests(questsModel->Quests, currentIndex, unlockedStoryID, playerLevel);
}

void StoryQuestsController::StartFindQuest(const StoryQuest& quest) {
    const auto& find = static_cast<const FindStoryQuest&>(quest);
    if (find.FindObject < 0 || find.FindObject >= static_cast<int>(findItemPrefabs.size())) {
        engine::Log::Error("StoryQuestsController: no item template for find object " + std::to_string(find.FindObject));
        return;
    }
    // Only points still to do get an item, so after a resume the collected ones stay gone.
    for (const int index : currentlyUsedSpawnIndices)
        SpawnQuestCollectable(findItemPrefabs[static_cast<std::size_t>(find.FindObject)], GroupOf(quest), index);
}

void StoryQuestsController::StartFollowQuest(const StoryQuest& quest) {
    const auto& follow = static_cast<const FollowStoryQuest&>(quest);
    // Passes the position in the list, not the spawn index: the position selects the horse's look
    // and name and becomes its FollowerIndex, and the spawn index is looked up from it.
    for (std::size_t i = 0; i < currentlyUsedSpawnIndices.size(); ++i)
        SpawnQuestFollowHorse(quest, GroupOf(quest), static_cast<int>(i));
    // An out-of-range index, an empty reference, a failed template or one without
    // FollowDestination all leave reached null and end in the one error below.
    engine::Transform* destination =
        follow.Destination >= 0 && follow.Destination < static_cast<int>(destinations.size())
            ? destinations[static_cast<std::size_t>(follow.Destination)].Get()
            : nullptr;
    engine::GameObject* marker =
        destination ? runtime().GetTemplates().Instantiate(followDestinationPrefab, destination) : nullptr;
    auto* reached = marker ? marker->GetComponent<FollowDestination>() : nullptr;
    if (!reached) {
        engine::Log::Error("StoryQuestsController: no destination marker for story quest " + quest.Name);
        return;
    }
    reached->DestinationReached.Subscribe(
        *this, [this](FollowDestination& dest, FollowPlayer& follower) { LedHorseToDestination(dest, follower); });
}

void StoryQuestsController::StartInteractQuest(const StoryQuest& quest) {
    for (std::size_t i = 0; i < currentlyUsedSpawnIndices.size(); ++i)
        SpawnQuestInteractHorse(quest, GroupOf(quest), static_cast<int>(i));
}

void StoryQuestsController::ClearSpawnsAndDestinations() {
    auto clear = [this](engine::Transform& point) {
        // Counting down keeps the remaining indices valid even if Destroy takes the child out at
        // once.
        for (int i = point.childCount() - 1; i >= 0; --i) {
            engine::GameObject& child = point.GetChild(i)->gameObject();
            // The interact buttons live under the UI root, not under their horse.
            if (auto* injured = child.GetComponent<InjuredHorse>(); injured && overlayDisplayer)
                overlayDisplayer->DestroyUIOverlay(injured->uiOverlayFollower.Get());
            Destroy(child);
        }
    };
    // Covers every group, not only the current quest's, and removes what stands on the points
    // while the points themselves stay.
    for (const auto& group : spawnPointGroups)
        for (const auto& point : group)
            if (point) clear(*point);
    for (const auto& destination : destinations)
        if (destination) clear(*destination);
}

engine::Transform* StoryQuestsController::SpawnPoint(const Group& group, int index) const {
    return index >= 0 && index < static_cast<int>(group.size()) ? group[static_cast<std::size_t>(index)].Get() : nullptr;
}

const Group& StoryQuestsController::GroupOf(const StoryQuest& quest) const {
    // The static empty group lets the method return a reference even for an ID without points;
    // callers then see size 0.
    static const Group none;
    if (quest.ID < 0 || quest.ID >= static_cast<int>(spawnPointGroups.size())) return none;
    return spawnPointGroups[static_cast<std::size_t>(quest.ID)];
}

void StoryQuestsController::SpawnQuestCollectable(const std::string& prefab, const Group& group, int index) {
    engine::Transform* point = SpawnPoint(group, index);
    engine::GameObject* item = point ? runtime().GetTemplates().Instantiate(prefab, point) : nullptr;
    auto* pickup = item ? item->GetComponentInChildren<RacingScripts::Collectable>(true) : nullptr;
    if (!pickup) {
        engine::Log::Error("StoryQuestsController: the item template \"" + prefab + "\" made no Collectable");
        // Without a pickup the item could never be collected, so it is not left standing.
        if (item) Destroy(*item);
        return;
    }
    pickup->onCollectableHit.Subscribe(*this, [this](RacingScripts::Collectable& taken) { CollectedQuestItem(taken); });
    // CollectedQuestItem reports this number, so it must be the same one held in
    // currentlyUsedSpawnIndices.
    pickup->spawnPointIndex = index;
    if (const int layer = engine::LayerMask::NameToLayer(QUEST_LAYER); layer >= 0) item->SetLayer(layer);
}

void StoryQuestsController::SpawnQuestFollowHorse(const StoryQuest& quest, const Group& group, int index) {
    const auto& follow = static_cast<const FollowStoryQuest&>(quest);
    const std::size_t i = static_cast<std::size_t>(index);
    // With currentlyUsedSpawnIndices {5, 2}, index 1 gives spawn point 2 but the second look id.
    // FollowSpawnID must hold the 2, as that is what SpawnIndexDone searches for.
    const int spawnIndex = currentlyUsedSpawnIndices[i];
    engine::Transform* point = SpawnPoint(group, spawnIndex);
    if (!point || i >= follow.HorseIDs.size()) return;
    // A missing name becomes an empty one and the horse still appears; a missing look id has
    // already stopped the spawn.
    const std::string name = i < follow.HorseNames.size() ? follow.HorseNames[i] : std::string();
    HorseBody* horse = SpawnQuestHorse(*point, follow.HorseIDs[i], name);
    if (!horse) return;
    auto& follower = horse->gameObject().AddComponent<FollowPlayer>();
    follower.FollowSpawnID = spawnIndex;
    follower.FollowerIndex = index;
}

void StoryQuestsController::SpawnQuestInteractHorse(const StoryQuest& quest, const Group& group, int index) {
    const auto& interact = static_cast<const InteractStoryQuest&>(quest);
    const std::size_t i = static_cast<std::size_t>(index);
    const int spawnIndex = currentlyUsedSpawnIndices[i];
    engine::Transform* point = SpawnPoint(group, spawnIndex);
    if (!point || i >= interact.HorseIDs.size()) return;
    HorseBody* horse = SpawnQuestHorse(*point, interact.HorseIDs[i], "");
    if (!horse) return;
    auto& injured = horse->gameObject().AddComponent<InjuredHorse>();
    injured.QuestHorseID = spawnIndex;
    injured.HealedHorse.Subscribe(*this, [this](InjuredHorse& healed, bool closeEnough) {
        HorseHealButtonPressed(healed, closeEnough);
    });
    auto* overlays = overlayDisplayer.Get();
    engine::ui::UIFollowTarget* overlay =
        overlays ? overlays->SpawnUIOverlayForTransform(horse->transform(), interactButtonOverlayPrefab) : nullptr;
    // The button is expected on the overlay's first child and its label on the button's first
    // child. A missing label is tolerated, a missing button is an error.
    engine::Transform* first = overlay && overlay->transform().childCount() > 0 ? overlay->transform().GetChild(0) : nullptr;
    auto* button = first ? first->GetComponent<engine::ui::UIButton>() : nullptr;
    if (!button) {
        engine::Log::Error("StoryQuestsController: the interact overlay \"" + interactButtonOverlayPrefab +
                           "\" has no button");
        return;
    }
    if (button->transform().childCount() > 0)
        if (auto* label = button->transform().GetChild(0)->GetComponent<engine::ui::UILabel>())
            label->SetText(std::string(InteractTypeName(interact.Interact)));
    // A press runs Heal, which raises HealedHorse and so arrives at HorseHealButtonPressed with
    // the closeness.
    button->onClick.Add(injured, &InjuredHorse::Heal);
    // Kept so that a successful press or ClearSpawnsAndDestinations can find the overlay and
    // destroy it.
    injured.uiOverlayFollower = overlay;
}

HorseBody* StoryQuestsController::SpawnQuestHorse(engine::Transform& spawnPoint, int horseID,
                                                  const std::string& horseName) {
    auto* spawner = horseSpawner.Get();
    if (!spawner) {
        engine::Log::Error("StoryQuestsController: the scene has no HorseSpawner; no story horse is made");
        return nullptr;
    }
    auto look = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(horseID));
    HorseBody* body = spawner->SpawnNPCHorse(look, spawnPoint, engine::Vector3::zero, engine::Quaternion::identity);
    if (!body) return nullptr;
    // Sibling index 2 gives the name "StoryHorse_3".
    body->gameObject().name = "StoryHorse_" + std::to_string(spawnPoint.GetSiblingIndex() + 1);
    if (auto* interactable = body->GetComponent<HorseInteractable>()) interactable->SetAsQuestHorse(horseName);
    return body;
}

void StoryQuestsController::CollectedQuestItem(RacingScripts::Collectable& collectable) {
    SpawnIndexDone(collectable.spawnPointIndex, nullptr);
}

void StoryQuestsController::LedHorseToDestination(FollowDestination& dest, FollowPlayer& follower) {
    // Passes the marker along so that the last arrival can tell it that all horses are there.
    SpawnIndexDone(follower.FollowSpawnID, &dest);
}

void StoryQuestsController::HorseHealButtonPressed(InjuredHorse& horse, bool closeEnough) {
    if (!closeEnough) {
        if (auto* hub = oversightModel.Get()) hub->ShowInfo(MOVE_NEXT_TO_HORSE_TERM);
        return;
    }
    if (auto* overlays = overlayDisplayer.Get()) overlays->DestroyUIOverlay(horse.uiOverlayFollower.Get());
    // Drops the reference to the overlay just destroyed, so that later clearing does not reach for
    // it.
    horse.uiOverlayFollower = nullptr;
    if (auto* sound = SoundManager::Instance(); sound && healSound) sound->PlayOnce(healSound);
    SpawnIndexDone(horse.QuestHorseID, nullptr);
}

// One item, horse or interaction done; a report for a point not (or no longer) to do counts
// nothing.
void StoryQuestsController::SpawnIndexDone(int spawnIndex, FollowDestination* destination) {
    if (!currentStory) return;
    // With 3 in total and {4, 7} left, a report for 4 leaves one and makes done 2. A second report
    // for 4 is not found and changes nothing.
    const auto at = std::find(currentlyUsedSpawnIndices.begin(), currentlyUsedSpawnIndices.end(), spawnIndex);
    if (at == currentlyUsedSpawnIndices.end()) return;
    currentlyUsedSpawnIndices.erase(at);
    StoreSpawnIndices();
    numberOfItemsRemaining = static_cast<int>(currentlyUsedSpawnIndices.size());
    const int done = totalItemsInGroup - numberOfItemsRemaining;
    // A quest for a single item skips the found message; FinishCurrentStory sets its progress
    // instead.
    if (totalItemsInGroup > 1) {
        QuestCollectableFound.Raise(done, totalItemsInGroup, currentStory->ProgressTerm);
        SetQuestProgress(*currentStory, done);
    }
    if (numberOfItemsRemaining > 0) return;
    if (destination) destination->AllHorsesReachedDestination();
    FinishCurrentStory();
}

// Rows depend on the level, so the whole list is handed over again with args.ID as the new level.
void StoryQuestsController::PlayerLevelledUp(const IntIdEventArgs& args) { HandQuestsToLog(currentStoryIndex, args.ID); }

// The XP is paid here, beside the stored finish, so that no scene change before the touch
// that closes the end text can lose it; the touch only shows the reward.
void StoryQuestsController::FinishCurrentStory() {
    const QuestPtr quest = currentStory;
    // A second call finds no currentStory and so pays nothing.
    if (!quest) return;
    // Only the newest quest moves the unlock: finishing 4 at unlocked 4 gives 5, while redoing 2
    // leaves it at 4. The XP below is paid in both cases.
    if (currentStoryIndex >= unlockedStoryID) {
        unlockedStoryID = std::min(currentStoryIndex + 1, StoryQuestsModel::QUEST_COUNT);
        runtime().GetProtectedPrefs().SetInt(UNLOCKED_STORY_INDEX_KEY, unlockedStoryID);
    }
    if (auto* hub = oversightModel.Get()) hub->XpAndLevelBank().AddHorseXP(hub->SelectedHorse(), quest->XPReward);
    if (auto* dialogue = tutorialDialogue.Get()) dialogue->ShowMessage(quest->Name, quest->QuestEndDec, DIALOGUE_ANCHOR);
    SetQuestProgress(*quest, totalItemsInGroup);
    rewardsToShow.push_back(quest);
    StartCoroutine(StartWaitForTouchInput(quest, TOUCH_WAIT_DELAY));
    currentStory = nullptr;
    currentStoryIndex = NO_CURRENT_STORY;
    StoreCurrentStoryIndex();
}

void StoryQuestsController::ShowPendingRewards() {
    // Emptied before the rewards are shown, so that a second text closing, even one raised
    // meanwhile, cannot show the same reward twice.
    const std::vector<QuestPtr> finished = std::exchange(rewardsToShow, {});
    for (const auto& quest : finished) GrantQuestRewards(quest);
}

void StoryQuestsController::GrantQuestRewards(const QuestPtr& quest) {
    QuestRewardsGranted.Raise(quest->Name);
    if (auto* log = questsUI.Get()) log->ShowStoryQuestReward(quest->XPReward, REWARD_SHOW_TIME);
    if (auto* sound = SoundManager::Instance()) {
        sound->PlayGainXP();
        sound->PlayCounterIncrement(false);
    }
}

void StoryQuestsController::ShowQuestStartInfo(const QuestPtr& quest) {
    if (!quest) return;
    if (auto* dialogue = tutorialDialogue.Get())
        dialogue->ShowMessage(quest->Name, quest->QuestStartDesc, DIALOGUE_ANCHOR);
    StartCoroutine(StartWaitForTouchInput(quest, TOUCH_WAIT_DELAY));
}

engine::Routine StoryQuestsController::StartWaitForTouchInput(QuestPtr quest, float delay) {
    // The message box takes the touch that closes it: nothing under it is touched.
    auto* dialogue = tutorialDialogue.Get();
    // The hold lives in the coroutine's frame, so it lasts through both waits and ends when the
    // routine does.
    const engine::Subscription hold = dialogue ? dialogue->TakeTouches() : engine::Subscription{};
    // Gives the press that opened the text time to end, since the wait below also accepts a touch
    // that is already down.
    co_await engine::WaitForSeconds{delay};
    // The text does not say that a touch goes on, and every control under the box waits for it.
    if (auto* shown = tutorialDialogue.Get()) shown->ShowTouchHint(true);
    co_await engine::WaitUntil{[] {
        const auto& input = engine::input::Input::Current();
        return input.GetMouseButton(0) || input.touchCount() > 0;
    }};
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
    // Looked up again instead of reusing the first pointer, as the dialogue may have gone during
    // the waits.
    if (auto* dialogue = tutorialDialogue.Get()) dialogue->CloseMessage();
    QuestDialogueClosed.Raise(quest);
}

void StoryQuestsController::StoreSpawnIndices() const {
    runtime().GetArrayPrefs().SetIntArray(CURRENT_SPAWN_POINTS_KEY, currentlyUsedSpawnIndices);
}

void StoryQuestsController::StoreCurrentStoryIndex() const {
    // Also stores NO_CURRENT_STORY after a finish, which keeps Start from resuming the finished
    // quest.
    runtime().GetProtectedPrefs().SetInt(CURRENT_STORY_INDEX_KEY, currentStoryIndex);
}

int StoryQuestsController::PlayerLevel() const {
    const auto* hub = oversightModel.Get();
    // Without an OversightModel the level counts as 1, so quests that need more show their
    // required level.
    return hub ? hub->XpAndLevelBank().PlayerLevel() : 1;
}

void StoryQuestsController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("findItemPrefabs", findItemPrefabs).NeedTemplate("followDestinationPrefab", followDestinationPrefab)
        .NeedTemplate("interactButtonOverlayPrefab", interactButtonOverlayPrefab)
        .Need("spawnGroupParents", spawnGroupParents).Need("destinations", destinations).Need("healSound", healSound);
}

}
