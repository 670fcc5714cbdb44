/*
 * Lets a test play the story quests in the main scene as a rider would. Saved values are written
 * first, then LoadMain brings up the scene, and from then on the helpers find the runner, spawn
 * points, markers, dialogue and log rows in it. Moving the rider or touching the screen also runs
 * a few frames, after which the saved values and the scene show the outcome. Helpers that reach
 * into the scene need LoadMain to have succeeded, as they dereference what they find.
 */
#pragma once

#include "tests/quests/QuestLogFixture.h"

#include "core/pickups/Collectable.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "mainscene/treasure/MainViewCollectableUI.h"
#include "mainscene/world/HorseMovement.h"
#include "mainscene/world/PlayerSpawner.h"
#include "quests/story/FollowDestination.h"
#include "quests/story/FollowPlayer.h"
#include "quests/story/InjuredHorse.h"
#include "quests/story/StoryQuestPanel.h"
#include "quests/story/StoryQuestsController.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/net/Client.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/ui/UIFollowTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace storytest {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The game's "MainScene" for a returning player (past the tutorial, a horse in slot 0) with
// the story runner, over the quest log's fixture and its recording shell.
class StoryRunnerScene : public queststest::QuestLogScene {
public:
    void SetUp() override {
        // Set ahead of the base set-up so that the choice is already in place when that runs.
        withShell = true;
        QuestLogScene::SetUp();
        StoreGameMode();
    }

    // In the offline room, where the spawner puts the player on a horse.
    void LoadMain() {
        auto& client = game.runtime().Single<engine::net::Client>();
        // A test may load the scene again as a restart; the room of the first load is then kept. A
        // failed assertion here leaves only this function, not the test that called it.
        if (!client.InRoom()) {
            ASSERT_TRUE(client.SetOfflineMode(true));
            ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        }
        QuestLogScene::LoadMain();
        // Gives the spawner a second of game time, since Rider() dereferences the horse without a
        // check.
        game.RunFor(1.0);
        ASSERT_NE(game.Find<PlayerSpawner>()->PlayerHorse(), nullptr);
    }

    // Searched for on each call, so after another LoadMain it gives the runner of the new scene,
    // which a reference kept from before would not.
    StoryQuestsController& Runner() { return *game.Find<StoryQuestsController>(); }
    std::shared_ptr<StoryQuest> Quest(int id) { return Runner().questsModel->GetQuest(id); }
    // The fallback of -99 tells a key that was never written from a stored -1, which means no
    // current quest.
    int StoredCurrent() { return Protected().GetInt(StoryQuestsController::CURRENT_STORY_INDEX_KEY, -99); }
    int StoredUnlocked() { return Protected().GetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, -99); }
    std::vector<int> StoredPoints() { return Arrays().GetIntArray(StoryQuestsController::CURRENT_SPAWN_POINTS_KEY); }
    // Stored before the scene loads, as a quest left running would have.
    void StoreRunning(int quest, std::vector<int> points, int unlocked) {
        // Nothing is checked here, so a test can store quest 19 or point -2 to see how the runner
        // reads them.
        Protected().SetInt(StoryQuestsController::CURRENT_STORY_INDEX_KEY, quest);
        Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, unlocked);
        Arrays().SetIntArray(StoryQuestsController::CURRENT_SPAWN_POINTS_KEY, points);
    }

    engine::Transform& Point(int quest, int index) {
        // There is no bounds check: index must lie from 0 to GroupSize(quest) - 1.
        return *Runner().spawnPointGroups[static_cast<std::size_t>(quest)][static_cast<std::size_t>(index)];
    }
    int GroupSize(int quest) { return static_cast<int>(Runner().spawnPointGroups[static_cast<std::size_t>(quest)].size()); }
    // What stands at a spawn point now (destroyed objects are no longer found).
    template <class T>
    T* At(int quest, int index) {
        // A destroyed child is skipped without ending the search. A pickup that was collected but
        // not yet destroyed is still returned, so callers that care must ask WasCollected().
        engine::Transform& point = Point(quest, index);
        for (int i = 0; i < point.childCount(); ++i) {
            engine::GameObject& child = point.GetChild(i)->gameObject();
            if (child.IsDestroyed()) continue;
            if (T* found = child.GetComponentInChildren<T>(true)) return found;
        }
        return nullptr;
    }
    // The spawn points of a quest holding something of kind T, by index.
    template <class T>
    std::vector<int> Occupied(int quest) {
        // Indices come out ascending whatever order the points were drawn in: 3 and 1 give {1, 3}.
        std::vector<int> indices;
        for (int i = 0; i < GroupSize(quest); ++i)
            if (At<T>(quest, i)) indices.push_back(i);
        return indices;
    }
    FollowDestination* Marker(int destination) {
        engine::Transform& place = *Runner().destinations[static_cast<std::size_t>(destination)];
        for (int i = 0; i < place.childCount(); ++i)
            if (auto* marker = place.GetChild(i)->GetComponent<FollowDestination>();
                marker && !marker->gameObject().IsDestroyed())
                return marker;
        return nullptr;
    }

    engine::GameObject& Rider() { return *game.Find<PlayerSpawner>()->PlayerHorse(); }
    // Puts the own horse there, standing; the triggers meet it in the next frame.
    void RideTo(engine::Vector3 at) {
        engine::GameObject& rider = Rider();
        rider.transform().SetPosition(at);
        // Warp takes the agent along, so that it does not go on from its old place.
        if (auto* agent = rider.GetComponent<engine::nav::NavMeshAgent>()) agent->Warp(at);
        game.RunFrames(2);
    }
    // A finger on the screen for a frame.
    void Touch() {
        auto& input = game.runtime().Single<engine::input::Input>();
        // Press and release each get a frame of their own, so the game sees both.
        input.InjectTouchDown(0, {20, 20});
        game.RunFrames(1);
        input.InjectTouchUp(0);
        game.RunFrames(1);
    }
    TutorialDialogue& Dialogue() { return *game.Find<TutorialDialogue>(); }
    std::string DialogueTitle() { return Dialogue().titleLabel->UiLabel()->text(); }
    std::string DialogueText() { return Dialogue().dialogueLabel->UiLabel()->text(); }
    std::string Translated(const std::string& term) {
        // A missing term gives its name with a question mark in front, so the comparison fails
        // with a readable text.
        return game.runtime().Single<engine::l10n::Localization>().GetTranslation(term).value_or("?" + term);
    }
    int HorseXP() { return Xp().GetHorseXP(0); }
    int Played(const std::string& clip) {
        const auto& log = engine::audio::AudioLog::Current();
        // A clip can be started in either way, so both counts are added.
        return log.Count(engine::audio::AudioEvent::Play, clip) + log.Count(engine::audio::AudioEvent::OneShot, clip);
    }
    // The story tab's rows, once opened.
    std::vector<StoryQuestPanel*> StoryRows() {
        std::vector<StoryQuestPanel*> rows;
        auto& grid = Log().storyQuestsGrid->transform();
        // Rows keep the grid's child order, which lets tests index them by quest ID.
        for (int i = 0; i < grid.childCount(); ++i)
            if (auto* row = grid.GetChild(i)->GetComponent<StoryQuestPanel>()) rows.push_back(row);
        return rows;
    }
    void OpenStoryTab() {
        test::OpenPanel(Log(), [this] { Log().Show(); });
        if (!Log().showingStoryQuests()) Log().ShowStoryQuests();
        game.RunFor(0.5);
    }
    // An unset reference counts as not shown. Only the button's own flag is read, so a hidden
    // parent makes no difference.
    static bool Shows(const engine::Ref<engine::ui::UIButton>& button) { return button && button->gameObject().activeSelf(); }
};

}
