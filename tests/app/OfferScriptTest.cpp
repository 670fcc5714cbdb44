#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptOutputs.h"
#include "tests/support/ScriptScreens.h"
#include "tests/support/SourceRoot.h"

#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::Outputs;

// A returning player past the tutorial, in the offer-test sample 1.
void StoreOfferPlayer(engine::Runtime& rt) {
    rt.GetProtectedPrefs().SetBool("TutorialIsComplete", true);
    rt.GetProtectedPrefs().SetInt("OfferTest", 1);
}

class OfferScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare(StoreOfferPlayer); }
};

// The scene start's popup opens by itself: with the menu opened first it waits, so the menu's own
// taps (its races tab, its online race) reach the menu; it comes once the menu has closed and the
// screen has been left alone a second, never beside the map's buttons.
TEST_F(OfferScript, ThePopupWaitsForTheMenuTheyOpenedAndTakesNoneOfItsTaps) {
    const test::GameRun run = Run("wait 2\ntap MenuButton\nwait 3\ntap MenuTabsTab1\nwait 1\ntap OnlineRace\nwait 1\n"
                                  "tap CloseMenu\nwait 0.5\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto outputs = Outputs(run.out);
    ASSERT_EQ(outputs.size(), 10u) << run.out;
    for (std::size_t i = 2; i <= 6; ++i) {
        SCOPED_TRACE(outputs[i].first);
        EXPECT_TRUE(ScreenHas(outputs[i].second, "button CloseMenu: Close\n")) << outputs[i].second;
        EXPECT_FALSE(ScreenHas(outputs[i].second, "OfferBuy")) << "no popup over the menu\n" << outputs[i].second;
    }
    EXPECT_TRUE(ScreenHas(outputs[4].second, "button OnlineRace")) << "the races tab came\n" << outputs[4].second;
    const std::string& closed = outputs[8].second;
    EXPECT_TRUE(ScreenHas(closed, "button MenuButton: Menu\n")) << closed;
    EXPECT_FALSE(ScreenHas(closed, "OfferBuy")) << "not under the finger that closed the menu\n" << closed;
    // The popup shares its chance with the events window while an event stage runs.
    const std::string& popup = outputs[9].second;
    EXPECT_TRUE(ScreenHas(popup, "button OfferBuy: Buy $1.99\n") || ScreenHas(popup, "button CloseEvents: Close\n")) << popup;
    EXPECT_FALSE(ScreenHas(popup, "button MenuButton")) << "the popup takes the map's buttons away\n" << popup;
}

// A returning player in offer sample 1 is shown the intro bundle at once; bought (the store
// answers success), it gives the Skewbald Mustang in a new top-level stable and food, and its
// button goes. In the shop the Black Mustang's gem unlock takes the 20 gems and puts the horse
// in another new stable, and the card shows its horseshoe price. Relaunched, nothing is offered.
TEST_F(OfferScript, TheIntroBundleIsOfferedBoughtOnceAndTheGemUnlockAddsTheHorse) {
    const test::GameRun first = Run("wait 12\ntap OfferClose\nwait 1\ntap OfferButton(Clone)\nwait 1\n"
                                    "tap OfferBuy\nwait 2\ntap ShopButton\nwait 1\ntap GemUnlock 1\nwait 3\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto outputs = Outputs(first.out);
    ASSERT_EQ(outputs.size(), 12u) << first.out;
    const std::string& popup = outputs[0].second;
    EXPECT_TRUE(ScreenHas(popup, "label OfferHorseName: Skewbald Mustang")) << popup;
    EXPECT_TRUE(ScreenHas(popup, "label OfferPercentOff: 85% off")) << popup;
    EXPECT_TRUE(ScreenHas(popup, "label OfferFormerPrice: $13.27")) << "1.99 at 85 % off\n" << popup;
    EXPECT_TRUE(ScreenHas(popup, "label OfferExpiry: Ends in 1d 23h 59m")) << popup;
    EXPECT_TRUE(ScreenHas(popup, "button OfferBuy: Buy $1.99\n")) << "what the player pays\n" << popup;
    EXPECT_FALSE(ScreenHas(popup, "OfferVipPoints")) << "the bundle brings no VIP points\n" << popup;
    EXPECT_TRUE(ScreenHas(outputs[2].second, "button OfferButton(Clone): Intro bundle")) << outputs[2].second;
    EXPECT_TRUE(ScreenHas(outputs[4].second, "label OfferHorseName: Skewbald Mustang")) << "the button reopens the panel";

    const std::string& bought = outputs[6].second;
    EXPECT_FALSE(ScreenHas(bought, "OfferButton(Clone)")) << bought;
    EXPECT_FALSE(ScreenHas(bought, "OfferHorseName")) << "the panel closes with its last offer\n" << bought;
    EXPECT_TRUE(ScreenHas(bought, "label CollectIcon_Apple/Count: 2")) << bought;
    EXPECT_TRUE(ScreenHas(bought, "label CollectIcon_Banana/Count: 2")) << bought;
    EXPECT_TRUE(ScreenHas(bought, "label CollectIcon_Carrot/Count: 2")) << bought;

    EXPECT_TRUE(ScreenHas(outputs[8].second, "button GemUnlock 1: 20")) << outputs[8].second;
    EXPECT_FALSE(ScreenHas(outputs[8].second, "button Buy 1:")) << outputs[8].second;
    const std::string& unlocked = outputs[10].second;
    EXPECT_TRUE(ScreenHas(unlocked, "label GemCounter: 0")) << unlocked;
    EXPECT_TRUE(ScreenHas(unlocked, "button Buy 1: 800")) << unlocked;
    EXPECT_FALSE(ScreenHas(unlocked, "GemUnlock 1:")) << unlocked;

    const std::string& prefs = outputs[11].second;
    EXPECT_TRUE(ScreenHas(prefs, "array StableOccupiedBy (int[]) = [0,6,1,-1,")) << prefs;
    EXPECT_TRUE(ScreenHas(prefs, "array StableLevels (int[]) = [1,10,10,1,")) << prefs;
    EXPECT_TRUE(ScreenHas(prefs, "array FoodStorage (int[]) = [2,2,2,0,0]")) << prefs;
    EXPECT_TRUE(ScreenHas(prefs, "protected Gems (int) = 0")) << prefs;

    const test::GameRun again = Run("wait 12\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Outputs(again.out);
    ASSERT_EQ(later.size(), 2u) << again.out;
    EXPECT_FALSE(ScreenHas(later[0].second, "OfferButton")) << later[0].second;
    EXPECT_FALSE(ScreenHas(later[0].second, "OfferHorseName")) << later[0].second;
    EXPECT_TRUE(ScreenHas(later[1].second, "protected BoughtOffer11 (bool) = 1")) << later[1].second;
    EXPECT_TRUE(ScreenHas(later[1].second, "protected PromoUnlocked_1 (bool) = 1")) << later[1].second;
    EXPECT_TRUE(ScreenHas(later[1].second, "array StableOccupiedBy (int[]) = [0,6,1,-1,")) << "granted once\n" << later[1].second;
}

// The game's content with a store that lists only the products given, for the length of a test.
class ContentWithStore {
public:
    ContentWithStore(const std::filesystem::path& folder, const std::string& products) : folder_(folder) {
        std::filesystem::copy(test::SourceRoot() / "content", folder_, std::filesystem::copy_options::recursive);
        std::ofstream(folder_ / "store" / "products.json") << R"({"products": [)" << products << "]}";
        ::setenv("STALLWEND_CONTENT_DIR", folder_.c_str(), 1);
    }
    ~ContentWithStore() {
        ::unsetenv("STALLWEND_CONTENT_DIR");
        std::filesystem::remove_all(folder_);
    }
    ContentWithStore(const ContentWithStore&) = delete;
    ContentWithStore& operator=(const ContentWithStore&) = delete;

private:
    std::filesystem::path folder_;
};

// Every buy button says what the player pays where the store lists the local price: the offer's
// and each package of the currency store (opened by a gem unlock of 255 the player cannot pay); where the
// store lists no price, the button reads "Buy" alone and the offer shows no former price.
TEST_F(OfferScript, BuyButtonsShowTheStoresLocalPriceAndBuyAloneWhereItIsUnknown) {
    const std::vector<std::string> commands = {"wait 12", "tap OfferClose", "wait 1", "tap ShopButton", "wait 1",
                                               "tap GemUnlock 75", "wait 1"};
    struct Case {
        const char* name;
        const char* products; // none: the game's own catalogue
        const char* offerBuy;
        const char* formerPrice;
        const char* gemPack1;
        const char* gemPack6;
    };
    const Case cases[] = {
        {"the game's store", nullptr, "button OfferBuy: Buy $1.99\n", "label OfferFormerPrice: $13.27\n",
         "button BuyGemPack1: Buy $0.99\n", "button BuyGemPack6: Buy $49.99\n"},
        {"a store that lists neither the offer nor the gem packs",
         R"({"id": "horseshoes_1", "type": "consumable", "localPrice": "$0.99", "price": 0.99, "currency": "USD"})",
         "button OfferBuy: Buy\n", nullptr, "button BuyGemPack1: Buy\n", "button BuyGemPack6: Buy\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(StoreOfferPlayer);
        std::optional<ContentWithStore> content;
        if (c.products) content.emplace(data.string() + "-content", c.products);
        const test::GameRun run = Run(commands);
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = test::ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), commands.size()) << run.out;
        const std::string& offer = screens[0];
        EXPECT_TRUE(ScreenHas(offer, "label OfferHorseName: Skewbald Mustang")) << offer;
        EXPECT_TRUE(ScreenHas(offer, c.offerBuy)) << offer;
        if (c.formerPrice)
            EXPECT_TRUE(ScreenHas(offer, c.formerPrice)) << offer;
        else
            EXPECT_FALSE(ScreenHas(offer, "OfferFormerPrice")) << "no price, no former price\n" << offer;
        const std::string& store = screens[6];
        EXPECT_TRUE(ScreenHas(store, "label GemPacks/Header: Gem packs")) << "the gem store opened\n" << store;
        EXPECT_TRUE(ScreenHas(store, c.gemPack1)) << store;
        EXPECT_TRUE(ScreenHas(store, c.gemPack6)) << store;
    }
}

// Every purchase that goes through says so and what it gave, on the screen after the buy, in place
// of a toast still up: the intro bundle offer, a horseshoe pack and the coin doubler.
TEST_F(OfferScript, EveryPurchaseSaysWhatItGave) {
    const std::vector<std::string> commands = {
        "wait 12", "tap OfferBuy", "wait 1", "wait 5",                       // 2 the offer bought
        "tap EventsButton", "wait 1", "tap Stage1Gems", "wait 1",            // 7 the gem store
        "tap CurrencyStoreTab1", "wait 1", "tap BuyHorseshoePack1", "wait 2", // 11 a horseshoe pack
        "wait 5", "tap BuyCoinDoubler", "wait 1",                            // 14 the coin doubler
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[2], "label InfoLabel: Purchase successful: A Skewbald Mustang in its own stable, seven "
                                      "accessories and a basket of food\n"))
        << screens[2];
    EXPECT_FALSE(ScreenHas(screens[2], "OfferHorseName")) << "the panel closed\n" << screens[2];
    EXPECT_TRUE(ScreenHas(screens[9], "button BuyHorseshoePack1: Buy $0.99\n")) << screens[9];
    // The store opened with its own toast, still up when the pack is bought: the purchase's takes its place.
    EXPECT_TRUE(ScreenHas(screens[9], "label InfoLabel: Not enough gems\n")) << screens[9];
    const std::string& pack = screens[11];
    EXPECT_TRUE(ScreenHas(pack, "label HorseshoeCounter: 5000\n")) << pack;
    // The intro bundle opened every trail for all horses: the pack has none left to give.
    EXPECT_TRUE(ScreenHas(pack, "label InfoLabel: Purchase successful: 1000 horseshoes and 10 VIP points\n")) << pack;
    const std::string& doubler = screens[14];
    EXPECT_TRUE(ScreenHas(doubler, "label InfoLabel: Purchase successful: your coin doubler is on\n")) << doubler;
    EXPECT_TRUE(ScreenHas(doubler, "button BuyCoinDoubler: Owned\n")) << doubler;
}

// A one-time purchase tapped again 2 s after its buy, its "Purchase successful" still up: the tap's
// own answer, that it is owned already, takes its place on that tap's screen.
TEST_F(OfferScript, AOneTimePurchaseTappedAgainRightAfterItsBuySaysItIsOwnedOnThatTapsScreen) {
    const std::vector<std::string> commands = {
        "wait 12", "tap OfferClose", "wait 2", "tap EventsButton", "wait 1", "tap Stage1Gems", "wait 1",
        "tap CurrencyStoreTab1", "wait 1", "tap BuyCoinDoubler", "wait 1", "wait 1", "tap BuyCoinDoubler", "wait 1",
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[11], "label InfoLabel: Purchase successful: your coin doubler is on\n")) << screens[11];
    for (const std::size_t again : {12u, 13u}) {
        EXPECT_TRUE(ScreenHas(screens[again], "label InfoLabel: You already own this; it is yours to keep\n"))
            << screens[again];
        EXPECT_FALSE(ScreenHas(screens[again], "Purchase successful")) << screens[again];
    }
}

// A refusal answers its own tap: the coin doubler tapped again says it is owned; a bundle bought
// 2 s later answers with its dialog, and the refusal goes as the dialog comes.
TEST_F(OfferScript, ARefusalToastGoesWhenALaterPurchaseAnswersWithItsDialog) {
    const std::vector<std::string> commands = {
        "wait 12", "tap OfferClose", "wait 2", "tap EventsButton", "wait 1", "tap Stage1Gems", "wait 1",
        "tap CurrencyStoreTab1", "wait 1", "tap BuyCoinDoubler", "wait 1", "wait 1", "tap BuyCoinDoubler", "wait 1",
        "wait 1", "tap BuyBundle1", "wait 1", "wait 1", "wait 1",
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const char* owned = "label InfoLabel: You already own this; it is yours to keep\n";
    for (const std::size_t refused : {13u, 14u}) EXPECT_TRUE(ScreenHas(screens[refused], owned)) << screens[refused];
    for (const std::size_t answered : {16u, 17u, 18u}) {
        EXPECT_TRUE(ScreenHas(screens[answered], "label Dialog3(Clone)/Header: Purchase Successful\n")) << screens[answered];
        EXPECT_FALSE(ScreenHas(screens[answered], "label InfoLabel:")) << screens[answered];
    }
}

}
