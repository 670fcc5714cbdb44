#pragma once

#include "tests/support/KeptSoundManager.h"
#include "tests/support/ModerationFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/SourceRoot.h"

#include "core/hub/HubModels.h"
#include "core/hub/MainViewShop.h"
#include "core/hub/OversightModel.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/time/MockTimeProvider.h"
#include "core/time/TimeProvider.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/equip/PendingPrizes.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/BoughtHorseSource.h"
#include "mainscene/stables/PrizeHorseSelector.h"
#include "mainscene/stables/Stable.h"
#include "mainscene/stables/StableController.h"
#include "mainscene/stables/StablesCamera.h"
#include "mainscene/stables/StablesModel.h"
#include "mainscene/stables/StablesUI.h"
#include "mainscene/stables/StablesViewOpener.h"
#include "scenes/BootScenes.h"
#include "scenes/PlayScaffold.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace stablestest {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using QuillmoorGames::MockTimeProvider;
using QuillmoorGames::TimeProvider;

// The main view shell's parts that the stables and the level-up panel call, recorded with the
// game time of each call.
class RecordingShell : public engine::Behaviour, public StablesViewOpener, public HorseCloseUpView,
                       public MainViewShop {
public:
    struct Call {
        std::string what;
        double at;
    };
    std::vector<Call> calls;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : calls) names.push_back(c.what);
        return names;
    }
    void ShowStablesView() override { Record("stables"); }
    void ShowHorseCloseUpView() override { Record("closeup"); }
    void ShowGemIAP() override { Record("gems"); }
    void ShowHorseshoeIAP() override { Record("horseshoes"); }
    void ShowPrizeUI() override { Record("prize"); }
    // As the draw does when it opens, the horse's prize due is seen.
    void ShowPrizeUIForHorse(int stableID) override {
        Record("prize " + std::to_string(stableID));
        HorseLevelUpDue(runtime().GetPrefs()).PrizeShown(stableID);
    }
    void ShowPrizeUIWhenFree(int stableID) override { Record("prize " + std::to_string(stableID) + " when free"); }

private:
    void Record(std::string what) { calls.push_back({std::move(what), engine::Time::Current().time()}); }
};

// The prize draw: which slots have an accessory waiting, and whose prize the panel shows.
class StandInPrizes : public engine::Behaviour, public PendingPrizes, public PrizeHorseSelector {
public:
    std::set<int> pending;
    std::vector<int> shown;
    engine::Event<> unlocked;
    bool CheckForPendingAccessories(int horseID) override { return pending.contains(horseID); }
    engine::Event<>& PrizeUnlocked() override { return unlocked; }
    void SetHorseToShow(int stableID) override { shown.push_back(stableID); }
};

class CountingQuests : public QuestProgressCheck {
public:
    int checks = 0;
    std::vector<std::array<int, 3>> farmed; // food, amount, auto-completed
    std::vector<std::pair<FoodType, bool>> fed;
    void CheckCurrentQuests() override { ++checks; }
    void AddToFarmFoodCount(int food, int amount, bool autoCompleted) override {
        farmed.push_back({food, amount, autoCompleted ? 1 : 0});
    }
    void AddToFeedCount(FoodType food, bool autoCompleted) override { fed.emplace_back(food, autoCompleted); }
};

// The game's main scene with the game's terms, a kept sound manager with named clips, the
// scene router, a settable clock, the test word lists, the quests' re-check counted, and the
// stand-ins a test asks for, added while the scene is built.
class StablesScene : public ::testing::Test {
protected:
    test::TestGame game;
    std::shared_ptr<MockTimeProvider> clock;
    std::shared_ptr<CountingQuests> quests = std::make_shared<CountingQuests>();
    bool withShell = false, withPrizes = false;
    // The scene's own prize draw leaves (the stand-in, when asked for, takes its place).
    bool withoutPrizeDraw = false;
    std::function<void()> duringBuild;
    engine::Ref<StablesCamera> stablesCamera;

    static std::filesystem::path Content() {
        return test::L10nFolder();
    }

    void SetUp() override {
        clock = std::make_shared<MockTimeProvider>();
        TimeProvider::SetInstance(clock);
        test::UseModerationFixture(game.runtime());
        // The one-time trail gift is drawn already, and gave nothing: unlocks are the tests' own.
        Protected().SetBool("TrailAwarded", false);
        EXPECT_TRUE(game.runtime().Single<engine::l10n::Localization>().LoadFolder(Content()));
        auto counted = quests;
        game.runtime().Single<HubModels>().Register(HubModels::Slot::QuestsModel, [counted](OversightModel&, auto&) {
            return HubModels::Built().Add<CountingQuests, QuestProgressCheck>(counted);
        });
    }

    void Load() {
        game.runtime().GetSceneManager().Register("MainScene", [this](engine::Scene& scene) {
            if (!QuillmoorGames::Stallwend::TransDDOL::Instance()) {
                auto& sound = test::AddKeptSoundManager();
                engine::GameObject& keep = sound.gameObject();
                for (auto [clip, name] : {std::pair{&sound.forwardButton, "forward"}, {&sound.backButton, "back"},
                                          {&sound.dialogOpen, "dialogOpen"}, {&sound.spendHorseshoes, "spendHorseshoes"},
                                          {&sound.spendGems, "spendGems"}, {&sound.gainConsumable, "gainConsumable"},
                                          {&sound.levelUp, "levelUp"}, {&sound.showInfo, "showInfo"}})
                    *clip = engine::audio::AudioClip::Create(name, 0.1f);
                keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
                keep.AddComponent<StateDDOL>();
            }
            stallwend::scenes::BuildMainScene(scene);
            // Found while the rig is still active; the view's closing switches it off.
            stablesCamera = engine::Object::FindObjectOfType<StablesCamera>();
            GameObject& scripts = *GameObject::FindWithTag(stallwend::scenes::kScriptsTag);
            // The recording shell stands in for the real one, which leaves at once.
            if (withShell) {
                engine::Object::Destroy(scripts.GetComponent<MainViewGUICallerScript>());
                scripts.AddComponent<RecordingShell>();
            }
            if (withPrizes || withoutPrizeDraw) {
                RemoveSceneOwn<PendingPrizes>();
                RemoveSceneOwn<PrizeHorseSelector>();
            }
            if (withPrizes) scripts.AddComponent<StandInPrizes>();
            if (duringBuild) duringBuild();
        });
        // The loading scene the router passes through, as a stand-in of its own.
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { GameObject::Create("Loading"); });
        // A profile past the intro story, which would otherwise take the scene's camera and groups,
        // unless the test stored the intro's state itself.
        if (!Plain().HasKey("storyboard_isComplete")) Arrays().SetBool("storyboard_isComplete", true);
        ASSERT_TRUE(game.LoadScene("MainScene"));
    }

    // The scene's own parts of one kind go, so the code under test meets only a stand-in (or none).
    template <class Part>
    static void RemoveSceneOwn() {
        for (Part* part : engine::Object::FindObjectsOfType<Part>())
            if (auto* component = dynamic_cast<engine::Component*>(part)) engine::Object::Destroy(component);
    }

    // --- the stores, before the scene loads ---
    engine::prefs::ArrayStore& Arrays() { return game.runtime().GetArrayPrefs(); }
    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
    engine::prefs::PlainStore& Plain() { return game.runtime().GetPrefs(); }
    void StoreLevel(int level) { Protected().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[level - 1]); }
    // Per slot; the rest take the model's defaults.
    void StoreLevels(std::vector<int> levels) {
        levels.resize(20, 1);
        Arrays().SetIntArray(StablesModel::STABLE_LEVEL_KEY, levels);
    }
    void StoreOccupants(std::vector<int> occupants) {
        occupants.resize(20, -1);
        Arrays().SetIntArray(StablesModel::STABLE_HORSES_KEY, occupants);
    }
    void StoreTimes(const char* key, std::vector<std::string> times) {
        times.resize(20);
        Arrays().SetStringArray(key, times);
    }
    std::string Date(double minutesFromNow) const {
        return engine::DateText::ToStorage(clock->currentTime.AddMinutes(minutesFromNow));
    }
    // A horse at home in each slot given, with its catalogue look.
    void StoreHorsesAtHome(const std::vector<int>& occupants) {
        StoreOccupants(occupants);
        auto& records = game.runtime().Single<HorseDataManager>();
        for (std::size_t s = 0; s < occupants.size(); ++s)
            if (occupants[s] >= 0)
                records.AddNewHorseData(static_cast<int>(s), std::make_shared<HorseData>(
                                                                  BaseHorseDataContainer::Instance().GetBaseHorseData(occupants[s])));
    }

    // --- the scene ---
    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    StablesModel& Model() { return *Hub().Model<StablesModel>(); }
    StableController& Controller() { return *game.Find<StableController>(); }
    StablesUI& View() { return *game.Find<StablesUI>(); }
    StablesCamera& Camera() { return *stablesCamera; }
    UIFramework& Framework() { return *game.Find<UIFramework>(); }
    RecordingShell& Shell() { return *game.Find<RecordingShell>(); }
    // The scene's horse shop raising its bought horse, as it does once its checks pass.
    void BuyFromShop(int horseID) {
        BoughtHorseSource& shop = *game.Find<BoughtHorseSource>();
        shop.OnBoughtHorse().Raise(shop, IntIdEventArgs(horseID));
    }
    StandInPrizes& Prizes() { return *game.Find<StandInPrizes>(); }
    // The stable object standing in a slot's place, or none.
    Stable* StableIn(int slot) {
        engine::GameObject* row = GameObject::Find("StablesRow");
        if (!row) return nullptr;
        engine::Transform* place = row->transform().GetChild(slot);
        return place->childCount() > 0 ? place->GetChild(0)->GetComponent<Stable>() : nullptr;
    }
    std::string Toast() {
        return Framework().info->transform().GetChild(0)->GetChild(0)->GetComponent<engine::ui::UILabel>()->text();
    }
    bool ToastShown() { return !Framework().canShowInfo(); }
    int Plays(const char* clip) {
        const auto& log = engine::audio::AudioLog::Current();
        return log.Count(engine::audio::AudioEvent::Play, clip) + log.Count(engine::audio::AudioEvent::OneShot, clip);
    }
    // Opens the stables view through the shell, and lets the panels come in.
    void OpenView() {
        ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/BottomLeft/StablesButton")));
        game.RunFor(1.0);
    }
    // The labels and buttons on screen, as the front end prints them.
    std::vector<std::string> Screen() { return engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot()); }
    // Some line on screen holds the text (buttons carry their number first).
    bool ShownSomewhere(const std::string& part) {
        const auto lines = Screen();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    bool OnScreen(const std::string& line) {
        const auto lines = Screen();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}
