#include "tests/shop/ShopFixture.h"

#include "core/flow/ProfileReset.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "shop/offers/OfferTable.h"
#include "ui/WindowStack.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace shoptest {
namespace {

using namespace std::chrono_literals;

class Offers_ : public ShopScene {
protected:
    void Travel(std::chrono::system_clock::duration span) {
        game.SetClock(game.Clock() + span);
        game.RunFor(1);
    }
    // Buys the offer as its package grant does.
    void Grant(int offerID) { ASSERT_EQ(Methods().AddOffer(offerID), IAPProductMethods::GrantResult::Granted); }
    int ShownToday() { return Protected().GetInt("OffersShownToday"); }
};

// A first start stores the two dates and puts the intro bundle on offer for two days with its
// button; no popup comes while the tutorial is not complete.
TEST_F(Offers_, AFirstStartPutsTheIntroBundleOnOffer) {
    Protected().SetBool("TutorialIsComplete", false);
    Load();
    game.RunFor(3);
    EXPECT_TRUE(engine::DateText::FromStorage(Protected().GetString("StartedDate")).has_value());
    EXPECT_TRUE(engine::DateText::FromStorage(Protected().GetString("LastLevelledUp")).has_value());
    EXPECT_EQ(Offers().offerGroupsToShow(), std::vector<int>{2});
    EXPECT_EQ(Arrays().GetIntArray("OfferGroupsToShow"), std::vector<int>{2});
    const auto expiry = engine::DateText::FromStorage(Protected().GetString("OfferExpiryFor2"));
    ASSERT_TRUE(expiry.has_value());
    EXPECT_NEAR((*expiry - TimeProvider::Now()).TotalHours(), 48.0, 0.01);
    EXPECT_TRUE(Offers().HasOfferButton(2));
    EXPECT_FALSE(Panel().showing());
    EXPECT_EQ(ShownToday(), 0);
}

// Past the tutorial the scene start pops the panel up on the group, counted towards the cap.
TEST_F(Offers_, TheSceneStartPopsUpAnOfferOncePerStart) {
    Load();
    game.RunFor(3);
    EXPECT_TRUE(Panel().showing());
    ASSERT_NE(Panel().currentOffer(), nullptr);
    EXPECT_EQ(Panel().currentOffer()->OfferID, 11);
    EXPECT_EQ(ShownToday(), 1);
    EXPECT_EQ(engine::DateText::FromStorage(Protected().GetString("LastShownOffer")), TimeProvider::Now().Date());
}

// Three popups a day: the fourth start of the day shows none; the count starts again the next
// day, and a stored date that does not parse restarts it too.
TEST_F(Offers_, AtMostThreePopupsADay) {
    Protected().SetInt("OffersShownToday", 3);
    Protected().SetString("LastShownOffer", engine::DateText::ToStorage(TimeProvider::Now().Date()));
    Load();
    game.RunFor(3);
    EXPECT_FALSE(Panel().showing());
    EXPECT_TRUE(Offers().HasOfferButton(2)) << "the buttons are not capped";

    Protected().SetString("LastShownOffer", engine::DateText::ToStorage(TimeProvider::Now().Date().AddDays(-1)));
    game.LoadScene("MainScene");
    game.RunFor(3);
    EXPECT_TRUE(Panel().showing());
    EXPECT_EQ(ShownToday(), 1);

    Protected().SetString("LastShownOffer", "not a date");
    Protected().SetInt("OffersShownToday", 3);
    EXPECT_FALSE(Offers().MaxOffersShownToday());
    EXPECT_EQ(ShownToday(), 0);
}

// The chain: group 0 for two days, then group 1 without expiry, ended by buying all of it.
TEST_F(Offers_, TheHorseOfferChainRunsFromTheFirstOfferToTheLast) {
    Protected().SetBool("TutorialIsComplete", false);
    Load();
    Offers().ShowHorseOfferToPlayer();
    EXPECT_TRUE(Offers().HorseOfferAvailable());
    EXPECT_EQ(Offers().offerGroupsToShow(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(Offers().HasOfferButton(0));
    Offers().ShowHorseOfferToPlayer();
    EXPECT_EQ(Offers().offerGroupsToShow(), (std::vector<int>{2, 0})) << "started once";

    Travel(49h);
    EXPECT_EQ(Offers().offerGroupsToShow(), std::vector<int>{1}) << "both two-day groups expired";
    EXPECT_FALSE(Offers().ExpiryTimer(1).has_value());
    EXPECT_EQ(Protected().GetString("OfferExpiryFor1"), "");
    EXPECT_TRUE(Protected().GetBool("OfferAvailable"));
    EXPECT_FALSE(Offers().HasOfferButton(0));

    // The intro bundle comes back with the next start; the final offers stay.
    game.LoadScene("MainScene");
    EXPECT_EQ(Offers().offerGroupsToShow(), (std::vector<int>{1, 2}));
    Panel().Show(game.runtime().Single<OfferTable>().Group(1), std::nullopt);
    for (int id = 2; id <= 9; ++id) {
        Grant(id);
        EXPECT_TRUE(Panel().showing()) << id;
        EXPECT_EQ(Panel().currentOffer()->OfferID, id + 1) << "the group's first remaining offer";
    }
    Grant(10);
    EXPECT_FALSE(Panel().showing());
    EXPECT_FALSE(Offers().HorseOfferAvailable());
    EXPECT_FALSE(Protected().GetBool("OfferAvailable"));
    EXPECT_EQ(Offers().offerGroupsToShow(), std::vector<int>{2});
}

// Buying offer 1 moves the chain on as its expiry would.
TEST_F(Offers_, BuyingTheFirstHorseOfferOpensTheFinalOnes) {
    Protected().SetBool("TutorialIsComplete", false);
    Load();
    Offers().ShowHorseOfferToPlayer();
    RebuildShop();
    Grant(1);
    EXPECT_EQ(Offers().offerGroupsToShow(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(Offers().HorseOfferAvailable());
    EXPECT_TRUE(Protected().GetBool("BoughtOffer1"));
    // The White Pegasus is a normal horse: the normal grid is flagged (its 250 VIP points raise
    // the VIP level, which flags the VIP grid too).
    ASSERT_FALSE(DifficultyCurves::FindHorseCurveData(75)->VipHorse);
    EXPECT_TRUE(Shop().normalPanelsrequireUpdating());
}

// An offer granted while its group is not on offer (a restore before the chain began) is
// recorded, and the chain does not move.
TEST_F(Offers_, AnOfferOfAGroupNotOnOfferMovesNothing) {
    Protected().SetBool("TutorialIsComplete", false);
    Load();
    Grant(1);
    EXPECT_TRUE(Protected().GetBool("BoughtOffer1"));
    EXPECT_EQ(Offers().offerGroupsToShow(), std::vector<int>{2});
    EXPECT_FALSE(Offers().HorseOfferAvailable());
}

// The earlier single-group format becomes the list of one group, its expiry moved across.
TEST_F(Offers_, TheEarlierFormatIsMigrated) {
    Protected().SetInt("CurrentOfferGroup", 1);
    Protected().SetString("OfferExpiryKey", "");
    Load();
    EXPECT_EQ(Arrays().GetIntArray("OfferGroupsToShow"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Protected().HasKey("OfferExpiryFor1"));
    EXPECT_EQ(Protected().GetString("OfferExpiryFor1"), "");
    EXPECT_FALSE(Protected().HasKey("CurrentOfferGroup"));
    EXPECT_FALSE(Protected().HasKey("OfferExpiryKey"));
}

// Stored text that does not parse reads as absent: the group gets a fresh expiry of its length,
// also when its key is missing, and the two segmentation dates are stored anew as now.
TEST_F(Offers_, DatesThatDoNotParseReadAsAbsent) {
    Arrays().SetIntArray("OfferGroupsToShow", {0, 2, 7, 2});
    Protected().SetString("OfferExpiryFor0", "garbage");
    Protected().SetString("StartedDate", "yesterday-ish");
    Protected().SetString("LastLevelledUp", "soon");
    Load();
    game.RunFor(1.5);
    EXPECT_EQ(Offers().offerGroupsToShow(), (std::vector<int>{0, 2})) << "an unknown id and a repeat dropped";
    for (int group : {0, 2}) {
        const auto expiry = engine::DateText::FromStorage(Protected().GetString("OfferExpiryFor" + std::to_string(group)));
        ASSERT_TRUE(expiry.has_value()) << group;
        EXPECT_NEAR((*expiry - TimeProvider::Now()).TotalHours(), 48.0, 0.1) << group;
    }
    for (const char* key : {"StartedDate", "LastLevelledUp"}) {
        const auto stored = engine::DateText::FromStorage(Protected().GetString(key));
        ASSERT_TRUE(stored.has_value()) << key;
        EXPECT_LT(std::abs((TimeProvider::Now() - *stored).TotalSeconds()), 5.0) << key;
    }
}

// Sample 0 is offered the chain after the level's wait from its last level-up, never from
// level 7 on; sample 1 eight hours after the first start, unless it has bought a package.
TEST_F(Offers_, TheSegmentationStartsTheChainOncePerPlayer) {
    struct Case {
        const char* name;
        int offerTest, level;
        std::chrono::minutes waited;
        bool consumable, offered;
    };
    for (const Case& c : {Case{"level 1, 14 minutes", 0, 1, 14min, false, false},
                          Case{"level 1, 16 minutes", 0, 1, 16min, false, true},
                          Case{"level 3, 5 hours", 0, 3, 5h, false, false},
                          Case{"level 3, 7 hours", 0, 3, 7h, false, true},
                          Case{"level 7, 100 hours", 0, 7, 100h, false, false},
                          Case{"sample 1, 9 hours", 1, 12, 9h, false, true},
                          Case{"sample 1, bought before", 1, 12, 9h, true, false}}) {
        SCOPED_TRACE(c.name);
        Protected().DeleteAll();
        Arrays().SetIntArray("OfferGroupsToShow", {});
        Plain().SetString("Mode", "Game");
        Protected().SetBool("TutorialIsComplete", false);
        Protected().SetInt("OfferTest", c.offerTest);
        Protected().SetBool("ConsumablePurchased", c.consumable);
        StoreLevel(c.level);
        const std::string then = engine::DateText::ToStorage(TimeProvider::Now() -
                                                             engine::TimeSpan::FromMinutes(static_cast<double>(c.waited.count())));
        Protected().SetString("StartedDate", then);
        Protected().SetString("LastLevelledUp", then);
        if (!game.Find<OversightModel>())
            Load();
        else
            game.LoadScene("MainScene");
        game.RunFor(1.5);
        EXPECT_EQ(Offers().HorseOfferAvailable(), c.offered);
        EXPECT_EQ(Protected().GetBool("PlayerShownOffer"), c.offered);
    }
}

// While a window stands over the map, the popup waits its turn, once however many paths asked:
// it opens when the window has closed and the screen has been left alone a moment, counted once.
TEST_F(Offers_, APopupWaitsForTheMapOnce) {
    Protected().SetInt("OffersShownToday", 3);
    Protected().SetString("LastShownOffer", engine::DateText::ToStorage(TimeProvider::Now().Date()));
    Load();
    game.RunFor(2);
    auto* shell = game.Find<MainViewGUICallerScript>();
    shell->ShowShopUI();
    game.RunFor(1);
    ASSERT_FALSE(shell->InMainViewNoMenuShowing());
    Offers().ShowOfferToPlayerWhenPossible();
    Offers().ShowOfferToPlayerWhenPossible();
    int shown = 0;
    auto heard = Panel().OfferShown().Subscribe([&] { ++shown; });
    game.RunFor(3);
    EXPECT_FALSE(Panel().showing()) << "not over the shop";
    EXPECT_EQ(QuillmoorGames::Stallwend::WindowStack::Current()->line().Names(),
              std::vector<std::string>{OfferController::POPUP_WINDOW});
    shell->HideShopUI();
    game.RunFor(3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Panel().showing());
    EXPECT_EQ(ShownToday(), 4);
    Panel().Hide();
    shell->ReturnedToMainViewUI().Raise();
    game.RunFor(3);
    EXPECT_EQ(ShownToday(), 4) << "the wait ended with its popup";
}

// With no group on offer and an active event stage, the start opens the events screen instead.
TEST_F(Offers_, WithNoOfferAnActiveEventStageIsShown) {
    Protected().SetBool("BoughtOffer11", true);
    Protected().SetInt("CurrentEventState", 2);
    Load();
    game.RunFor(3);
    EXPECT_FALSE(Panel().showing());
    EXPECT_EQ(ShownToday(), 1);
}

// The offer table lives in the runtime's registry: the full reset drops it, and the remade
// table numbers its groups 0, 1 and 2 again with every offer back.
TEST_F(Offers_, TheFullResetRemakesTheTable) {
    Load();
    Grant(11);
    auto& table = game.runtime().Single<OfferTable>();
    EXPECT_TRUE(table.Group(2)->Offers.empty());
    game.runtime().Single<ProfileReset>().Run();
    auto& remade = game.runtime().Single<OfferTable>();
    for (int id = 0; id < 3; ++id) EXPECT_EQ(remade.Group(id)->GroupID, id);
    EXPECT_EQ(remade.Group(2)->Offers.size(), 1u);
    EXPECT_EQ(remade.Group(1)->Offers.size(), 9u);
    EXPECT_NE(remade.FindOffer(11), nullptr);
}

}
}
