/*
 * Checks the life of pooled instances: they are built from a template registered by name, wait
 * inactive, are taken, and come back to be taken again. The fixture registers the template with
 * its runtime before each test. Block counts the calls of its reuse hook, which tells a proper
 * take from a mere activation. An instance goes back through its own component, through the pool,
 * or after a delay that runs only while the runtime is stepped.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/device/ObjectPool.h"
#include "engine/device/PoolObject.h"

#include <gtest/gtest.h>

namespace engine::device {
namespace {

class Block : public PoolObject {
public:
    int reuses = 0;
    void OnObjectReuse() override { ++reuses; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    Runtime rt;
    Runtime::Scope scope{rt};
    // Must stay below scope: members are initialised in order, and Current() is to be called with
    // rt in scope.
    ObjectPool& pool = ObjectPool::Current();
    void SetUp() override {
        rt.GetTemplates().Register("Superblock", [](GameObject& root) { root.AddComponent<Block>(); });
    }
};

TEST_F(ObjectPoolTest, WarmedInstancesWaitInactive) {
    EXPECT_TRUE(pool.Warm("Superblock", 3));
    EXPECT_EQ(pool.Count("Superblock"), 3);
    EXPECT_EQ(pool.FreeCount("Superblock"), 3);
    EXPECT_EQ(GameObject::Find("Superblock(Clone)"), nullptr); // inactive objects are not found
    // Warm takes a total, not a number to add: with three already there, asking for two neither
    // builds nor removes one.
    EXPECT_TRUE(pool.Warm("Superblock", 2));
    EXPECT_EQ(pool.Count("Superblock"), 3);
}

TEST_F(ObjectPoolTest, TakePlacesAFreeInstanceAndCallsItsReuseHook) {
    pool.Warm("Superblock", 1);
    GameObject* block = pool.Take("Superblock", {0, 0, 40}, Quaternion::identity);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(block->transform().position(), Vector3(0, 0, 40));
    EXPECT_EQ(block->GetComponent<Block>()->reuses, 1);
    EXPECT_EQ(pool.FreeCount("Superblock"), 0);

    GameObject* second = pool.Take("Superblock", {0, 0, 60}, Quaternion::identity);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, block); // none free: the pool grows
    EXPECT_EQ(pool.Count("Superblock"), 2);

    block->GetComponent<Block>()->ReturnToPool();
    EXPECT_EQ(pool.FreeCount("Superblock"), 1);
    // The returned instance is used again instead of a third being built, and its hook runs a
    // second time.
    EXPECT_EQ(pool.Take("Superblock", {0, 0, 80}, Quaternion::identity), block);
    EXPECT_EQ(block->GetComponent<Block>()->reuses, 2);
    pool.Return(*block);
    EXPECT_FALSE(block->activeSelf());
}

TEST_F(ObjectPoolTest, DestroyedInstancesDropOut) {
    pool.Warm("Superblock", 2);
    GameObject* block = pool.Take("Superblock", Vector3::zero, Quaternion::identity);
    Object::Destroy(*block);
    // The count is read only after a frame has passed since Destroy.
    rt.Step(1.0 / 60);
    EXPECT_EQ(pool.Count("Superblock"), 1);
}

TEST_F(ObjectPoolTest, UnknownTemplateIsRefused) {
    EXPECT_FALSE(pool.Warm("Nothing", 2));
    // Growing on demand needs a template too, so Take gives null here instead of an empty object.
    EXPECT_EQ(pool.Take("Nothing", Vector3::zero, Quaternion::identity), nullptr);
    EXPECT_TRUE(rt.Logs().Contains("no template \"Nothing\""));
}


TEST_F(ObjectPoolTest, ReturnLaterFreesTheInstanceOnceItsDelayHasRunOut) {
    // Nothing was warmed, so this take builds the instance itself.
    GameObject* block = pool.Take("Superblock", Vector3::zero, Quaternion::identity);
    ASSERT_NE(block, nullptr);
    pool.ReturnLater(*block, 0.5);
    // Half a second is 30 frames of 1/60. After 29 of them, about 0.483 seconds, the instance must
    // still be active; the thirtieth step returns it.
    for (int i = 0; i < 29; ++i) rt.Step(1.0 / 60);
    EXPECT_TRUE(block->activeSelf());
    rt.Step(1.0 / 60);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(pool.FreeCount("Superblock"), 1);
    EXPECT_EQ(pool.Take("Superblock", Vector3::zero, Quaternion::identity), block);

    // One destroyed before its turn is simply gone.
    pool.ReturnLater(*block, 0.5);
    Object::Destroy(*block);
    // 40 frames run past the 30 of the delay, so the pending return falls due after the object is
    // gone. A count of 0 shows that it does not bring the instance back.
    for (int i = 0; i < 40; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(pool.Count("Superblock"), 0);
}

}
}
