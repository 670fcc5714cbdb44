/*
 * Exercises the horse shop inside a loaded main scene: how its two card grids are rebuilt, what
 * opens or locks a card, and how a purchase or a gem unlock reaches the stables and the currency
 * bank. Most tests store the values they need, load the scene, rebuild the grids and then look a
 * card up by horse id to read its parts or click its buttons. The outcome is read from toasts,
 * banks, stables and stored keys. Values written to a store after loading are followed by a scene
 * reload before the cards are checked against them.
 */
#include "tests/shop/ShopFixture.h"

#include "horses/records/BaseHorseDataContainer.h"
#include "quests/timed/TimedEventModel.h"
#include "shop/horses/BuyHorsePanel.h"

#include "engine/device/WebLinks.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace shoptest {
namespace {

// Adds to the shop scene the means to rebuild the grids, find a card and read its parts. A rebuild
// replaces the cards, so a card reference must not be kept across one.
class HorseShop : public ShopScene {
protected:
    // Both grids rebuilt, as the first opening of the shop in a scene has them.
    void Rebuild() {
        Shop().RefreshNormalHorsePanels();
        Shop().RefreshVIPHorsesIfRequired();
        // The cards are built in the frames after the two calls, so the game has to run before
        // they can be looked up.
        game.RunFor(0.2);
    }
    engine::Transform& Grid(bool vip) { return *(vip ? Shop().buyVipHorseGrid : Shop().buyHorseGrid).Get(); }
    // The horse's catalogue row tells which grid to search, and the card is known by the id at the
    // end of its object name. If none matches, the failure is recorded and the grid's first card
    // is returned so that the caller still has a reference; this needs an id from the catalogue
    // and a grid that is not empty.
    BuyHorsePanel& Card(int horseID) {
        const auto row = DifficultyCurves::FindHorseCurveData(horseID);
        engine::Transform& grid = Grid(row->VipHorse);
        for (int i = 0; i < grid.childCount(); ++i)
            if (grid.GetChild(i)->gameObject().name == "BuyHorsePanel(Clone) " + std::to_string(horseID))
                return *grid.GetChild(i)->gameObject().GetComponent<BuyHorsePanel>();
        ADD_FAILURE() << "no card for horse " << horseID;
        return *grid.GetChild(0)->gameObject().GetComponent<BuyHorsePanel>();
    }
    // An unset reference counts as not shown, so a card without the part and a card that hides it
    // read alike.
    static bool Shows(const engine::Ref<engine::ui::UIButton>& button) {
        return button && button->gameObject().activeSelf();
    }
    static bool Shows(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    // The question mark keeps an unset label apart from one that is set but empty, which some
    // checks expect.
    static std::string Text(const engine::Ref<engine::ui::UILabel>& label) { return label ? label->text() : "?"; }
    void OfferGemUnlocks() { Protected().SetInt("OfferTest", 1); }
    // Returns the id of the first fitting row in catalogue order. The VIP level is a lower bound,
    // not an exact match: 1 skips the horses that ask for no VIP level. Without a fitting row the
    // failure is recorded and -1 is returned.
    int FirstRowWhere(bool vip, bool eventReward, int minVipLevel) {
        for (const auto& row : DifficultyCurves::HorseCurvesDataList())
            if (row->VipHorse == vip && row->EventReward == eventReward && row->VipLevelReq >= minVipLevel) return row->HorseID;
        ADD_FAILURE() << "no such row";
        return -1;
    }
};

// Each grid holds its rows in catalogue order, the child index being the panel index, and a
// rebuild reports its start and end; the flags clear.
TEST_F(HorseShop, GridsHoldTheirRowsInCatalogueOrder) {
    Load();
    int refreshing = 0, refreshed = 0;
    auto a = Shop().RefreshingPanels().Subscribe([&] { ++refreshing; });
    auto b = Shop().PanelsRefreshed().Subscribe([&] { ++refreshed; });
    EXPECT_TRUE(Shop().normalPanelsrequireUpdating());
    EXPECT_TRUE(Shop().vipGridRequiresUpdating());
    Shop().RefreshNormalHorsePanels();
    Shop().RefreshVIPHorsesIfRequired();
    EXPECT_FALSE(Shop().vipGridRequiresUpdating()) << "cleared when its rebuild starts";
    EXPECT_TRUE(Shop().normalPanelsrequireUpdating()) << "cleared when its rebuild ends";
    // Both rebuilds have started and neither has finished, because the work is spread over the
    // following frames and not done inside the calls.
    EXPECT_EQ(refreshing, 2);
    EXPECT_EQ(refreshed, 0);
    game.RunFor(0.2);
    EXPECT_EQ(refreshed, 2);
    EXPECT_FALSE(Shop().normalPanelsrequireUpdating());

    for (bool vip : {false, true}) {
        std::vector<std::string> expected;
        for (const auto& row : DifficultyCurves::HorseCurvesDataList())
            if (row->VipHorse == vip) expected.push_back("BuyHorsePanel(Clone) " + std::to_string(row->HorseID));
        std::vector<std::string> names;
        for (int i = 0; i < Grid(vip).childCount(); ++i) names.push_back(Grid(vip).GetChild(i)->gameObject().name);
        EXPECT_EQ(names, expected);
    }
    // These are the numbers of normal and VIP rows in the catalogue, so adding a horse there means
    // changing them here.
    EXPECT_EQ(Grid(false).childCount(), 33);
    EXPECT_EQ(Grid(true).childCount(), 48);
    EXPECT_EQ(Shop().spawnedHorses.size(), 48u) << "the models of the grid rebuilt last";

    // A second rebuild replaces the cards rather than adding to them.
    Shop().RefreshNormalHorsePanels();
    game.RunFor(0.2);
    EXPECT_EQ(Grid(false).childCount(), 33);
    // Both grids share this list: after a rebuild of the normal grid it holds 33 models, not 33 +
    // 48.
    EXPECT_EQ(Shop().spawnedHorses.size(), 33u);
}

// A card shows its price and buy button when open, otherwise its lock; the gem unlock is
// offered only in sample 1 once the profile is in the game proper.
TEST_F(HorseShop, CardsShowTheirPriceOrTheirLock) {
    struct Case {
        const char* name;
        int offerTest;
        const char* mode;
        bool gemButton;
    };
    for (const Case& c : {Case{"sample 0", 0, "Game", false}, Case{"sample 1 in the tutorial", 1, "Tutorial", false},
                          Case{"sample 1 in the game", 1, "Game", true}}) {
        SCOPED_TRACE(c.name);
        Protected().SetInt("OfferTest", c.offerTest);
        Plain().SetString("Mode", c.mode);
        // The first round loads through the fixture; later rounds load the main scene again in the
        // same game, so that the cards are made from the values just stored.
        if (!game.Find<ShopController>())
            Load();
        else
            game.LoadScene("MainScene");
        Rebuild();
        BuyHorsePanel& open = Card(0);
        EXPECT_TRUE(Shows(open.buyButton));
        EXPECT_EQ(Text(open.costToBuy), "500");
        EXPECT_FALSE(Shows(open.gemUnlockButton));
        EXPECT_EQ(open.GetComponent<engine::ui::UISprite>()->spriteName, "panel");

        // Horse 1 asks for level 2 and the player is at level 1, so the card is locked by level;
        // its gem price of 20 appears in the third case.
        BuyHorsePanel& levelLocked = Card(1);
        EXPECT_FALSE(Shows(levelLocked.buyButton));
        EXPECT_TRUE(Shows(levelLocked.questLevelReqParent));
        EXPECT_EQ(Text(levelLocked.questLevelRequired), "2");
        EXPECT_EQ(Shows(levelLocked.gemUnlockButton), c.gemButton);
        EXPECT_EQ(Text(levelLocked.gemUnlockCostLabel), c.gemButton ? "20" : "");
        EXPECT_EQ(levelLocked.GetComponent<engine::ui::UISprite>()->spriteName, "isolated_panel_violet");

        BuyHorsePanel& vipLocked = Card(FirstRowWhere(true, false, 1));
        EXPECT_TRUE(Shows(vipLocked.vipLevelReqParent));
        EXPECT_FALSE(Shows(vipLocked.gemUnlockButton)) << "a VIP lock has no gem unlock";

        BuyHorsePanel& eventReward = Card(FirstRowWhere(true, true, 0));
        EXPECT_TRUE(Shows(eventReward.eventRewardLabel));
        EXPECT_FALSE(Shows(eventReward.buyButton));
        // An event reward is a VIP horse too, yet unlike a plain VIP lock it does offer the gem
        // unlock in the third case.
        EXPECT_EQ(Shows(eventReward.gemUnlockButton), c.gemButton);
    }
}

// The player's level, the VIP level and a promotion open cards; an event-reward horse opens
// only by promotion, whatever the VIP level.
TEST_F(HorseShop, LevelsAndPromotionsOpenCards) {
    StoreLevel(5);
    // Enough points to meet the level of all the VIP horses that are not event rewards, as the
    // loop at the end expects.
    Protected().SetInt("VipPoints", DifficultyCurves::VipLevelCurve[9]);
    const int eventHorse = FirstRowWhere(true, true, 0);
    int promoted = -1;
    // The loop has no break, so it ends with the last normal horse above level 5, one that the
    // player's level alone would leave locked.
    for (const auto& row : DifficultyCurves::HorseCurvesDataList())
        if (!row->VipHorse && row->LevelUnlocked > 5) promoted = row->HorseID;
    ASSERT_GE(promoted, 0);
    DifficultyCurves::FindHorseCurveData(promoted)->SetPromoUnlocked(true);
    Load();
    Rebuild();
    for (const auto& row : DifficultyCurves::HorseCurvesDataList()) {
        SCOPED_TRACE(row->Name);
        // A promotion wins over everything else. Otherwise a VIP horse is open unless it is an
        // event reward, and a normal horse is open up to the player's level: level 5 opens, level
        // 6 does not.
        const bool open = row->HorseID == promoted || (row->VipHorse ? !row->EventReward : row->LevelUnlocked <= 5);
        EXPECT_EQ(Shows(Card(row->HorseID).buyButton), open);
    }
    EXPECT_TRUE(Shows(Card(eventHorse).eventRewardLabel));
}

// A winged normal horse's card gets the flying preview from level 2 on; its tap keeps the game
// open and opens the video page.
TEST_F(HorseShop, WingedNormalHorsesGetTheFlyingPreviewFromLevelTwo) {
    int winged = -1;
    for (const auto& row : DifficultyCurves::HorseCurvesDataList())
        if (!row->VipHorse && BaseHorseDataContainer::Instance().GetBaseHorseData(row->HorseID).HasWings()) {
            winged = row->HorseID;
            break;
        }
    ASSERT_GE(winged, 0);
    // Looks the card up again at each call, since the reload and the rebuild replace it, and gives
    // null when the card has no preview button.
    const auto preview = [&] {
        engine::Transform& card = Card(winged).transform();
        for (int i = 0; i < card.childCount(); ++i)
            if (card.GetChild(i)->gameObject().name == "FlyingHorsePreviewButton(Clone)")
                return card.GetChild(i)->gameObject().GetComponent<engine::ui::UIButton>();
        // The cast gives this return the same type as the one above, which a lambda with a deduced
        // return type needs.
        return static_cast<engine::ui::UIButton*>(nullptr);
    };
    Load();
    Rebuild();
    EXPECT_EQ(preview(), nullptr) << "not at level 1";
    StoreLevel(2);
    game.LoadScene("MainScene");
    Rebuild();
    ASSERT_NE(preview(), nullptr);
    preview()->onClick.Execute();
    // The whole list is compared, so the tap must have opened this one page and nothing else.
    EXPECT_EQ(game.runtime().Single<engine::device::WebLinks>().Opened(),
              std::vector<std::string>{Shop().flyingHorseVideoLink});
}

// The horseshoe purchase only checks the level and the price and hands the horse to the
// stables, which pay and deliver it (or refuse without a free stable).
TEST_F(HorseShop, BuyingHandsTheHorseToTheStables) {
    Load();
    std::vector<int> bought;
    auto heard = Shop().OnBoughtHorse().Subscribe([&](BoughtHorseSource&, const IntIdEventArgs& a) { bought.push_back(a.ID); });
    // The arguments are the horse, the level it needs and its price. Level 2 is above the player's
    // level 1, so the purchase stops there.
    Shop().BuyHorse(1, 2, 800);
    EXPECT_EQ(TakeToast(), "Your level is not high enough for this horse yet");
    Protected().SetInt("Horseshoes", 100);
    game.LoadScene("MainScene");
    // The reloaded scene has a new shop, which the first subscription does not listen to; both
    // fill the same list.
    auto heardAgain = Shop().OnBoughtHorse().Subscribe([&](BoughtHorseSource&, const IntIdEventArgs& a) { bought.push_back(a.ID); });
    Shop().BuyHorse(0, 1, 500);
    EXPECT_EQ(TakeToast(), "Not enough horseshoes") << "the toast reads as words, not as its term";
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), 100);

    Hub().CurrencyBank().AddHorseshoes(2000);
    Shop().BuyHorse(0, 1, 500);
    // The shop announces the horse although the stables then refuse it: the event is the
    // hand-over, and whether there is room is decided on the other side.
    EXPECT_EQ(bought, std::vector<int>{0});
    EXPECT_EQ(TakeToast(), "You have no free stable for a new horse") << "the one stable holds the first horse";
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), 2100) << "nothing charged";

    ASSERT_TRUE(Stables().AddStable());
    Shop().BuyHorse(0, 1, 500);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), 1600) << "the stables charge the price";
    // Index 1 is the stable just added, as index 0 holds the first horse.
    EXPECT_TRUE(Stables().IsDelivering(1));
}

// The gem unlock charges the gems, opens the card at once and adds a top-level stable with the
// horse; short of gems, or with no stable left to add, nothing is charged or set.
TEST_F(HorseShop, TheGemUnlockAddsTheHorseInANewStable) {
    OfferGemUnlocks();
    Load();
    // Leaves exactly 10 gems whatever the profile started with, which is short of the 20 that
    // horse 1 costs.
    ASSERT_TRUE(Hub().CurrencyBank().UseGems(Hub().CurrencyBank().GemsTotal() - 10));
    Rebuild();
    const auto row = DifficultyCurves::FindHorseCurveData(1);
    Card(1).gemUnlockButton->onClick.Execute();
    EXPECT_FALSE(TakeToast().empty());
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 10);
    EXPECT_FALSE(row->PromoUnlocked());

    Hub().CurrencyBank().AddGems(30);
    // The count before the unlock is also the index of the stable about to be added, since indexes
    // start at 0.
    const int stables = Stables().GetOwnedStablesCount();
    Card(1).gemUnlockButton->onClick.Execute();
    // 10 + 30 gems, less the price of 20.
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 20);
    EXPECT_TRUE(row->PromoUnlocked());
    EXPECT_EQ(Protected().GetBool("PromoUnlocked_1"), true);
    EXPECT_TRUE(Shows(Card(1).buyButton)) << "open at once, without a rebuild";
    EXPECT_EQ(Text(Card(1).costToBuy), "800");
    EXPECT_FALSE(Shows(Card(1).gemUnlockButton));
    ASSERT_EQ(Stables().GetOwnedStablesCount(), stables + 1);
    EXPECT_EQ(Stables().GetHorseInStable(stables), 1);
    EXPECT_EQ(Stables().GetStableLevel(stables), StablesModel::TOP_LEVEL);
    EXPECT_TRUE(Stables().HasHorseAtHome(stables));
    EXPECT_EQ(TakeToast(), "Your new horse is waiting in its own stable!");

    // With no stable left to add, the next unlock is refused before anything is charged; the toast
    // shows that the stable was the reason and not the gems.
    UseUpStables();
    Card(2).gemUnlockButton->onClick.Execute();
    EXPECT_EQ(TakeToast(), "You have no free stable for a new horse");
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 20);
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(2)->PromoUnlocked());
}

// A horse reward of the timed events flags the VIP grid.
TEST_F(HorseShop, ATimedEventHorseFlagsTheVipGrid) {
    Load();
    // A freshly loaded shop has the flag set already. The rebuild clears it, so that the last
    // check can tell the event's effect from the starting state.
    Rebuild();
    ASSERT_FALSE(Shop().vipGridRequiresUpdating());
    auto* events = Hub().Model<TimedEventModel>();
    ASSERT_NE(events, nullptr);
    // Raising the model's event by hand stands for winning a horse, so no timed event has to be
    // played through.
    events->OnHorseUnlocked.Raise(*events, IntIdEventArgs(200));
    EXPECT_TRUE(Shop().vipGridRequiresUpdating());
}

}
}
