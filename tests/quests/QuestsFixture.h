/*
 * Sets up a small play scene in which the quest model and the stables are real and the farms are a
 * fake the test can alter. SetUp only registers the factories and the "Play" scene; the models
 * come into being in Load, so stored prefs, starting farm levels and duringBuild have to be in
 * place before it. The fake is shared with the hub, which lets a test change a farm and have the
 * model's next check see it. The helpers write prefs in the form the model reads and look the
 * models up afresh, so they also work after a second load.
 */
#pragma once

#include "tests/support/TestGame.h"

#include "core/hub/FarmLevelUp.h"
#include "core/hub/HubModels.h"
#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/stables/StablesModel.h"
#include "quests/level/FarmCounts.h"
#include "quests/level/QuestsModel.h"
#include "scenes/PlayScaffold.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace queststest {

using namespace QuillmoorGames::Stallwend;

// Four farms as the quests see them: their levels, how many are available, the completer's
// upgrade and the level reward's, each recorded in `log`.
class FakeFarms : public FarmCounts, public FarmLevelUp {
public:
    std::vector<int> levels{1, 1, 1, 1};
    // How many farms, from the first on, GetFarmsOfEachLevel counts; GetFarmLevels gives all four
    // regardless. Must not exceed the size of levels.
    int available = 2;
    // Borrowed from the fixture; while it is null the upgrades still happen but are not recorded.
    std::vector<std::string>* log = nullptr;

    std::vector<int> GetFarmLevels() const override { return levels; }
    std::vector<int> GetFarmsOfEachLevel() const override {
        std::vector<int> counts(5, 0);
        // Levels 1 to 5 map to indexes 0 to 4, so a level outside that range would write out of
        // bounds. With levels {2, 1, 2, 1} and two farms available the result is {1, 1, 0, 0, 0}.
        for (int f = 0; f < available; ++f) ++counts[static_cast<std::size_t>(levels[static_cast<std::size_t>(f)] - 1)];
        return counts;
    }
    bool FarmIsUpgrading(int) const override { return false; }
    void UpgradeFarmViaCompleter(int requiredLevel) override {
        // Picks the farm closest below the required level, the first one on a tie. For levels {2,
        // 1, 3, 1} and a required 3, farm 0 rises from 2 to 3. When no farm is below, nothing
        // rises, but the call is still recorded.
        int best = -1;
        for (int f = 0; f < 4; ++f) {
            const int l = levels[static_cast<std::size_t>(f)];
            if (l < requiredLevel && (best < 0 || l > levels[static_cast<std::size_t>(best)])) best = f;
        }
        if (best >= 0 && levels[static_cast<std::size_t>(best)] < 5) ++levels[static_cast<std::size_t>(best)];
        if (log) log->push_back("farmCompleter");
    }
    void UpgradeFarmViaLevelUp() override {
        // min_element gives the first of equal minima, so {2, 1, 1, 1} raises farm 1. At level 5
        // nothing rises, though the call is recorded all the same.
        auto lowest = std::min_element(levels.begin(), levels.end());
        if (*lowest < 5) ++*lowest;
        if (log) log->push_back("farmLevelUp");
    }
};

// A play scene (the scaffold: UI root, framework, hub) whose hub builds the real stables and
// quest models over the test's farms.
class QuestsScene : public ::testing::Test {
public:
    test::TestGame game;
    // One object serves each scene the test loads, so farm levels carry over a reload.
    std::shared_ptr<FakeFarms> farms = std::make_shared<FakeFarms>();
    std::vector<std::string> log;
    std::function<void(engine::Scene&)> duringBuild;

    void SetUp() override {
        farms->log = &log;
        auto shared = farms;
        auto& models = game.runtime().Single<HubModels>();
        models.Register(HubModels::Slot::FarmModel, [shared](OversightModel&, engine::prefs::Stores&) {
            return HubModels::Built().Add<FakeFarms, FarmLevelUp>(shared);
        });
        models.Register(HubModels::Slot::QuestsModel, [shared](OversightModel& hub, engine::prefs::Stores& stores) {
            // The model gets the same farms as the hub's farm slot, so an upgrade made through the
            // hub shows in the quest counts.
            return HubModels::Built().Add<QuestsModel, QuestProgressCheck, QuestRunCounter>(
                std::make_shared<QuestsModel>(hub, stores, shared));
        });
        game.runtime().GetSceneManager().Register("Play", [this](engine::Scene& scene) {
            stallwend::scenes::AddPlayScaffold(scene);
            // Runs after the scaffold has been added, for tests that need more objects in the
            // scene; left empty, it is skipped.
            if (duringBuild) duringBuild(scene);
        });
    }

    void Load() { ASSERT_TRUE(game.LoadScene("Play")); }

    engine::prefs::ArrayStore& Arrays() { return game.runtime().GetArrayPrefs(); }
    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
    engine::prefs::PlainStore& Plain() { return game.runtime().GetPrefs(); }
    // Looked up on each call, because a reload replaces the hub; references taken from it must not
    // be kept across LoadScene.
    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    QuestsModel& Model() { return *Hub().Model<QuestsModel>(); }
    MainScene::StablesModel& Stables() { return *Hub().Model<MainScene::StablesModel>(); }
    XPandLevelBank& Xp() { return Hub().XpAndLevelBank(); }

    // The level is stored only as XP: level 1 is index 0 of the curve, so the lowest level that
    // may be passed is 1.
    void StoreLevel(int level) { Protected().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[level - 1]); }
    // The first horse in slot 0, as a player who has finished the tutorial has.
    void StoreGameMode() { Plain().SetString("Mode", "Game"); }
    void StoreList(std::vector<int> types, std::vector<int> quantities, std::vector<int> levels) {
        // The stored arrays have seven slots and -1 marks an empty one: a single race becomes the
        // race followed by six times -1. Longer lists are cut to seven.
        types.resize(7, -1);
        quantities.resize(7, -1);
        levels.resize(7, -1);
        Arrays().SetIntArray(QuestsModel::CURRENT_QUEST_TYPES, types);
        Arrays().SetIntArray(QuestsModel::QUEST_REQ_QUANTITY, quantities);
        Arrays().SetIntArray(QuestsModel::QUEST_REQ_LEVEL, levels);
    }
    std::vector<int> Types() {
        std::vector<int> types;
        for (const auto& q : Model().GetCurrentQuests()) types.push_back(static_cast<int>(q->Type));
        return types;
    }
    std::vector<bool> StoredClaimable() { return Arrays().GetBoolArray(QuestsModel::CLAIMABLE_QUESTS_KEY, false, 7); }
    // The XP that takes the player from the start of the current level to the next.
    int XpToNextLevel() {
        // The level, used as an index, points at the next level's threshold, since the current one
        // sits at level - 1.
        return DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(Xp().PlayerLevel())] - Xp().GetPlayerXP();
    }
};

}
