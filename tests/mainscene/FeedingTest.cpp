/*
 * Feeds horses through the feed panel and follows each food from the stock to the horse's energy.
 * The stock drops at once, foods given in quick succession add up to one meal on the horse's
 * controller, and the energy is paid later, behind a reward row if that horse is still the panel's
 * target. Most tests begin with SetUpRider, which fills the stores, loads the scene, enters an
 * offline room so that a ridden horse exists, and only then makes it the target. Many checks sit
 * just before or just after a moment in this sequence, so the lengths of the RunFor calls matter.
 */
#include "tests/mainscene/FarmsFixture.h"

#include "core/banks/EnergyBank.h"
#include "horses/bodies/HorseBody.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/feeding/HorseFeedController.h"
#include "mainscene/feeding/HorsePhotonProperties.h"
#include "mainscene/world/PlayerSpawner.h"

#include "engine/anim/Animator.h"
#include "engine/net/Client.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"

#include <cstdint>

namespace farmstest {
namespace {

// A player at level 11 (24 energy at most) riding the horse of slot 0, with a second horse
// in slot 3, in the offline room.
class FeedingTest : public FarmsScene {
protected:
    // Counts HorseFed events, which come once for each food and not once for each meal.
    int fed = 0;
    engine::Subscription fedToken;

    // The stores must be filled before Load, and the room must exist before Ridden() can return a
    // horse; two frames let it appear. Sounds and the subscription come last because they need the
    // loaded scene.
    void SetUpRider() {
        StoreLevel(11);
        StoreHorsesAtHome({0, 3});
        Load();
        auto& client = game.runtime().Single<engine::net::Client>();
        ASSERT_TRUE(client.SetOfflineMode(true));
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        game.RunFrames(2);
        ASSERT_NE(Ridden(), nullptr);
        SoundManager* sound = SoundManager::Instance();
        sound->gainXP = engine::audio::AudioClip::Create("gainXP", 0.1f);
        // Plays() is asked for this clip as "tick", the name given here, not the field's name.
        sound->counterIncrementShort = engine::audio::AudioClip::Create("tick", 0.1f);
        fedToken = Feeding().HorseFed.Subscribe([this] { ++fed; });
        Feeding().SetHorseToFeed(*Ridden(), 0);
    }
    GameObject* Ridden() { return game.Find<PlayerSpawner>()->PlayerHorse(); }
    FeedUI& Feeding() { return *game.Find<FeedUI>(); }
    int Energy(int slot) { return Hub().EnergyBank().GetHorseEnergy(slot); }
    // Reads the saved array instead of the live bank, so it can still be asked after the main
    // scene has been replaced.
    int StoredEnergy(int slot) { return Arrays().GetIntArray("Energy", 0, 20)[static_cast<std::size_t>(slot)]; }
    // A horse of the player's own that is no network object, as a display horse is.
    GameObject& LocalHorse(const char* name) {
        GameObject& horse = GameObject::Create(name);
        horse.AddComponent<HorseFeedController>();
        return horse;
    }
};

// Three apples are given 0.5 s apart, so each falls within a second of the one before and joins
// its meal. The row comes a second after the last apple, and the energy 1.6 s after the row.
TEST_F(FeedingTest, FoodsDroppedWithinASecondMakeOneMealWhoseRowComesASecondLaterAndItsEnergySoonAfter) {
    SetUpRider();
    Food().AddFood(FoodType::APPLE, 3);
    for (int i = 0; i < 3; ++i) {
        Feeding().FeedFoodToHorse(static_cast<int>(FoodType::APPLE));
        // No wait after the last apple, so the checks below see the moment it was given.
        if (i < 2) game.RunFor(0.5);
    }
    EXPECT_EQ(Stock(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(quests->fed.size(), 3u);
    EXPECT_EQ(quests->fed[0], std::make_pair(FoodType::APPLE, false));
    EXPECT_EQ(fed, 3);
    EXPECT_EQ(Plays("Feed_Horse"), 3);
    EXPECT_EQ(Plays("Horse_Eat"), 3);
    auto* horse = Ridden()->GetComponent<HorseFeedController>();
    EXPECT_TRUE(horse->eating());
    // Three apples at 5 energy each make 15, still held by the horse and not yet in the bank.
    EXPECT_EQ(horse->energyToAdd(), 15);
    game.RunFrames(2);
    EXPECT_TRUE(Ridden()->GetComponent<engine::anim::Animator>()->GetBool("eating"));
    EXPECT_TRUE(Ridden()->GetComponent<engine::anim::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Eat"));

    // Two frames and 0.9 s stay just under a second since the last apple; the 0.1 s after this
    // check crosses it.
    game.RunFor(0.9);
    EXPECT_EQ(Plays("gainXP"), 0) << "the horse is still eating";
    game.RunFor(0.1);
    EXPECT_EQ(Plays("gainXP"), 1) << "the reward row a second after the last apple";
    EXPECT_FALSE(horse->eating());
    EXPECT_FALSE(Ridden()->GetComponent<engine::anim::Animator>()->GetBool("eating"));
    game.RunFor(0.5);
    EXPECT_TRUE(ShownSomewhere("15")) << "the row shows the meal's energy";
    game.RunFor(1.0);
    EXPECT_EQ(Energy(0), 0);
    // The row is now 1.5 s old and has paid nothing. Another 0.15 s takes it past 1.6 s.
    game.RunFor(0.15);
    EXPECT_EQ(Energy(0), 15) << "1.6 s after the row";
    EXPECT_EQ(Plays("tick"), 1);
}

TEST_F(FeedingTest, AMealWhoseHorseIsNoLongerTheTargetIsPaidAtOnceWithoutARow) {
    SetUpRider();
    Food().AddFood(FoodType::CARROT, 1);
    Feeding().FeedFoodToHorse(static_cast<int>(FoodType::CARROT));
    // The target changes while the carrot's meal is still open. Its 7 energy must go to slot 0,
    // whose horse ate it, not to the new target in slot 3.
    Feeding().SetHorseToFeed(LocalHorse("Other"), 3);
    game.RunFor(1.1);
    EXPECT_EQ(Energy(0), 7);
    EXPECT_EQ(Plays("gainXP"), 0);
}

TEST_F(FeedingTest, AFoodWithoutItsTargetOrOutOfStockUsesNothingAndCountsNothing) {
    SetUpRider();
    // The stock is empty here, so the first attempt fails for want of an apple; the later ones
    // fail with two apples in hand.
    Feeding().FeedFoodToHorse(static_cast<int>(FoodType::APPLE));
    EXPECT_EQ(fed, 0) << "no apple held";
    Food().AddFood(FoodType::APPLE, 2);
    GameObject& other = LocalHorse("Other");
    Feeding().SetHorseToFeed(other, 3);
    // Leaves the panel with a target that no longer exists, which must not cost an apple.
    engine::Object::Destroy(&other);
    Feeding().FeedFoodToHorse(static_cast<int>(FoodType::APPLE));
    // Foods run from 0 to 4, so 7 and the -1 below lie outside the range on either side and must
    // not be used as an index.
    Feeding().FeedFoodToHorse(7);
    Feeding().FeedFoodToHorse(-1);
    game.RunFor(1.5);
    EXPECT_EQ(Stock(), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_TRUE(quests->fed.empty());
    EXPECT_EQ(fed, 0);
    EXPECT_EQ(Energy(3), 0);
}

TEST_F(FeedingTest, EnergyEarnedIsNotLostWhenTheSceneEndsDuringTheMealOrBeforeTheRowHasPaid) {
    SetUpRider();
    Food().AddFood(FoodType::APPLE, 1);
    Food().AddFood(FoodType::CARROT, 1);
    Feeding().FeedFoodToHorse(static_cast<int>(FoodType::APPLE));
    // Changing the target leaves the apple's meal without a row, while the carrot goes to the
    // horse that stays the target and gets one.
    Feeding().SetHorseToFeed(LocalHorse("Stabled"), 3);
    Feeding().FeedFoodToHorse(static_cast<int>(FoodType::CARROT));
    game.RunFor(1.1);  // the apple is paid at once, the carrot waits behind its row
    EXPECT_EQ(Energy(0), 5);
    EXPECT_EQ(Energy(3), 0);
    // The carrot's meal is over but its row has not paid yet. Ending the scene must pay the 7 into
    // slot 3, and the store is read because the scene is gone.
    ASSERT_TRUE(game.LoadScene("Trans"));
    EXPECT_EQ(StoredEnergy(3), 7);
}

TEST_F(FeedingTest, AMealStillSummingWhenTheSceneEndsIsPaidToItsSlot) {
    SetUpRider();
    Food().AddFood(FoodType::BANANA, 1);
    Feeding().FeedFoodToHorse(static_cast<int>(FoodType::BANANA));
    // 0.3 s is well inside the second in which a meal still sums, so no row exists yet and the 13
    // can come only from the meal itself.
    game.RunFor(0.3);
    ASSERT_TRUE(game.LoadScene("Trans"));
    EXPECT_EQ(StoredEnergy(0), 13);
}

TEST_F(FeedingTest, TheFoodRowShowsCountsEnergiesAndLetsOnlyHeldFoodsBeDragged) {
    SetUpRider();
    Food().AddFood(FoodType::PUMPKIN, 2);
    // The energy of each food in food order for this player. The pumpkin's 38 exceeds the 24 the
    // horse can hold, so the label gives what a food is worth and not what would fit.
    const int energies[] = {5, 7, 13, 38, 151};
    for (int food = 0; food < 5; ++food) {
        SCOPED_TRACE(food);
        const bool held = food == static_cast<int>(FoodType::PUMPKIN);
        EXPECT_EQ(Feeding().foodCountLabels[static_cast<std::size_t>(food)]->text(), held ? "2" : "0");
        EXPECT_EQ(Feeding().foodDragDropItems[static_cast<std::size_t>(food)]->draggable, held);
        auto& energy = *Feeding().foodEnergyLabels[static_cast<std::size_t>(food)];
        // The text is checked for all five foods, although the label is visible just for the one
        // in stock.
        EXPECT_EQ(energy.text(), std::to_string(energies[food]));
        EXPECT_EQ(energy.gameObject().activeSelf(), held);
    }
}

TEST_F(FeedingTest, DraggingAFoodShowsTheDropZoneAndDroppingItOnTheHorseFeedsIt) {
    SetUpRider();
    Food().AddFood(FoodType::APPLE, 1);
    Feeding().Show(true);
    game.RunFor(1.0);
    GameObject* zone = GameObject::Find("UI Root/FeedDropZone");
    // GameObject::Find passes over inactive objects, so null stands for hidden here and not for
    // absent.
    EXPECT_EQ(zone, nullptr) << "hidden until a drag";
    auto& item = *Feeding().foodDragDropItems[0];
    // Calls the drag handlers without moving a pointer, which gives a drag that ends over nothing.
    item.OnDragStart();
    ASSERT_NE(GameObject::Find("UI Root/FeedDropZone"), nullptr);
    item.OnDragEnd();
    EXPECT_EQ(GameObject::Find("UI Root/FeedDropZone"), nullptr);
    EXPECT_EQ(Stock()[0], 1) << "a drop over nothing feeds nothing";
    // Dragged onto the zone over the horse, which the drag shows, the apple is fed.
    const auto* camera = engine::ui::UICamera::Current();
    // The zone is hidden again, so it is looked up through its parent's transform, which also
    // finds inactive children.
    engine::Transform* zoneAt = GameObject::Find("UI Root")->transform().Find("FeedDropZone");
    ASSERT_NE(zoneAt, nullptr);
    const engine::Vector2 from(camera->WorldToScreenPoint(item.transform().position()));
    const engine::Vector2 to(camera->WorldToScreenPoint(zoneAt->position()));
    // A full pointer drag in screen points. The zone appears during the drag itself and has to be
    // there when the drag ends over it.
    engine::ui::UIEvents::Current().Drag(from, to);
    EXPECT_EQ(Stock()[0], 0);
    EXPECT_EQ(fed, 1);
    EXPECT_EQ(GameObject::Find("UI Root/FeedDropZone"), nullptr) << "hidden again";
    // The dragged copy is gone after the next frame, so one is run before looking for it.
    game.RunFrames(1);
    EXPECT_EQ(GameObject::Find("DraggedFood_Apple(Clone)"), nullptr) << "the dragged copy is gone";
}

// SetUpRider is left out: there is no room and no ridden horse, so the target has to come from
// opening the stables' view.
TEST_F(FeedingTest, TheStablesFeedTheHorseInFrontWithTheFullMealAndNoFoodRow) {
    StoreLevel(11);
    StoreHorsesAtHome({0});
    Load();
    SoundManager::Instance()->gainXP = engine::audio::AudioClip::Create("gainXP", 0.1f);
    OpenView();
    FeedUI& feeding = *game.Find<FeedUI>();
    ASSERT_NE(StableIn(0)->Horse.Get(), nullptr);
    EXPECT_EQ(feeding.currentHorseID(), 0);
    EXPECT_EQ(feeding.currentHorseToFeed(), StableIn(0)->Horse->GetComponent<HorseFeedController>());
    EXPECT_FALSE(ShownSomewhere("FeedRaceButton")) << "no food row in the stables";
    Food().AddFood(FoodType::CARROT, 1);
    feeding.FeedFoodToHorse(static_cast<int>(FoodType::CARROT));
    // One second for the meal and 1.6 s for the row make 2.6 s, which 2.7 s just covers.
    game.RunFor(2.7);
    EXPECT_EQ(Plays("gainXP"), 1);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(0), 7);
}

TEST_F(FeedingTest, ThePlayersLevelAndTheRiddenHorsesEnergyArePublishedAndReadWithTheirKindChecked) {
    SetUpRider();
    auto& client = game.runtime().Single<engine::net::Client>();
    const auto& mine = *client.LocalPlayer();
    EXPECT_EQ(mine.GetOr<std::int32_t>(HorsePhotonProperties::PLAYER_LEVEL_KEY, 0), 11);
    // The fallback is -1 and not 0, so that an unpublished property cannot pass for an empty
    // horse.
    EXPECT_FLOAT_EQ(mine.GetOr<float>(HorsePhotonProperties::ENERGY_KEY, -1), 0);
    Hub().AddEnergyToHorse(0, 9);
    EXPECT_FLOAT_EQ(client.LocalPlayer()->GetOr<float>(HorsePhotonProperties::ENERGY_KEY, -1), 9);
    Hub().AddEnergyToHorse(3, 4);
    EXPECT_FLOAT_EQ(client.LocalPlayer()->GetOr<float>(HorsePhotonProperties::ENERGY_KEY, -1), 9) << "not the ridden horse";
    // Switching to slot 3 publishes the 4 energy that was added there while slot 0 was still the
    // ridden horse.
    game.Find<HorsePhotonProperties>()->SetCurrentHorse(3);
    EXPECT_FLOAT_EQ(client.LocalPlayer()->GetOr<float>(HorsePhotonProperties::ENERGY_KEY, -1), 4);

    // Properties as another client might send them, with the energy and level that must be read
    // from them. A value of the wrong kind falls back to energy 0 and level 1; a number out of
    // range is brought to the nearest limit, so -3 energy reads 0, level 900 reads 40 and level -4
    // reads 1.
    struct Case {
        const char* what;
        engine::net::Properties set;
        float energy;
        int level;
    } const cases[] = {
        {"as published", {{"EnergyValue", engine::net::Value(12.0f)}, {"PlayerLevel", engine::net::Value(std::int32_t{7})}}, 12, 7},
        {"wrong kinds", {{"EnergyValue", engine::net::Value(std::string("lots"))}, {"PlayerLevel", engine::net::Value(2.5)}}, 0, 1},
        {"out of range", {{"EnergyValue", engine::net::Value(-3.0f)}, {"PlayerLevel", engine::net::Value(std::int32_t{900})}}, 0, 40},
        {"below one", {{"EnergyValue", engine::net::Value(3.0f)}, {"PlayerLevel", engine::net::Value(std::int32_t{-4})}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets both keys, so nothing is left over from the case before.
        ASSERT_TRUE(client.SetLocalPlayerProperties(c.set));
        EXPECT_FLOAT_EQ(HorsePhotonProperties::GetEnergyForHorse(*client.LocalPlayer()), c.energy);
        EXPECT_EQ(HorsePhotonProperties::GetPlayerLevel(*client.LocalPlayer()), c.level);
    }
}

}
}
