/*
 * Checks helpers that delay an action on a component, act on an object's layer and collect objects
 * in an ordered list. Game time moves only when a test asks for frames, so a delay is proved by
 * counting frames on both sides of the moment it falls due. The lambdas count into test locals,
 * which stay alive while the frames run.
 */
#include "core/common/ComponentExtensions.h"
#include "core/common/GameObjectExtensions.h"
#include "core/common/GameObjectList.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/GameRuntimeTest.h"

namespace QuillmoorGames::Stallwend {
namespace {

struct Host : engine::Behaviour {};

class SceneUtilitiesTest : public GameRuntimeTest {
protected:
    void Frames(int n) {
        game.RunFrames(n);
    }
};

TEST_F(SceneUtilitiesTest, ActionRunsOnceAfterItsDelayOfGameTime) {
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    int runs = 0;
    ComponentExtensions::PerformActionAfterDelay(host, [&] { ++runs; }, 0.5f);
    // The 0.5 s delay falls due on frame 30, so 29 frames must leave the count at 0.
    Frames(29);
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneUtilitiesTest, ActionOfAComponentWhoseObjectIsGoneNeverRuns) {
    auto& object = engine::GameObject::Create("Host");
    auto& host = object.AddComponent<Host>();
    int runs = 0;
    ComponentExtensions::PerformActionAfterDelay(host, [&] { ++runs; }, 0.1f);
    engine::Object::Destroy(object);
    // Thirty frames go well past the 0.1 s delay, so a surviving action would have run by now.
    Frames(30);
    EXPECT_EQ(runs, 0);
}

TEST_F(SceneUtilitiesTest, LayerOperationsLeaveTheObjectAsItIs) {
    auto& object = engine::GameObject::Create("Preview");
    object.SetLayer(3);
    GameObjectExtensions::SetLayer(object, "Horse");
    GameObjectExtensions::SetLayer(object, 9);
    auto& host = object.AddComponent<Host>();
    host.StartCoroutine(GameObjectExtensions::SetLayerDelayed(object, "Horse"));
    Frames(2);
    // Neither the name, the number 9 nor the coroutine may replace the 3 set directly.
    EXPECT_EQ(object.layer(), 3);
}

TEST_F(SceneUtilitiesTest, GameObjectListAppendsInOrder) {
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    auto& c = engine::GameObject::Create("c");
    GameObjectList list;
    list.gameObjects.emplace_back(a);
    list.AddGameObjectList({b, c});
    std::vector<std::string> names;
    for (const auto& ref : list) names.push_back(ref->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

}
}
