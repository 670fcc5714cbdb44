/*
 * Loads the main scene through the shell fixture and checks two features on it: the map areas
 * closed by fences and overlays, and the hunt for pickups placed at treasure points. Tests set the
 * stored values they depend on, such as level, gems and story flags, before the load, then act and
 * read the outcome from the scene, the stores and the log. A second load of the scene inside a
 * test shows what outlives it. Pickups are taken by calling their trigger handler directly, so the
 * reaction that places the next group can be read right after the last one is taken.
 */
#include "tests/mainscene/shell/ShellFixture.h"

#include "core/banks/XPandLevelBank.h"
#include "core/pickups/Collectable.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/areas/AreaLockedOverlay.h"
#include "mainscene/areas/AreaUnlockController.h"
#include "mainscene/treasure/MainViewCollectableSpawner.h"
#include "mainscene/treasure/MainViewCollectableUI.h"
#include "ui/CollectController.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFollowTarget.h"

#include <set>

namespace shelltest {
namespace {

using RacingScripts::Collectable;

class AreasTest : public ShellScene {
protected:
    AreaUnlockController& Areas() { return *game.Find<AreaUnlockController>(); }
    // The name must match the scene exactly, because a path that finds nothing reads the same as a
    // fence that is gone.
    bool FenceStands(const char* name) { return GameObject::Find(std::string("Areas/") + name) != nullptr; }
    // The overlays standing, in the areas' order (an overlay off the screen hides its items).
    std::vector<AreaLockedOverlay*> Overlays() {
        std::vector<AreaLockedOverlay*> all;
        auto& a = Areas();
        // A list may be unset and an entry may be gone once its area opens, so both are tested
        // before use. The true argument also finds the component on hidden items; without it an
        // overlay off the screen would be missed.
        for (const auto* list : {&a.jumpAreaOverlays, &a.beachOverlays, &a.caveOverlays})
            if (*list)
                for (const auto& overlay : **list)
                    if (overlay) all.push_back(overlay->GetComponentInChildren<AreaLockedOverlay>(true));
        return all;
    }
    // The areas whose overlays stand, once each (an area has an overlay per label point).
    std::vector<std::string> OverlayNames() {
        std::vector<std::string> names;
        for (auto* overlay : Overlays()) names.push_back(overlay->areaNameLabel->UiLabel()->text());
        // std::unique drops only neighbouring repeats, which is enough because Overlays() goes
        // area by area: Cove, Cove, Cave becomes Cove, Cave.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }
    // An overlay counts only if it has a button, so comparing this with the number of overlays
    // tells whether all of them offer the unlock.
    int UnlockButtons() {
        int n = 0;
        for (auto* overlay : Overlays()) n += overlay->unlockButton ? 1 : 0;
        return n;
    }
};

TEST_F(AreasTest, AtLevelSixAllThreeAreLockedAndLevelSevenOpensTheArena) {
    StoreLevel(6);
    LoadShell();
    EXPECT_EQ(OverlayNames(), (std::vector<std::string>{"Jump Arena", "Merevale Cove", "Mystic Cave"}));
    EXPECT_EQ(UnlockButtons(), 0) << "offer test group 0 buys nothing";
    EXPECT_TRUE(FenceStands("JumpArenaFences"));
    // Read before the experience is added, since opening the arena must push this lower bound
    // further down.
    const float southBefore = MapTouch().boundaryMin.y;

    // Adding the difference lands the total exactly on entry 6 of the curve. The entries count
    // from zero, so that is the threshold of level seven and not of level six.
    Hub().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[6] - Hub().XpAndLevelBank().GetPlayerXP());
    game.RunFrames(2);
    EXPECT_FALSE(FenceStands("JumpArenaFences"));
    EXPECT_TRUE(FenceStands("MerevaleCoveFences"));
    EXPECT_EQ(OverlayNames(), (std::vector<std::string>{"Merevale Cove", "Mystic Cave"}));
    EXPECT_TRUE(Protected().GetBool("HighGroundUnlocked"));
    EXPECT_LT(MapTouch().boundaryMin.y, southBefore);
}

// The overlays are seen through the map camera: those whose points it has on the screen show
// their items, the others hide them; the camera moved over the first one shows it.
TEST_F(AreasTest, OverlaysShowWhereTheMapCameraSeesTheirPoints) {
    LoadShell();
    auto* mapCamera = GameObject::Find("Main Camera")->GetComponent<engine::render::Camera>();
    auto* ui = engine::ui::UICamera::Current();
    ASSERT_NE(mapCamera, nullptr);
    ASSERT_NE(ui, nullptr);
    auto& a = Areas();
    ASSERT_TRUE(a.jumpAreaOverlays && !a.jumpAreaOverlays->empty());
    auto* first = (*a.jumpAreaOverlays)[0]->GetComponent<engine::ui::UIFollowTarget>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->target.Get(), nullptr);
    // The point an overlay follows is its target raised by the vertical offset; the camera
    // placement and the visibility check must both use it, or they would disagree near the screen
    // edge.
    const auto Over = [](const engine::ui::UIFollowTarget& follow) {
        return follow.target->position() + engine::Vector3(0.0f, follow.verticalOffset, 0.0f);
    };
    engine::Transform& lens = mapCamera->transform();
    // Backing the camera off 20 units along its own view direction puts the point on the view
    // axis, in the middle of the picture, whatever way the camera is tilted.
    lens.SetPosition(Over(*first) - lens.forward() * 20.0f);
    game.RunFrames(1);
    int shown = 0;
    for (const auto* list : {&a.jumpAreaOverlays, &a.beachOverlays, &a.caveOverlays}) {
        ASSERT_TRUE(*list);
        for (const auto& overlay : **list) {
            auto* follow = overlay->GetComponent<engine::ui::UIFollowTarget>();
            ASSERT_NE(follow, nullptr);
            // The expected visibility is worked out here from the projection, independently of the
            // follow component, and then compared with it.
            const bool inView = ui->IsOnScreen(mapCamera->WorldToScreenPoint(Over(*follow)));
            EXPECT_EQ(follow->isVisible(), inView) << overlay->name;
            // Without the true argument the lookup passes over hidden items, so finding the
            // component means that the items are shown.
            EXPECT_EQ(overlay->GetComponentInChildren<AreaLockedOverlay>() != nullptr, inView);
            shown += inView ? 1 : 0;
        }
    }
    EXPECT_TRUE(first->isVisible()) << "the overlay under the camera shows";
    EXPECT_GE(shown, 1);
}

// The cave costs 250 gems, so the purchase leaves exactly 0. The reload then has to rely on the
// stored CaveUnlocked value, while the two areas not bought keep their overlays.
TEST_F(AreasTest, AreasBoughtForGemsStayOpenAtLaterStarts) {
    Protected().SetInt("OfferTest", 1);
    StoreGems(250);
    LoadShell();
    EXPECT_EQ(UnlockButtons(), static_cast<int>(Overlays().size())) << "every overlay offers the unlock";
    EXPECT_GT(UnlockButtons(), 0);
    Areas().BuyArea("Mystic Cave");
    game.RunFrames(1);
    EXPECT_FALSE(FenceStands("MysticCaveFences"));
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 0);
    EXPECT_TRUE(Protected().GetBool("CaveUnlocked"));
    EXPECT_EQ(Plays("spendGems"), 1);

    ASSERT_TRUE(game.LoadScene("MainScene"));
    game.RunFor(1.0);
    EXPECT_FALSE(FenceStands("MysticCaveFences")) << "a bought area stays open below its level";
    EXPECT_EQ(OverlayNames(), (std::vector<std::string>{"Jump Arena", "Merevale Cove"}));
}

// With 249 gems the player is one short of the price: the fence stays, the total is untouched and
// the store opens on its second tab.
TEST_F(AreasTest, TooFewGemsShowTheToastAndTheGemStore) {
    Protected().SetInt("OfferTest", 1);
    StoreGems(249);
    LoadShell();
    Areas().BuyArea("Mystic Cave");
    game.RunFor(1.0);
    EXPECT_TRUE(FenceStands("MysticCaveFences"));
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 249);
    EXPECT_EQ(Toast(), "Not enough gems");
    EXPECT_TRUE(Shell().iapUI->showing());
    EXPECT_EQ(Shell().iapUI->currentTab(), Shell().iapUI->tabs[1].Get());
}

// Both ways of opening an area get the unknown name, with enough gems in hand that a refusal
// cannot come from the balance.
TEST_F(AreasTest, AnUnknownAreaIsRefusedAndNothingIsSpent) {
    StoreGems(500);
    LoadShell();
    Areas().BuyArea("Atlantis");
    Areas().UnlockArea("Atlantis");
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 500);
    EXPECT_TRUE(game.runtime().Logs().Contains("No such area to unlock"));
    EXPECT_TRUE(FenceStands("JumpArenaFences"));
}

TEST_F(AreasTest, DuringTheIntroStoryEveryAreaIsOpenAndNothingIsRecorded) {
    LoadShell("Story");
    for (const char* fence : {"JumpArenaFences", "MerevaleCoveFences", "MysticCaveFences"})
        EXPECT_FALSE(FenceStands(fence)) << fence;
    // Each key has to exist and hold false: the fences are down for the story while the save still
    // records the areas as locked.
    for (const char* key : {"HighGroundUnlocked", "BeachUnlocked", "CaveUnlocked"}) {
        EXPECT_TRUE(Protected().HasKey(key));
        EXPECT_FALSE(Protected().GetBool(key));
    }
    EXPECT_TRUE(OverlayNames().empty());
}

// --- the treasure hunt ---

class TreasureTest : public ShellScene {
protected:
    MainViewCollectableSpawner& Spawner() { return *game.Find<MainViewCollectableSpawner>(); }
    // Holds the points whose pickups are still to be found, so it shrinks with each find and fills
    // again when a group is placed.
    std::vector<int> Current() { return Arrays().GetIntArray(MainViewCollectableSpawner::CURRENT_KEY); }
    // Right after a placement this names the group now standing, not the one before it, so a test
    // must read it before taking the pickups to compare two groups.
    std::vector<int> Previous() { return Arrays().GetIntArray(MainViewCollectableSpawner::PREVIOUS_KEY); }
    // A found pickup stays in the scene while it pops out, so it is filtered out here: after one
    // find of three, this returns two.
    std::vector<Collectable*> Pickups() {
        std::vector<Collectable*> live;
        for (auto* c : engine::Object::FindObjectsOfType<Collectable>())
            if (!c->WasCollected()) live.push_back(c);
        return live;
    }
    // Rides the own horse's sensor into the pickup, as the physics would.
    void Take(Collectable& pickup) {
        // A failed ASSERT_NE leaves this helper only; the calling test runs on with the pickup
        // untaken.
        engine::Transform* sensor = game.Find<PlayerSpawner>()->PlayerHorse()->transform().Find("PlayerSensor");
        ASSERT_NE(sensor, nullptr);
        pickup.OnTriggerEnter(sensor->GetComponent<engine::SphereCollider>());
    }
    // The scene's treasure points, replaced by a test's own number of them.
    void LoadHunt(int pointCount, int perGroup) {
        // No pickups are placed until the story is marked complete, so this has to be stored
        // before the load.
        Arrays().SetBool("storyboard_isComplete", true);
        alsoDuringBuild = [pointCount, perGroup] {
            GameObject* hunt = GameObject::Find("TreasurePoints");
            // The surplus child is detached before it is destroyed so that childCount falls within
            // the loop, whenever the destruction itself takes effect.
            while (hunt->transform().childCount() > pointCount) {
                GameObject& extra = hunt->transform().GetChild(hunt->transform().childCount() - 1)->gameObject();
                extra.transform().SetParent(nullptr);
                engine::Object::Destroy(extra);
            }
            // Added points continue the one-based names in a row 5 units apart: i = 6 gives
            // TreasurePoint_7 at x = -20.
            for (int i = hunt->transform().childCount(); i < pointCount; ++i)
                GameObject::Create("TreasurePoint_" + std::to_string(i + 1), &hunt->transform())
                    .transform()
                    .SetPosition({-50.0f + 5.0f * static_cast<float>(i), 0, 50});
            hunt->GetComponent<MainViewCollectableSpawner>()->collectablesPerGroup = perGroup;
        };
        LoadShell();
    }
};

TEST_F(TreasureTest, AGroupOfThreeAmongTenNeverReusesTheLastGroupsPoints) {
    LoadHunt(10, 3);
    for (int round = 0; round < 4; ++round) {
        const std::vector<int> group = Previous();
        ASSERT_EQ(group.size(), 3u);
        ASSERT_EQ(Pickups().size(), 3u);
        // The list is built once, before the first take, so the group placed by the last take is
        // not collected as well.
        for (Collectable* pickup : Pickups()) Take(*pickup);
        game.RunFrames(1);
        const std::vector<int> next = Previous();
        for (int point : next)
            EXPECT_EQ(std::count(group.begin(), group.end(), point), 0) << "point " << point << " reused";
    }
}

// Three of six points are ruled out by the last group, which leaves exactly three for the next;
// the union of both groups must therefore hold all six.
TEST_F(TreasureTest, WithFivePointsAGroupMayReuseAndSixLeaveExactlyThreeOthers) {
    LoadHunt(6, 3);
    const std::vector<int> first = Previous();
    for (Collectable* pickup : Pickups()) Take(*pickup);
    const std::vector<int> second = Previous();
    std::set<int> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 6u) << "with six points the other three are taken";
}

// Ruling out the last group would leave 5 - 3 = 2 points, too few for three pickups, so repeats
// have to be allowed for the group to be full.
TEST_F(TreasureTest, FivePointsAndGroupsOfThree) {
    LoadHunt(5, 3);
    EXPECT_EQ(Pickups().size(), 3u);
    for (Collectable* pickup : Pickups()) Take(*pickup);
    EXPECT_EQ(Pickups().size(), 3u) << "the next group comes at once, on points that may repeat";
}

TEST_F(TreasureTest, ARestoreAfterTwoOfThreeShowsTheLastOneAndItsFindPlacesANewGroup) {
    LoadHunt(10, 3);
    std::vector<Collectable*> three = Pickups();
    Take(*three[0]);
    Take(*three[1]);
    const int left = three[2]->spawnPointIndex;
    EXPECT_EQ(Current(), std::vector<int>{left});

    ASSERT_TRUE(game.LoadScene("MainScene"));
    game.RunFor(1.0);
    ASSERT_EQ(Pickups().size(), 1u);
    EXPECT_EQ(Pickups()[0]->spawnPointIndex, left);
    // Only one pickup stood after the reload, yet finding it completes the group, and a full group
    // of three follows.
    Take(*Pickups()[0]);
    EXPECT_EQ(Pickups().size(), 3u);
    EXPECT_EQ(Current().size(), 3u);
}

TEST_F(TreasureTest, AChangedGroupSizeDropsTheStoredGroup) {
    LoadHunt(10, 3);
    Take(*Pickups()[0]);
    // The second load finds a stored group of three with two left. As the size is now four, a
    // fresh group of four must stand instead of those two.
    LoadHunt(10, 4);
    EXPECT_EQ(Pickups().size(), 4u);
    EXPECT_EQ(Previous().size(), 4u);
}

// Fault mended: the last find of a group is counted before the next group is placed.
TEST_F(TreasureTest, TheBannerCountsEveryFindOfTheGroup) {
    LoadHunt(10, 3);
    std::vector<int> counts;
    auto token = Spawner().CollectableFound.Subscribe(
        [&](int found, int total, const std::string& term) {
            counts.push_back(found);
            EXPECT_EQ(total, 3);
            EXPECT_EQ(term, "ProgressTerm_TreasureFound");
        });
    for (Collectable* pickup : Pickups()) Take(*pickup);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // The banner is up half a second after the last find and must be gone two seconds later.
    game.RunFor(0.5);
    EXPECT_TRUE(OnScreen("label TreasureProgress: Treasure found: 3 of 3"));
    game.RunFor(2.0);
    EXPECT_FALSE(ShownSomewhere("Treasure found"));
}

// A found pickup plays its pop-out and then leaves the map, so finds do not pile up.
TEST_F(TreasureTest, AFoundPickupLeavesTheMapAfterItsPopOut) {
    LoadHunt(10, 3);
    const auto onMap = [] { return engine::Object::FindObjectsOfType<Collectable>().size(); };
    ASSERT_EQ(onMap(), 3u);
    Take(*Pickups()[0]);
    game.RunFor(0.5);
    EXPECT_EQ(onMap(), 3u) << "still popping out";
    game.RunFor(1.0);
    EXPECT_EQ(onMap(), 2u);
    // Taking the remaining two completes the group, so three new pickups appear while the old ones
    // pop out; after the wait only the new ones may be counted.
    for (Collectable* pickup : Pickups()) Take(*pickup);
    game.RunFor(1.5);
    EXPECT_EQ(onMap(), 3u) << "only the next group stands";
}

// Payment by type, exactly once, and also when the scene ends before the icon lands.
TEST_F(TreasureTest, EachKindPaysOnceAndAFlightStillInTheAirIsPaidAtTheEnd) {
    LoadHunt(10, 3);
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    const int gems = Hub().CurrencyBank().GemsTotal();
    std::vector<Collectable*> three = Pickups();
    // The kinds are set by hand before the takes, so that each payment is known whatever kinds
    // were placed.
    three[0]->collectableType = CollectableType::HORSESHOE;
    three[1]->collectableType = CollectableType::GEM;
    three[2]->collectableType = CollectableType::ACCESSORY;
    auto* food = Hub().Model<FoodBank>();
    const int apples = food->GetAmountOfFoodType(FoodType::APPLE);
    Take(*three[0]);
    Take(*three[0]); // a second touch pays nothing
    Take(*three[1]);
    Take(*three[2]);
    // The accessory pays one apple, and this is already counted before the scene ends.
    EXPECT_EQ(food->GetAmountOfFoodType(FoodType::APPLE), apples + 1);
    // The scene ends while the icons fly.
    ASSERT_TRUE(game.LoadScene("MainScene"));
    game.RunFor(1.0);
    // The totals are read from the store after the reload, so they show that the payments were
    // saved and not just shown.
    EXPECT_EQ(Protected().GetInt("Horseshoes"), shoes + 1);
    EXPECT_EQ(Protected().GetInt("Gems"), gems + 1);
}

TEST_F(TreasureTest, AKindWithoutATemplateIsRefusedWithALogLine) {
    LoadHunt(10, 3);
    const std::size_t before = Pickups().size();
    // Each call has one bad argument: kind 7 has no template, and point 99 lies beyond the ten
    // points.
    Spawner().SpawnCollectableAtSpawnPoint(7, 0);
    Spawner().SpawnCollectableAtSpawnPoint(0, 99);
    EXPECT_EQ(Pickups().size(), before);
    EXPECT_TRUE(game.runtime().Logs().Contains("nothing is placed"));
}

TEST_F(TreasureTest, NothingIsPlacedBeforeTheIntroStoryEnds) {
    Arrays().SetBool("storyboard_isComplete", false);
    // LoadShell is called directly because LoadHunt would mark the story complete again.
    LoadShell();
    EXPECT_TRUE(Pickups().empty());
}

}
}
