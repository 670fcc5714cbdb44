/*
 * Checks how the accessory holder turns enum values into objects under a parent transform, and
 * what it does with values outside its lists. The fixture loads a small scene with the holder and
 * a bare panel; the spawn tests put pieces on that panel and read back parent, name, position,
 * scale or sprite. The last argument of the spawn calls picks the form: false attaches the piece
 * at a joint's origin, true places and scales it as a preview.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISprite.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "tests/horses/HorseTestParts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace QuillmoorGames::Stallwend {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class HorseAccessoryHolderTest : public ::testing::Test {
protected:
    HorseAccessoryHolderTest() {
        testing::SetUpHorses(rt);
        // The callback fills panel while the scene loads, so neither it nor the holder can be used
        // before LoadScene.
        rt.GetSceneManager().Register("Panel", [this](engine::Scene&) {
            stallwend::scenes::AddHorseSceneComponents(GameObject::Create("Scripts"));
            panel = &GameObject::Create("Panel").transform();
        });
        rt.GetSceneManager().LoadScene("Panel");
        holder = HorseAccessoryHolder::Instance();
    }

    static bool Near(Vector3 a, Vector3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
    }

    engine::Runtime rt;
    // Declared after rt, so the scope opens once the runtime exists and closes before it is
    // destroyed.
    engine::Runtime::Scope scope{rt};
    Transform* panel = nullptr;
    HorseAccessoryHolder* holder = nullptr;
};

TEST_F(HorseAccessoryHolderTest, CountsAreTheWearableValuesOfEachKind) {
    ASSERT_NE(holder, nullptr);
    // Value 0 stands for no accessory and is left out of the count, so with 13 head pieces the
    // last valid index is 13, as the name checks below show. Bodies have no wearable value, hence
    // 0.
    const int expected[] = {13, 0, 16, 5, 5, 10, 3, 5};
    const int statics[] = {HorseAccessoryHolder::NumOfHeadAccessories,     HorseAccessoryHolder::NumOfBodyAccessories,
                           HorseAccessoryHolder::NumOfLegAccessories,      HorseAccessoryHolder::NumOfTailAccessories,
                           HorseAccessoryHolder::NumOfManeAccessories,     HorseAccessoryHolder::NumOfEyeAccessories,
                           HorseAccessoryHolder::NumOfParticleAccessories, HorseAccessoryHolder::NumOfTrailAccessories};
    const int counts[] = {holder->GetHeadAccessoriesCount(),     holder->GetBodyAccessoriesCount(),
                          holder->GetLegAccessoriesCount(),      holder->GetTailAccessoriesCount(),
                          holder->GetManeAccessoriesCount(),     holder->GetEyeAccessoriesCount(),
                          holder->GetParticleAccessoriesCount(), holder->GetTrailAccessoriesCount()};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(statics[k], expected[k]);
        EXPECT_EQ(counts[k], expected[k]);
    }
    EXPECT_STREQ(HorseAccessoryHolder::HeadAccessoryNames[13], "Star Magic Mask");
    EXPECT_STREQ(HorseAccessoryHolder::LegAccessoryNames[16], "White & Pink Leg Wraps");
    EXPECT_STREQ(HorseAccessoryHolder::EyeMaterialNames[0], "None");
}

TEST_F(HorseAccessoryHolderTest, AValueOutsideTheTemplateListMakesNothing) {
    // The values tried lie one past the end or below zero: heads end at 13, so 14 fails; bodies
    // end at 0, so 1 fails; particles end at 3 and trails at 5. The result is null and nothing is
    // left under the panel.
    EXPECT_EQ(holder->SpawnHeadAccessory(static_cast<HeadAccessory>(14), *panel, false), nullptr);
    EXPECT_EQ(holder->SpawnHeadAccessory(static_cast<HeadAccessory>(14), *panel, true), nullptr);
    EXPECT_EQ(holder->SpawnHeadAccessory(static_cast<HeadAccessory>(-1), *panel, false), nullptr);
    EXPECT_EQ(holder->SpawnBodyAccessory(static_cast<BodyAccessory>(1), *panel, false), nullptr);
    EXPECT_EQ(holder->SpawnParticleAccessory(static_cast<ParticleAccessory>(4), *panel, true), nullptr);
    EXPECT_EQ(holder->SpawnTrailAccessory(static_cast<TrailAccessory>(6), *panel, true), nullptr);
    EXPECT_EQ(panel->childCount(), 0);

    // NONE is inside the list, at index 0, so it yields a real object; a caller cannot take
    // non-null to mean that something is worn.
    Transform* none = holder->SpawnHeadAccessory(HeadAccessory::NONE, *panel, false);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->gameObject().name, "HeadAccessory_0(Clone)");
}

TEST_F(HorseAccessoryHolderTest, AnAttachedAccessorySitsAtItsJointsOrigin) {
    Transform* mane = holder->SpawnManeAccessory(ManeAccessory::TAILBOW_PURPLE, *panel, false);
    ASSERT_NE(mane, nullptr);
    EXPECT_EQ(mane->parent(), panel);
    EXPECT_TRUE(Near(mane->localPosition(), Vector3::zero));
}

TEST_F(HorseAccessoryHolderTest, PreviewsArePlacedForAPanel) {
    Transform* head = holder->SpawnHeadAccessory(HeadAccessory::Mask1, *panel, true);
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(Near(head->localScale(), Vector3(1.3f, 1.3f, 1.3f)));
    // The expected angles go through a quaternion too, since reading angles back from a rotation
    // can give another form of the same turn, such as 270 for -90.
    EXPECT_TRUE(Near(head->eulerAngles(), engine::Quaternion::Euler(-90, -135, 0).eulerAngles()));

    Transform* tail = holder->SpawnTailAccessory(TailAccessory::TAILBOW_WHITE, *panel, true);
    ASSERT_NE(tail, nullptr);
    EXPECT_TRUE(Near(tail->localPosition(), Vector3(0, 0.15f, 0.1f)));
    EXPECT_TRUE(Near(tail->localScale(), Vector3(36, 36, 36)));
}

TEST_F(HorseAccessoryHolderTest, ALegPreviewMakesTwoWrapsAndReturnsTheFirst) {
    // The pair stands 0.15 to either side of the centre at different scales. Only the first wrap
    // is returned, so the second has to be reached through the panel.
    Transform* first = holder->SpawnLegAccessory(LegAccessory::LEGWRAP2, *panel, true);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(panel->childCount(), 2);
    EXPECT_EQ(panel->GetChild(0), first);
    Transform* second = panel->GetChild(1);
    EXPECT_TRUE(Near(first->localPosition(), Vector3(0.15f, 0, 0.1f)));
    EXPECT_TRUE(Near(second->localPosition(), Vector3(-0.15f, 0, 0.1f)));
    EXPECT_TRUE(Near(first->localScale(), Vector3(11.2f, 11.2f, 11.2f)));
    EXPECT_TRUE(Near(second->localScale(), Vector3(9.6f, 9.6f, 9.6f)));
}

TEST_F(HorseAccessoryHolderTest, PicturePreviewsOfEyesGlowsAndTrails) {
    // An eye preview returns null although it succeeds: the picture is added to the panel, so
    // success shows in the child count and not in the result.
    EXPECT_EQ(holder->SpawnEyeAccessory(EyeMaterial::Eye5, *panel, true), nullptr);
    ASSERT_EQ(panel->childCount(), 1);
    EXPECT_EQ(panel->GetChild(0)->gameObject().GetComponent<engine::ui::UISprite>()->spriteName, "Green Eyes");
    EXPECT_TRUE(Near(panel->GetChild(0)->localScale(), Vector3(0.2f, 0.2f, 0.2f)));

    // The glow keeps its place at the world's origin while its picture stands in the panel.
    panel->SetPosition(Vector3(5, 0, 0));
    Transform* glow = holder->SpawnParticleAccessory(ParticleAccessory::RED_CLOUD, *panel, true);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->gameObject().GetComponent<engine::ui::UISprite>()->spriteName, "Red Glow");
    // The returned transform is the picture; the particle system hangs below it as its one child.
    ASSERT_EQ(glow->childCount(), 1);
    EXPECT_NE(glow->GetChild(0)->gameObject().GetComponent<engine::render::ParticleSystem>(), nullptr);
    EXPECT_TRUE(Near(glow->GetChild(0)->position(), Vector3::zero));

    Transform* trail = holder->SpawnTrailAccessory(TrailAccessory::WHITE, *panel, true);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->gameObject().GetComponent<engine::ui::UISprite>()->spriteName, "White Trail");
    EXPECT_TRUE(Near(trail->localScale(), Vector3(0.4f, 0.4f, 0.4f)));
}

}
}
