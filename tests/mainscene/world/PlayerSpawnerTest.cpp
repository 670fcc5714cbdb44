#include "tests/support/WorldFixture.h"

#include "horses/feeding/FeedableHorse.h"
#include "horses/feeding/RiddenHorseProperties.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/riding/HorseAnimatorUI.h"
#include "mainscene/world/HorseLikes.h"
#include "mainscene/world/PlayerSpawner.h"
#include "scenes/main/MainHorseModel.h"

#include "engine/core/Templates.h"
#include "engine/net/Client.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace worldtest;
using QuillmoorGames::Stallwend::HorseData;
using QuillmoorGames::Stallwend::HorseDataManager;
using QuillmoorGames::Stallwend::MainScene::HorseAnimatorUI;
using QuillmoorGames::Stallwend::MainScene::MainViewNavigator;
using QuillmoorGames::Stallwend::MainScene::PlayerSpawner;

// What the spawn tells the feeding, the player properties and the likes.
class FeedingRecorder : public engine::Component, public QuillmoorGames::Stallwend::FeedableHorse {
public:
    int slot = -1;
    void SetFeedingSlot(int stableID) override { slot = stableID; }
};
class PropertiesRecorder : public engine::Component, public QuillmoorGames::Stallwend::RiddenHorseProperties {
public:
    std::vector<int> horses;
    void SetCurrentHorse(int horseID) override { horses.push_back(horseID); }
};
class LikesRecorder : public engine::Component, public QuillmoorGames::Stallwend::MainScene::HorseLikes {
public:
    int counts = 0, remaining = 0;
    void UpdateLikesCount() override { ++counts; }
    void UpdateRemainingLikes() override { ++remaining; }
};

constexpr Vector3 kPoints[] = {{-5, 0, -5}, {5, 0, -5}, {-10, 0, -15}, {10, 0, -15}, {0, 0, 10}};

class Spawn : public WorldScene {
protected:
    // The scene with five spawn points, the map camera and the riding panel; inRoom joins an
    // offline room before the scene loads.
    void LoadSpawn(bool inRoom) {
        stallwend::scenes::RegisterHorseTemplates(game.runtime(), [](GameObject& root, HorseBreed breed, bool main) {
            stallwend::scenes::AddMainSceneHorseParts(root, breed, main);
            if (main) root.AddComponent<FeedingRecorder>();
        });
        auto& records = HorseDataManager::Instance();
        for (int slot : {0, 3}) {
            auto look = std::make_shared<HorseData>();
            look->horseBreed = slot == 0 ? HorseBreed::Horse_Clydesdale : HorseBreed::Horse_Friesian;
            records.AddNewHorseData(slot, look);
        }
        if (inRoom) JoinRoom();
        world = [this] {
            AddFeature(stallwend::scenes::AddMainMapCamera);
            AddFeature(stallwend::scenes::AddMainRiding);
            GameObject& points = GameObject::Create("SpawnPoints");
            for (const Vector3& at : kPoints) GameObject::Create("Point", &points.transform()).transform().SetPosition(at);
            spawner = &scripts->AddComponent<PlayerSpawner>();
            spawner->spawnPositionsParent = points.transform();
            spawned = spawner->PlayerSpawned.Subscribe([this](engine::Transform& horse) { spawns.push_back(&horse); });
            GameObject& services = GameObject::Create("Services");
            properties = &services.AddComponent<PropertiesRecorder>();
            likes = &services.AddComponent<LikesRecorder>();
        };
        LoadWorld();
        game.RunFrames(1);
    }
    void JoinRoom() {
        auto& client = game.runtime().Single<engine::net::Client>();
        ASSERT_TRUE(client.SetOfflineMode(true));
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
    }
    GameObject* Ridden() const { return spawner->PlayerHorse(); }
    static bool AtASpawnPoint(const GameObject& horse) {
        for (const Vector3& at : kPoints)
            if (horse.transform().position() == at) return true;
        return false;
    }

    PlayerSpawner* spawner = nullptr;
    PropertiesRecorder* properties = nullptr;
    LikesRecorder* likes = nullptr;
    std::vector<engine::Transform*> spawns;
    engine::Subscription spawned;
};

// A scene started in a room spawns the selected horse at once on a spawn point, and points
// the map camera, the riding panel, the feeding, the likes and the properties at it.
TEST_F(Spawn, AtTheSceneStartInARoomEverythingFollowsTheNewHorse) {
    LoadSpawn(true);
    GameObject* horse = Ridden();
    ASSERT_NE(horse, nullptr);
    EXPECT_TRUE(AtASpawnPoint(*horse)) << horse->transform().position();
    EXPECT_EQ(spawner->HorseStableID(), 0);
    auto* navigator = game.Find<MainViewNavigator>();
    EXPECT_EQ(navigator->PlayerHorse(), horse->GetComponent<HorseMovement>());
    EXPECT_TRUE(navigator->followingHorse);
    EXPECT_EQ(game.Find<HorseAnimatorUI>()->horseMover.Get(), horse->GetComponent<HorseMovement>());
    EXPECT_FLOAT_EQ(horse->GetComponent<HorseMovement>()->currentMaxVelocity, HorseMovement::GALLOP_TOP_SPEED);
    EXPECT_EQ(horse->GetComponent<FeedingRecorder>()->slot, 0);
    EXPECT_EQ(properties->horses, std::vector<int>{0});
    EXPECT_EQ(likes->counts, 1);
    EXPECT_EQ(likes->remaining, 1);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns.front(), &horse->transform());
}

// A scene started before a room is joined spawns on the joined-room callback.
TEST_F(Spawn, BeforeARoomTheSpawnWaitsForTheJoin) {
    LoadSpawn(false);
    EXPECT_EQ(Ridden(), nullptr);
    JoinRoom();
    game.RunFrames(1);
    ASSERT_NE(Ridden(), nullptr);
    EXPECT_TRUE(AtASpawnPoint(*Ridden()));
}

// While the tutorial runs only the first two points are drawn; otherwise any of them.
TEST_F(Spawn, TheTutorialUsesOnlyTheFirstTwoPoints) {
    LoadSpawn(false);
    struct Case {
        const char* mode;
        std::size_t points;
    };
    for (const Case c : {Case{"Tutorial", 2}, Case{"Game", 5}, Case{nullptr, 5}}) {
        SCOPED_TRACE(c.mode ? c.mode : "no mode");
        if (c.mode)
            game.runtime().GetPrefs().SetString("Mode", c.mode);
        else
            game.runtime().GetPrefs().DeleteKey("Mode");
        std::set<engine::Transform*> drawn;
        for (int i = 0; i < 300; ++i) drawn.insert(spawner->GetRandomSpawnPoint());
        EXPECT_EQ(drawn.size(), c.points);
        for (engine::Transform* point : drawn) EXPECT_LT(point->GetSiblingIndex(), static_cast<int>(c.points));
    }
}

// Changing the horse keeps the rider where it was: the new horse stands where the old one
// stood, facing the same way, and the old one is gone.
TEST_F(Spawn, ChangeHorseReplacesTheRiddenHorseWhereItStands) {
    LoadSpawn(true);
    GameObject* old = Ridden();
    old->transform().SetPositionAndRotation({3, 0, -12}, Quaternion::Euler(0, 33, 0));
    engine::Ref<GameObject> oldRef(old);
    spawner->ChangeHorse(3);
    game.RunFrames(1);
    EXPECT_FALSE(oldRef) << "the old horse is destroyed";
    ASSERT_NE(Ridden(), nullptr);
    EXPECT_TRUE(Ridden()->transform().position() == Vector3(3, 0, -12));
    EXPECT_TRUE(Ridden()->transform().rotation() == Quaternion::Euler(0, 33, 0));
    EXPECT_EQ(spawner->HorseStableID(), 3);
    EXPECT_EQ(Ridden()->GetComponent<FeedingRecorder>()->slot, 3);
    EXPECT_NE(dynamic_cast<HorseMovementPegasus*>(Ridden()->GetComponent<HorseMovement>()), nullptr) << "the Friesian";
    EXPECT_EQ(properties->horses, (std::vector<int>{0, 3}));
}

// Before any horse is out (the selected slot has none), a change picks a spawn point.
TEST_F(Spawn, ChangeHorseBeforeAnySpawnPicksASpawnPoint) {
    game.runtime().GetProtectedPrefs().SetInt("HorseSelected", 7);
    LoadSpawn(true);
    EXPECT_EQ(Ridden(), nullptr) << "slot 7 holds no horse";
    spawner->ChangeHorse(3);
    ASSERT_NE(Ridden(), nullptr);
    EXPECT_TRUE(AtASpawnPoint(*Ridden()));
}

// One player horse at a time: joining a room again while the horse is out replaces it in place.
TEST_F(Spawn, AJoinWhileTheHorseIsOutReplacesItInPlace) {
    LoadSpawn(true);
    GameObject* old = Ridden();
    old->transform().SetPosition({7, 0, -7});
    engine::Ref<GameObject> oldRef(old);
    spawner->OnJoinedRoom();
    game.RunFrames(1);
    EXPECT_FALSE(oldRef);
    ASSERT_NE(Ridden(), nullptr);
    EXPECT_TRUE(Ridden()->transform().position() == Vector3(7, 0, -7));
    std::size_t horses = 0;
    for (HorseMovement* movement : engine::Object::FindObjectsOfType<HorseMovement>()) horses += movement != nullptr;
    EXPECT_EQ(horses, 1u);
}

// A slot outside 0..19, a slot without a record, or a horse that cannot be made changes
// nothing: the ridden horse stays.
TEST_F(Spawn, AChangeThatMakesNoHorseLeavesTheRiddenOne) {
    LoadSpawn(true);
    game.runtime().GetTemplates().Register("Horse_Pegasus_Pony_MainView", [](GameObject&) {});
    auto broken = std::make_shared<HorseData>();
    broken->horseBreed = HorseBreed::Horse_Pegasus_Pony;
    HorseDataManager::Instance().AddNewHorseData(4, broken);
    GameObject* ridden = Ridden();
    for (int slot : {-1, 20, 25, 7, 4}) {
        SCOPED_TRACE(slot);
        spawner->ChangeHorse(slot);
        game.RunFrames(1);
        EXPECT_EQ(Ridden(), ridden);
        EXPECT_EQ(spawner->HorseStableID(), 0);
        EXPECT_EQ(spawns.size(), 1u);
    }
}

TEST_F(Spawn, AFailedConnectionSwitchesToTheOfflineMode) {
    LoadSpawn(false);
    spawner->OnConnectFailed(engine::net::DisconnectCause::ServerUnreachable);
    EXPECT_TRUE(game.runtime().Single<engine::net::Client>().OfflineMode());
}

}
