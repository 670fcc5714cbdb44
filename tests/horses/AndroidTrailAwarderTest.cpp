/*
 * Checks the one-time trail gift that is decided when a scene holding an AndroidTrailAwarder
 * loads. A random draw picks between all five trails and none, and the outcome is stored under a
 * protected key, which later loads follow instead of drawing again. The tests load the scene,
 * mostly with scripted random numbers, and then compare the unlocked trails with the stored key.
 */
#include "horses/records/AndroidTrailAwarder.h"
#include "horses/records/UnlockedAccessoryHolder.h"

#include "tests/support/GameRuntimeTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/device/DeviceInfo.h"

namespace QuillmoorGames::Stallwend::MainScene {
namespace {

using engine::GameObject;

class TrailGiftTest : public GameRuntimeTest {
protected:
    void SetUp() override {
        rt.GetSceneManager().Register("Main", [](engine::Scene&) { GameObject::Create("Scripts").AddComponent<AndroidTrailAwarder>(); });
    }
    void Visit(std::vector<double> draws = {}) {
        // The draws must be scripted before the load, because the component draws while the scene
        // loads.
        rt.GetRandom().Script(std::move(draws));
        ASSERT_TRUE(game.LoadScene("Main"));
    }
    std::vector<TrailAccessory> Trails() { return rt.Single<UnlockedAccessoryHolder>().GetTrailsUnlockedForAll(); }
    const std::vector<TrailAccessory> all{TrailAccessory::BLUE, TrailAccessory::GREEN, TrailAccessory::ORANGE,
                                          TrailAccessory::PURPLE, TrailAccessory::WHITE};
};

TEST_F(TrailGiftTest, SixInTenGetEveryTrailForAllHorsesOnceAndTheComponentGoes) {
    Visit({60.0});
    EXPECT_EQ(Trails(), all);
    EXPECT_EQ(rt.Single<UnlockedAccessoryHolder>().GetHorseUnlockedItems(7).size(), 5u) << "every slot too";
    EXPECT_TRUE(Protected().GetBool(AndroidTrailAwarder::TRAIL_AWARDED, false));
    EXPECT_TRUE(Protected().HasKey(AndroidTrailAwarder::TRAIL_AWARDED));
    EXPECT_EQ(engine::Object::FindObjectOfType<AndroidTrailAwarder>(), nullptr) << "it removes itself";
}

TEST_F(TrailGiftTest, AnUnluckyDrawIsStoredAndEveryLaterVisitKeepsIt) {
    Visit({60.5});
    EXPECT_TRUE(Trails().empty());
    ASSERT_TRUE(Protected().HasKey(AndroidTrailAwarder::TRAIL_AWARDED));
    // The default is true, so a false here can only come from the stored value.
    EXPECT_FALSE(Protected().GetBool(AndroidTrailAwarder::TRAIL_AWARDED, true));
    // A draw of 0.0 would win if it were used, since 60.0 wins and 60.5 loses.
    Visit({0.0});
    EXPECT_TRUE(Trails().empty()) << "the stored outcome decides";
    EXPECT_FALSE(Protected().GetBool(AndroidTrailAwarder::TRAIL_AWARDED, true));
}

TEST_F(TrailGiftTest, NeitherIOSNorTheAmazonStoreDrawsOrStoresAnything) {
    Plain().SetString(AndroidTrailAwarder::PLATFORM_KEY, AndroidTrailAwarder::IOS);
    Visit({0.0});
    EXPECT_FALSE(Protected().HasKey(AndroidTrailAwarder::TRAIL_AWARDED));
    // Back to Android, so that the installer name alone is what stops the draw.
    Plain().SetString(AndroidTrailAwarder::PLATFORM_KEY, "Android");
    rt.Single<engine::device::DeviceInfo>().installerName = AndroidTrailAwarder::AMAZON_INSTALLER;
    Visit({0.0});
    EXPECT_FALSE(Protected().HasKey(AndroidTrailAwarder::TRAIL_AWARDED));
    EXPECT_TRUE(Trails().empty());
}

TEST_F(TrailGiftTest, TheMainSceneDrawsTheGift) {
    ASSERT_TRUE(game.LoadScene("MainScene"));
    EXPECT_TRUE(Protected().HasKey(AndroidTrailAwarder::TRAIL_AWARDED));
    // No draw is scripted here, so either outcome is possible; the trails must be empty exactly
    // when the stored value is false.
    EXPECT_EQ(Trails().empty(), !Protected().GetBool(AndroidTrailAwarder::TRAIL_AWARDED, false));
}

}
}
