#include "scenes/GameScenes.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/TestGame.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"
#include "engine/ui/BoundCallCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Profile {
    const char* name;
    std::function<void(engine::Runtime&)> store;
};

std::ostream& operator<<(std::ostream& out, const Profile& profile) { return out << profile.name; }

class BoundCalls : public ::testing::TestWithParam<Profile> {
protected:
    // The calls bound by name that their targets would refuse, on every object of the loaded
    // scenes, as "<scene>: <path> <list> -> <target>.<method>: <reason>".
    void Collect(const engine::Scene& scene) {
        for (const engine::ui::UnresolvedCall& call : engine::ui::FindUnresolvedCalls(scene))
            refused.insert(scene.name + ": " + call.path + " " + call.list + " -> " + call.target + "." + call.method +
                           ": " + call.reason);
    }
    // A room of the scene's kind in the offline mode, as the router would have joined.
    bool JoinRoomFor(const std::string& scene) {
        auto& client = game.runtime().Single<engine::net::Client>();
        if (client.InRoom()) client.LeaveRoom();
        if (scene == "MainScene") return client.CreateRoom("MAIN 000001 Offline");
        if (scene == "RacingScene") return client.CreateRoom("RACE 000001 Solo");
        return true;
    }

    test::TestGame game;
    std::set<std::string> refused;
    std::set<std::string> built;
};

// Every scene the game registers, built for the profile and run for a while: no call bound by
// method name in a button, toggle, input, bar or tween, inactive ones included, names a method
// its target has not registered or one that takes arguments; each is seen as the scene is
// built and again once it has run (rows and dialogs its start makes).
TEST_P(BoundCalls, NoSceneBindsACallItsTargetWouldRefuse) {
    engine::Runtime& rt = game.runtime();
    ASSERT_TRUE(stallwend::scenes::LoadGameContent(rt));
    GetParam().store(rt);
    ASSERT_TRUE(rt.Single<engine::net::Client>().SetOfflineMode(true));
    auto& scenes = rt.GetSceneManager();
    scenes.AddBuiltCheck([this](engine::Scene& scene) {
        built.insert(scene.name);
        Collect(scene);
    });
    std::vector<std::string> registered;
    for (int i = 0; const auto name = scenes.SceneNameByBuildIndex(i); ++i) registered.push_back(*name);
    for (const char* name : {"Init", "Trans", "Start", "MainScene", "RacingScene", "UIPrototype", "RacePrototypes"})
        EXPECT_THAT(registered, ::testing::Contains(name));

    for (const std::string& name : registered) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(JoinRoomFor(name));
        ASSERT_TRUE(game.LoadScene(name));
        game.RunFor(2);
        Collect(scenes.GetActiveScene());
        Collect(scenes.KeptScene());
    }
    for (const std::string& name : registered) EXPECT_TRUE(built.contains(name)) << name;
    EXPECT_THAT(refused, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, BoundCalls,
                         ::testing::Values(Profile{"FirstLaunch", [](engine::Runtime&) {}},
                                           Profile{"Returning",
                                                   [](engine::Runtime& rt) {
                                                       test::StoreReturningPlayer(rt);
                                                       test::StoreSettledOnTheMap(rt);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

}
