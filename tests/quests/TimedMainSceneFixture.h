/*
 * Gives the timed event tests a main scene running in a test game, with a profile they can set up
 * beforehand. The Store methods write progress into the protected store, Load builds the scene on
 * top of it, and the readers then look at objects and labels by path. On request two recording
 * components replace the real shell and drop timer and write into one shared list, so a test can
 * check the order of their calls.
 */
#pragma once

#include "tests/support/KeptSoundManager.h"
#include "tests/support/TestGame.h"
#include "tests/support/SourceRoot.h"
#include "tests/support/ShownObjects.h"

#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "engine/prefs/ArrayStore.h"
#include "core/hub/ShopGridFlags.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/time/TimeProvider.h"
#include "mainscene/shell/CurrencyDropSchedule.h"
#include "mainscene/shell/CurrencyDropTimer.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MainViewShell.h"
#include "quests/timed/TimedEventModel.h"
#include "scenes/BootScenes.h"
#include "scenes/PlayScaffold.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace timedtest {

using CallOrder = std::vector<std::string>;

// The main view shell as the claim dialog calls it back; records the close.
class RecordingShell : public engine::Behaviour, public QuillmoorGames::Stallwend::MainScene::MainViewShell {
public:
    // Borrowed from the fixture; while it is null, nothing is recorded.
    CallOrder* order = nullptr;
    // Runs before "close" is added, so a callback that looks at the list sees only what happened
    // earlier.
    std::function<void()> onHideClaim;
    void ShowQuestsUI() override {}
    void HideQuestsUI() override {}
    void ShowEventsUI() override {}
    void HideEventsUI() override {}
    void ShowClaimDropUI() override {}
    void ShowClaimDropUIWhenFree() override {}
    void HideClaimDropUI() override {
        if (onHideClaim) onHideClaim();
        if (order) order->push_back("close");
    }
    void ShowMenuUI() override {}
    void HideMenuUI() override {}
    void ShowShopUI() override {}
    void HideStablesView() override {}
    // The fixed answers describe a player in the main view with no menu, horse or stable view
    // open.
    bool InMainViewNoMenuShowing() const override { return true; }
    bool InHorseFollowView() const override { return false; }
    bool ShowingStableView() const override { return false; }
    // The events exist so that others can subscribe; nothing in this class raises them.
    engine::Event<>& QuestLogShown() override { return questLogShown; }
    engine::Event<>& ClaimQuestShown() override { return claimQuestShown; }
    engine::Event<>& ReturnedToMainViewUI() override { return returned; }

private:
    engine::Event<> questLogShown, claimQuestShown, returned;
};

// The free currency drop's timer as the claim starts the next drop.
class RecordingDropTimer : public engine::Behaviour, public QuillmoorGames::Stallwend::MainScene::CurrencyDropSchedule {
public:
    CallOrder* order = nullptr;
    std::function<void()> onSet;
    // Calls the hook first and records after it, as the shell does, then answers with a time five
    // hours ahead, without scheduling anything.
    engine::DateTime SetNewDropTime() override {
        if (onSet) onSet();
        if (order) order->push_back("next drop");
        return QuillmoorGames::TimeProvider::Now().AddHours(5);
    }
};

// The game's "MainScene" with the game's terms and a kept sound manager; the shell and the drop
// timer are stand-ins the test reads, added when asked.
class TimedMainScene : public ::testing::Test {
protected:
    test::TestGame game;
    // Read while the scene is being built, so it has to be set before Load.
    bool withShell = false;
    CallOrder order;

    static std::filesystem::path Content() {
        return test::L10nFolder();
    }

    void SetUp() override {
        auto& loc = game.runtime().Single<engine::l10n::Localization>();
        EXPECT_TRUE(loc.LoadFolder(Content()));
        // The level quests' task texts, as the tests read them whatever their wording in the content.
        EXPECT_TRUE(loc.LoadText(R"({"terms": {
            "Quest_FarmCarrot": {"en": "Farm {[QUANTITY]} Carrots"},
            "Quest_FeedHorseApple": {"en": "Feed {[QUANTITY]} Apples"},
            "Quest_CompleteFreeRun": {"en": "Finish {[QUANTITY]} free runs"}}})", "test terms"));
        Protected().SetBool("TrailAwarded", false);
    }

    // May be called more than once in a test: the stores keep their values, so a second call acts
    // like another start of the game with the same profile.
    void Load() {
        game.runtime().GetSceneManager().Register("MainScene", [this](engine::Scene& scene) {
            // These objects outlive a scene change. The check keeps a second Load from adding
            // another set beside the first, and they are made before the scene so that its objects
            // can find them.
            if (!QuillmoorGames::Stallwend::TransDDOL::Instance()) {
                auto& sound = test::AddKeptSoundManager();
                engine::GameObject& keep = sound.gameObject();
                sound.backButton = engine::audio::AudioClip::Create("back", 0.1f);
                keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
                keep.AddComponent<QuillmoorGames::Stallwend::StateDDOL>();
            }
            stallwend::scenes::BuildMainScene(scene);
            engine::GameObject& scripts = *engine::GameObject::FindWithTag(stallwend::scenes::kScriptsTag);
            if (withShell) {
                // The recording shell and drop timer stand in for the real ones, which leave at once.
                engine::Object::Destroy(scripts.GetComponent<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript>());
                for (auto* timer : engine::Object::FindObjectsOfType<QuillmoorGames::Stallwend::MainScene::CurrencyDropTimer>())
                    engine::Object::Destroy(timer);
                scripts.AddComponent<RecordingShell>().order = &order;
                scripts.AddComponent<RecordingDropTimer>().order = &order;
            }
        });
        // A bare scene under this name lets the game change to it without building a real one.
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { engine::GameObject::Create("Loading"); });
        // A profile past the intro story, which would otherwise take the scene's camera and groups.
        game.runtime().GetArrayPrefs().SetBool("storyboard_isComplete", true);
        // A fatal failure leaves only this method, so the calling test still runs on after a
        // failed load.
        ASSERT_TRUE(game.LoadScene("MainScene"));
    }

    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
    engine::prefs::PlainStore& Plain() { return game.runtime().GetPrefs(); }
    // Stores only the XP, from which the level follows. Levels count from 1 and the curve from 0,
    // so level 3 stores entry 2; a level below 1 would read outside the table.
    void StoreLevel(int level) {
        Protected().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[level - 1]);
    }
    // The event and the stage count from 0, and the timer is text in the form that HoursFromNow
    // returns. Call it before Load, which builds the scene from these values.
    void StoreChain(int event, int stage, QuillmoorGames::Stallwend::TimedEventState state, int progress,
                    const std::string& timer) {
        using M = QuillmoorGames::Stallwend::TimedEventModel;
        Protected().SetInt(M::CURRENT_EVENT_KEY, event);
        Protected().SetInt(M::CURRENT_EVENT_STAGE_KEY, stage);
        Protected().SetInt(M::CURRENT_EVENT_STATE_KEY, static_cast<int>(state));
        Protected().SetInt(M::CURRENT_EVENT_PROGRESS_KEY, progress);
        Protected().SetString(M::CURRENT_EVENT_TIMER_KEY, timer);
    }
    // Fractions and negative values work: 0.05 is 3 minutes ahead and -0.01 is 36 seconds ago. The
    // time is taken at the call, so moving the clock afterwards does not shift a stored timer.
    static std::string HoursFromNow(double hours) {
        return engine::DateText::ToStorage(QuillmoorGames::TimeProvider::Now().AddHours(hours));
    }
    // Found in the loaded scene and dereferenced unchecked, so it needs a Load first.
    QuillmoorGames::Stallwend::OversightModel& Hub() { return *game.Find<QuillmoorGames::Stallwend::OversightModel>(); }
    // What the label at that path shows; empty when it is not drawn.
    static std::string Shown(const std::string& path) { return test::ShownText(path); }
    static bool Active(const std::string& path) { return test::IsShown(path); }
};

}
