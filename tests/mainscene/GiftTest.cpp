/*
 * Runs two whole games against one in-process server and checks gifts of food to another player's
 * horse. The giver's panel takes the food from its stock and counts it against the daily limit;
 * the owner's copy of the game lets the horse eat and pays the energy, which then syncs back to
 * the giver's bar. Both games share one process, so code that works in one of them opens that
 * world's Runtime::Scope first. Stores are filled before Boot, and running frames on the giver's
 * world moves the owner's along with it.
 */
#include "tests/support/BootWorld.h"
#include "tests/support/SourceRoot.h"

#include "core/banks/EnergyBank.h"
#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/hub/OversightModel.h"
#include "horses/feeding/FeedModel.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/HorseFeedController.h"
#include "online/chat/Chat.h"
#include "scenes/BootScenes.h"
#include "scenes/PlayScaffold.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Room.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using engine::GameObject;

// Worked out from this source file's own place, two folders below the root, so it does not depend
// on the working directory.
const std::filesystem::path kContent = test::SourceFile("tests/mainscene/GiftTest.cpp").parent_path() / "../../content";

// Two players in one main room of the in-process server: the giver (a) with a stock of
// food, and the owner (b) at level 11 (unless a test says otherwise), riding the horse of slot 0.
class Gifts : public ::testing::Test {
protected:
    // Creates the server that the owner's world joins, so it must be declared first. Members are
    // destroyed in reverse order, so the owner's world is gone before the server is.
    test::BootWorld a{true, 41};
    test::BootWorld b{*a.server, 42};
    // The curve is indexed by level - 1, so entry 10 is level 11. A derived fixture changes this
    // and the field below before it calls this SetUp.
    int ownersXP = DifficultyCurves::PlayerXPandLevelCurve[10];
    std::vector<int> ownersEnergy;  // as stored before the owner's launch; none: as the game left it

    void SetUp() override {
        // Makes a.Frames and a.RunFor advance the owner's world as well; without it the owner
        // would stand still while the giver waits.
        a.others.push_back(&b);
        for (test::BootWorld* w : {&a, &b}) {
            engine::Runtime::Scope scope(w->rt);
            ASSERT_TRUE(stallwend::scenes::LoadBootContent(w->rt, kContent));
            w->rt.GetPrefs().SetString("Mode", "Game");
        }
        {
            engine::Runtime::Scope scope(a.rt);
            // In food order: 11 apples, 2 carrots and 3 watermelons. The tests compare against
            // these numbers.
            a.rt.GetArrayPrefs().SetIntArray(FoodBank::FOOD_STORAGE_KEY, {11, 2, 0, 0, 3});
            a.Boot();
        }
        {
            engine::Runtime::Scope scope(b.rt);
            b.rt.GetProtectedPrefs().SetInt("GlobalXP", ownersXP);
            if (!ownersEnergy.empty()) b.rt.GetArrayPrefs().SetIntArray("Energy", ownersEnergy);
            b.Boot();
        }
        engine::Runtime::Scope scope(a.rt);
        ASSERT_TRUE(a.RunUntilIn("MainScene"));
        // Waits up to 600 frames until both players are in the main room and the owner's horse has
        // arrived at the giver, which can happen in any order.
        for (int i = 0; i < 600 && !(Seated(a) && Seated(b) && CopyOfOwnersHorse()); ++i) a.Frames(1);
        ASSERT_TRUE(CopyOfOwnersHorse()) << "the owner's horse reached the giver";
        // Makes the other player's horse the target of the giver's panel, so a later Give is a
        // gift and not a feeding of the giver's own horse.
        Panel(a).SetHorseToFeedRemote(CopyOfOwnersHorse()->gameObject());
    }

    // Being in the scene is not enough: the room must also count both players.
    static bool Seated(test::BootWorld& w) {
        const auto room = w.Client().CurrentRoom();
        return w.Active() == "MainScene" && room && room->PlayerCount() == 2;
    }
    // On the giver's side: the copy of the horse the owner rides.
    HorseFeedController* CopyOfOwnersHorse() {
        engine::Runtime::Scope scope(a.rt);
        // The giver's world may hold horses of its own too, so the copy is told apart by a view
        // that is not the giver's and bears the owner's actor number. Null until the network has
        // brought it.
        for (HorseFeedController* horse : engine::Object::FindObjectsOfType<HorseFeedController>()) {
            const auto* view = horse->GetComponent<engine::net::NetworkView>();
            if (view && !view->isMine() && view->OwnerActorNumber() == b.Client().LocalPlayer()->ActorNumber()) return horse;
        }
        return nullptr;
    }
    static FeedUI& Panel(test::BootWorld& w) {
        // The scope covers the search and ends on return, which is why Give opens one of its own
        // around the feeding call.
        engine::Runtime::Scope scope(w.rt);
        return *engine::Object::FindObjectOfType<FeedUI>();
    }
    static OversightModel& Hub(test::BootWorld& w) {
        engine::Runtime::Scope scope(w.rt);
        return *engine::Object::FindObjectOfType<OversightModel>();
    }
    int OwnersEnergy(int slot) { return Hub(b).EnergyBank().GetHorseEnergy(slot); }
    std::vector<int> GiversStock() {
        engine::Runtime::Scope scope(a.rt);
        return a.rt.GetArrayPrefs().GetIntArray(FoodBank::FOOD_STORAGE_KEY, 0, 5);
    }
    // How many of each food the giver has given away, in the same food order as the stock.
    std::vector<int> GivenToday() {
        engine::Runtime::Scope scope(a.rt);
        return a.rt.GetArrayPrefs().GetIntArray(FeedModel::FOOD_GIVEN_KEY, 0, 5);
    }
    void Give(FoodType food) {
        engine::Runtime::Scope scope(a.rt);
        Panel(a).FeedFoodToHorse(static_cast<int>(food));
    }
    // The giver's bar over the other player's horse, as "energy/maximum".
    std::string GiversBar() {
        // The text is on the bar's third child.
        engine::Runtime::Scope scope(a.rt);
        return Panel(a).remoteHorseEnergyBar->transform().GetChild(2)->GetComponent<engine::ui::UILabel>()->text();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Sixty frames to the second, so 2 seconds allow 120 frames. The condition is asked once
        // more at the end, so success on the last frame still counts.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) a.Frames(1);
        return done();
    }
    std::string GiversToast() {
        engine::Runtime::Scope scope(a.rt);
        auto* framework = engine::Object::FindObjectOfType<UIFramework>();
        return framework->info->transform().GetChild(0)->GetChild(0)->GetComponent<engine::ui::UILabel>()->text();
    }
    // The feed lines a player's chat shows.
    static int FeedLines(test::BootWorld& w) {
        // A world without a chat counts as showing no feed lines.
        engine::Runtime::Scope scope(w.rt);
        const Chat* chat = Chat::Instance();
        int n = 0;
        if (chat)
            for (const auto& line : chat->GetChatMessages()) n += line.Type == Chat::MessageType::FEED ? 1 : 0;
        return n;
    }
};

TEST_F(Gifts, AGiftUsesTheGiversFoodAndReachesTheOwnersRiddenHorseAtTheOwnersValue) {
    int fed = 0;
    auto token = Panel(a).HorseFed.Subscribe([&] { ++fed; });
    {
        // The owner's panel looks at another horse of its own meanwhile.
        engine::Runtime::Scope scope(b.rt);
        GameObject& stabled = GameObject::Create("Stabled");
        stabled.AddComponent<HorseFeedController>();
        // The owner's panel points at slot 3, so a gift paid to the panel's target would land
        // there instead of on the ridden horse in slot 0.
        Panel(b).SetHorseToFeed(stabled, 3);
    }
    // The owner's starting energy is whatever the game gave it, so the checks measure the gain and
    // not a fixed total.
    const int before = OwnersEnergy(0);
    Give(FoodType::CARROT);
    EXPECT_EQ(GiversStock(), (std::vector<int>{11, 1, 0, 0, 3}));
    EXPECT_EQ(GivenToday(), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(FeedLines(a), 1) << "the giver's chat says so";
    EXPECT_EQ(fed, 0) << "a gift is no feeding of one's own";
    // Long enough for the meal's one second and the payment after it.
    a.RunFor(2.0);
    EXPECT_EQ(OwnersEnergy(0), before + 7) << "a carrot's worth, at once after the meal";
    EXPECT_EQ(OwnersEnergy(3), 0);
    EXPECT_EQ(Hub(a).EnergyBank().GetHorseEnergy(0), 0) << "nothing for the giver";
    EXPECT_EQ(FeedLines(b), 1) << "and the owner's";
}

// The gift is paid by the owner's horse itself: no feeding panel needs to be there to take it.
TEST_F(Gifts, AGiftIsPaidWhereTheOwnerHasNoFeedingPanel) {
    {
        engine::Runtime::Scope scope(b.rt);
        engine::Object::Destroy(&Panel(b).gameObject());
    }
    // Lets the destruction take effect; the search below then confirms that the panel is really
    // gone before the gift is sent.
    a.Frames(1);
    {
        engine::Runtime::Scope scope(b.rt);
        ASSERT_EQ(engine::Object::FindObjectOfType<FeedUI>(), nullptr);
    }
    const int before = OwnersEnergy(0);
    Give(FoodType::CARROT);
    a.RunFor(2.0);
    EXPECT_EQ(OwnersEnergy(0), before + 7);
}

TEST_F(Gifts, TheGiverSeesWhoseHorseItIsAndItsEnergyOverTheOwnersMaximumOnceTheOwnerHasItsGift) {
    {
        engine::Runtime::Scope scope(a.rt);
        Panel(a).Show(true);
    }
    a.RunFor(1.5);
    {
        engine::Runtime::Scope scope(a.rt);
        EXPECT_EQ(Panel(a).remoteHorseFollowLabel->UiLabel()->text(), "Following " + b.Client().NickName());
    }
    const int before = OwnersEnergy(0);
    // 24 is the most a horse of a level 11 owner can hold, so the bar uses the owner's maximum and
    // not the giver's.
    EXPECT_EQ(GiversBar(), std::to_string(before) + "/24");
    Give(FoodType::CARROT);
    // Half a second is inside the one-second meal, so the giver's bar must not run ahead of the
    // owner's energy.
    a.RunFor(0.5);
    EXPECT_EQ(GiversBar(), std::to_string(before) + "/24") << "the owner's horse is still eating";
    // Waits for the owner to be paid first, so the time that follows measures just the way back to
    // the giver.
    ASSERT_TRUE(RunUntil([&] { return OwnersEnergy(0) == before + 7; }, 2));
    a.RunFor(1.5);  // the sync, and the bar's own easing
    EXPECT_EQ(GiversBar(), std::to_string(before + 7) + "/24") << "once the owner's energy is synced";
}

// The owner a new player whose horse is empty (0 of 5).
class GiftsToANewPlayer : public Gifts {
protected:
    // Both values must be set before the base SetUp, which writes them to the owner's store ahead
    // of Boot. The energy list is filled with zeros because an empty one would leave the store as
    // it is.
    void SetUp() override {
        ownersXP = 0;
        ownersEnergy.assign(20, 0);
        Gifts::SetUp();
    }
};

// The empty horse gets an apple: the giver's bar shows it full, and it follows whatever else
// the owner's horse gains or spends.
TEST_F(GiftsToANewPlayer, TheGiversBarFollowsTheOwnersSyncedEnergy) {
    {
        engine::Runtime::Scope scope(a.rt);
        Panel(a).Show(true);
    }
    a.RunFor(1.5);
    EXPECT_EQ(GiversBar(), "0/5") << "the owner's level and energy as published";
    Give(FoodType::APPLE);
    // Covers the meal, the sync and the bar's easing. An apple's 5 energy fills the new player's
    // horse exactly, from 0/5 to 5/5.
    a.RunFor(3.0);
    ASSERT_EQ(OwnersEnergy(0), 5);
    EXPECT_EQ(GiversBar(), "5/5");
    {
        engine::Runtime::Scope scope(b.rt);
        // Energy spent outside any gift must reach the giver too: 5 - 3 leaves 2/5.
        Hub(b).EnergyBank().UseEnergy(0, 3);
    }
    a.RunFor(1.5);
    EXPECT_EQ(GiversBar(), "2/5") << "the owner spent some";
}

// The giver holds three watermelons, so the third gift fails on the limit of two and not for want
// of food. One stays in stock and the chat gets two lines.
TEST_F(Gifts, TheDailyLimitRefusesTheNextGiftWithItsToastAndKeepsTheFood) {
    Give(FoodType::WATERMELON);
    Give(FoodType::WATERMELON);
    Give(FoodType::WATERMELON);
    EXPECT_EQ(GiversStock()[4], 1);
    EXPECT_EQ(GivenToday()[4], 2);
    EXPECT_EQ(GiversToast(), "You can give only 2 of this food to other horses each day");
    EXPECT_EQ(FeedLines(a), 2);
}

TEST_F(Gifts, GiftsOfNoFoodFromTheOwnerItselfOrToAHorseNotTheOwnersAreIgnored) {
    const int before = OwnersEnergy(0);
    {
        // A call with a value that is no food.
        engine::Runtime::Scope scope(a.rt);
        auto* view = CopyOfOwnersHorse()->GetComponent<engine::net::NetworkView>();
        // Sent straight to the horse's owner, past the giver's panel, so the receiving side has to
        // refuse it. Foods run from 0 to 4, so 9 is none.
        ASSERT_TRUE(view->RPC(HorseFeedController::GIFT_RPC, view->owner(), 9));
        // A call on the giver's own horse, sent to the owner, where it is only a copy.
        for (HorseFeedController* horse : engine::Object::FindObjectsOfType<HorseFeedController>()) {
            auto* own = horse->GetComponent<engine::net::NetworkView>();
            // Food 0 is a real food here; what must stop this gift is that the horse does not
            // belong to the player who receives the call.
            if (own && own->isMine()) own->RPC(HorseFeedController::GIFT_RPC, b.Client().LocalPlayer(), 0);
        }
    }
    {
        // The owner sending itself a gift.
        engine::Runtime::Scope scope(b.rt);
        for (HorseFeedController* horse : engine::Object::FindObjectsOfType<HorseFeedController>()) {
            auto* own = horse->GetComponent<engine::net::NetworkView>();
            // The horse and the food are both valid, so the refusal must rest on the sender being
            // the owner itself.
            if (own && own->isMine()) own->RPC(HorseFeedController::GIFT_RPC, b.Client().LocalPlayer(), 0);
        }
    }
    // As long as the tests above give a real gift to arrive, so unchanged energy means the calls
    // were ignored and not merely late.
    a.RunFor(2.0);
    EXPECT_EQ(OwnersEnergy(0), before);
    EXPECT_EQ(GiversStock(), (std::vector<int>{11, 2, 0, 0, 3})) << "no food left the giver";
}

TEST_F(Gifts, AGiftToAPlayerWhoLeftUsesNothingAndSendsNothing) {
    {
        engine::Runtime::Scope scope(b.rt);
        // The giver stays in the room, with its panel last pointed at the horse of the player who
        // leaves.
        b.Client().LeaveRoom();
    }
    // Gives the giver's world time to learn that the owner has left before it tries the gift.
    a.RunFor(1.0);
    Give(FoodType::APPLE);
    EXPECT_EQ(GiversStock(), (std::vector<int>{11, 2, 0, 0, 3}));
    // A gift that cannot be sent must not use up the day's allowance either.
    EXPECT_EQ(GivenToday(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(FeedLines(a), 0);
}

}
