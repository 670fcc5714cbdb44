#include "tests/support/ScriptFolder.h"
#include "tests/support/TestGame.h"

#include "scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Templates.h"
#include "engine/net/Client.h"
#include "engine/prefs/PlainStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

// A profile as the game finds it when it starts.
struct LaunchProfile {
    const char* name;
    void (*store)(engine::Runtime&);
};

const LaunchProfile kProfiles[] = {
    {"FirstLaunch", [](engine::Runtime&) {}},
    {"Returning", [](engine::Runtime& rt) { test::StoreReturningPlayer(rt); }},
};

// A scene the game registers, loaded by name and played a while; "Init" boots through the
// loading scene into the main scene as the game does, and the race scene is entered in a local
// room of its mode, as the router enters a solo race.
struct SceneCase {
    const char* scene;
    int gameMode;  // -1: not a race
};

const SceneCase kScenes[] = {
    {"Init", -1},       {"Trans", -1},      {"Start", -1},       {"MainScene", -1},    {"RacingScene", 2},
    {"RacingScene", 0}, {"UIPrototype", -1}, {"RacePrototypes", -1}, {"TempLikeTest", -1},
};

void PrintTo(const SceneCase& scene, std::ostream* out) { *out << scene.scene; }
void PrintTo(const LaunchProfile& profile, std::ostream* out) { *out << profile.name; }

// What the check said, one report a line.
std::string Reports(engine::Runtime& rt) {
    std::string said;
    for (const auto& line : rt.Logs().Lines())
        if (line.text.starts_with(engine::RequiredReferences::kReportPrefix)) said += line.text + "\n";
    return said;
}

class SceneReferences : public ::testing::TestWithParam<std::tuple<SceneCase, LaunchProfile>> {};

// Every component of every scene the game builds, and of the templates it makes as it runs, has
// the references its builder must set: a builder that forgets one fails here, and the report
// names the component, its object and the field.
TEST_P(SceneReferences, EveryRequiredReferenceIsSetWhenTheSceneIsBuilt) {
    const auto& [scene, profile] = GetParam();
    test::TestGame game;
    ASSERT_TRUE(stallwend::scenes::LoadGameContent(game.runtime()));
    profile.store(game.runtime());
    if (scene.gameMode >= 0) {
        game.runtime().GetPrefs().SetInt("gamemode", scene.gameMode);
        auto& client = game.runtime().Single<engine::net::Client>();
        client.SetOfflineMode(true);
        client.CreateRoom("RACE 000001 Solo");
    }
    ASSERT_TRUE(game.LoadScene(scene.scene));
    game.RunFor(20);
    EXPECT_EQ(Reports(game.runtime()), "");
}

std::string CaseName(const ::testing::TestParamInfo<SceneReferences::ParamType>& info) {
    const SceneCase& scene = std::get<0>(info.param);
    std::string name = std::string(scene.scene) + "_" + std::get<1>(info.param).name;
    if (scene.gameMode >= 0) name += "_Mode" + std::to_string(scene.gameMode);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneReferences,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kProfiles)), CaseName);

// Each object template the game registers, made on its own in the main scene, has the references
// its template builder sets (those its maker sets after making it are not required of it): so the
// templates a short play does not reach (a race's pickups, the rows of a full log) are held to it too.
TEST(TemplateReferences, EveryTemplateHasTheReferencesItsBuilderSets) {
    test::TestGame game;
    ASSERT_TRUE(stallwend::scenes::LoadGameContent(game.runtime()));
    test::StoreReturningPlayer(game.runtime());
    ASSERT_TRUE(game.LoadScene("MainScene"));
    auto& templates = game.runtime().GetTemplates();
    const auto names = templates.Names();
    ASSERT_GT(names.size(), 200u) << "every folder's parts are registered";
    engine::GameObject& holder = engine::GameObject::Create("TemplateHolder");
    for (const std::string& name : names) EXPECT_NE(templates.Instantiate(name, &holder.transform()), nullptr) << name;
    EXPECT_EQ(Reports(game.runtime()), "");
}

}
