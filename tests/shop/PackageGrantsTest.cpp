#include "tests/shop/ShopFixture.h"
#include "tests/support/ScriptFolder.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MenuUI.h"
#include "shop/packages/GrantedPurchases.h"
#include "ui/DialogPanel.h"
#include "ui/TabUI.h"
#include "ui/VipPointsController.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"

#include "engine/core/Random.h"
#include "engine/ui/UIButton.h"

#include <optional>

namespace shoptest {
namespace {

using Result = IAPProductMethods::GrantResult;

class PackageGrants : public ShopScene {
protected:
    int Gems() { return Hub().CurrencyBank().GemsTotal(); }
    int Horseshoes() { return Hub().CurrencyBank().HorseshoesTotal(); }
    int VipPoints() { return game.Find<VipPointsController>()->Bank().VipPoints(); }
    int Trails() { return static_cast<int>(UnlockedAccessoryHolder::Instance().GetTrailsUnlockedForAll().size()); }
    bool UnlockedForAll(AccessoryType type, int value) {
        return UnlockedAccessoryHolder::Instance().unlockedForAllHorses.IsUnlocked(type, value);
    }
    IAPProduct& Entry(const std::string& productId) {
        for (const auto& ref : Methods().packages)
            if (ref && ref->productId == productId) return *ref.Get();
        ADD_FAILURE() << "no entry for " << productId;
        return *Methods().packages.front().Get();
    }
    // Taps the entry's buy and lets the store answer.
    void Buy(const std::string& productId) {
        Entry(productId).Buy();
        game.RunFrames(2);
    }
    std::string Shown(IAPProduct& entry) { return entry.currencyValueLabel->text(); }
    std::string DialogHeader() {
        for (auto* dialog : engine::Object::FindObjectsOfType<DialogPanel>())
            if (auto* header = dialog->header.Get()) return header->GetComponent<engine::ui::UILabel>()->text();
        return {};
    }
    bool DialogShown() {
        for (auto* dialog : engine::Object::FindObjectsOfType<DialogPanel>())
            if (dialog->gameObject().activeInHierarchy()) return true;
        return false;
    }
};

// A pack gives its amount, its VIP points and one trail not yet open for all horses; sample B
// doubles the amounts (given and shown) but not the VIP points.
TEST_F(PackageGrants, PacksGiveTheirAmountsInBothSamples) {
    for (bool b : {false, true}) {
        SCOPED_TRACE(b ? "sample B" : "sample A");
        Protected().SetBool("isBSample", b);
        if (!game.Find<OversightModel>())
            Load();
        else
            game.LoadScene("MainScene");
        const int factor = b ? 2 : 1;
        const int gems = Gems(), horseshoes = Horseshoes(), vip = VipPoints(), trails = Trails();
        EXPECT_EQ(Shown(Entry("gems_2")), std::to_string(32 * factor));
        EXPECT_EQ(Shown(Entry("horseshoes_3")), std::to_string(5500 * factor));
        Buy("gems_2");
        EXPECT_EQ(Gems(), gems + 32 * factor);
        EXPECT_EQ(VipPoints(), vip + 30);
        EXPECT_EQ(Trails(), trails + 1);
        Buy("horseshoes_3");
        EXPECT_EQ(Horseshoes(), horseshoes + 5500 * factor);
        EXPECT_EQ(VipPoints(), vip + 80);
        EXPECT_TRUE(Protected().GetBool("ConsumablePurchased"));
        EXPECT_TRUE(Protected().GetBool("ClickedBuyConsumable"));
        EXPECT_TRUE(Store().Pending().empty()) << "each granted purchase is confirmed";
    }
}

// With the five trails open for all horses, a pack opens none; a pack number beyond the values
// grants nothing.
TEST_F(PackageGrants, NoTrailWhenAllAreOpenAndNoGrantForAWrongPackNumber) {
    Load();
    for (int trail = 1; trail <= 5; ++trail)
        UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, trail));
    EXPECT_TRUE(Methods().GetLockedTrails().empty());
    const int gems = Gems();
    EXPECT_EQ(Methods().AddGemPackage(1), Result::Granted);
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Trails(), 5);
    for (int n : {0, 7, -3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Methods().AddGemPackage(n), Result::Refused);
        EXPECT_EQ(Methods().AddHorseshoePackage(n), Result::Refused);
    }
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_TRUE(game.runtime().Logs().Contains("Package num incorrect. Check if products applied"));
}

// A pack entry whose argument names no pack is refunded: nothing given, nothing kept.
TEST_F(PackageGrants, AWrongPackNumberIsRefunded) {
    Load();
    Entry("gems_4").grantArgument = 9;
    std::vector<std::string> refunded;
    auto heard = Store().PurchaseRefunded.Subscribe(
        [&](const engine::device::StorePurchase& p) { refunded.push_back(p.product.id); });
    const int gems = Gems();
    Buy("gems_4");
    EXPECT_EQ(refunded, std::vector<std::string>{"gems_4"});
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(Protected().GetBool("ConsumablePurchased"));
}

// Bundle 1 gives its stable, currencies, accessories and the four horses to buy, with the
// dialog; a second grant gives nothing and shows nothing.
TEST_F(PackageGrants, ABundleIsGrantedOnce) {
    Load();
    const int stables = Stables().GetOwnedStablesCount(), gems = Gems(), horseshoes = Horseshoes();
    Buy("bundle_1");
    EXPECT_EQ(Stables().GetOwnedStablesCount(), stables + 1);
    EXPECT_EQ(Gems(), gems + 25);
    EXPECT_EQ(Horseshoes(), horseshoes + 4000);
    EXPECT_TRUE(UnlockedForAll(AccessoryType::HEAD, 2));
    EXPECT_TRUE(UnlockedForAll(AccessoryType::LEG, 13));
    EXPECT_TRUE(UnlockedForAll(AccessoryType::EYE, 3));
    EXPECT_TRUE(UnlockedForAll(AccessoryType::TRAIL, 5));
    for (int horse : {100, 101, 102, 103}) EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(horse)->PromoUnlocked());
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(104)->PromoUnlocked());
    EXPECT_TRUE(Protected().GetBool("Bundle1Purchased"));
    EXPECT_FALSE(Protected().GetBool("ConsumablePurchased")) << "bundles leave the package history alone";
    game.RunFor(1);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogHeader(), "Purchase Successful");

    game.LoadScene("MainScene");
    game.RunFor(1);
    EXPECT_EQ(Methods().AddBundle(1), Result::Held);
    EXPECT_EQ(Methods().AddBundle(3), Result::Refused);
    game.RunFor(1);
    EXPECT_FALSE(DialogShown()) << "the dialog says a bundle was granted";
    EXPECT_EQ(Stables().GetOwnedStablesCount(), stables + 1);
    EXPECT_EQ(Gems(), gems + 25);
}

// The store's answer comes after the tap: the bundle's dialog stands over the store it was bought
// in while that is still the window on top; a grant answered once another window stands (the menu)
// does not come over that one, but waits its turn and comes once it has closed.
TEST_F(PackageGrants, ABundlesDialogStandsOverItsStoreOrWaitsItsTurn) {
    test::StoreSettled(game.runtime());  // no offer popup comes between
    Load();
    auto& shell = *game.Find<MainViewGUICallerScript>();
    shell.ShowHorseshoeIAP();
    game.RunFor(1);
    ASSERT_TRUE(shell.iapUI->showing());
    Buy("bundle_1");
    const auto* top = WindowStack::TopWindow();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->GetComponent<DialogPanel>(), nullptr) << "the dialog over the store";
    EXPECT_TRUE(shell.iapUI->window()->IsOpen()) << "the store under it";
    game.RunFor(1);
    for (auto* dialog : engine::Object::FindObjectsOfType<DialogPanel>()) dialog->Close();
    shell.HideIAP();
    game.RunFor(2);

    shell.ShowMenuUI();
    game.RunFor(1);
    ASSERT_EQ(Methods().AddBundle(2), Result::Granted);
    game.RunFor(2);
    EXPECT_FALSE(DialogShown()) << "not over the menu";
    EXPECT_EQ(WindowStack::TopWindow(), &shell.menuUI->gameObject()) << WindowStack::TopWindow()->name;
    shell.HideMenuUI();
    game.RunFor(3);
    EXPECT_TRUE(DialogShown()) << "its turn came";
}

// Bundle 2 needs two stables; with fewer left to add it is refused at the tap, before the
// store charges anything.
TEST_F(PackageGrants, ABundleWithoutRoomForItsStablesIsRefusedBeforeCharging) {
    Load();
    UseUpStables();
    Stables().AddStable();
    const std::size_t asked = Store().Purchases().size();
    Entry("bundle_2").Buy();
    EXPECT_EQ(TakeToast(), "You have no free stable for a new horse");
    game.RunFrames(2);
    EXPECT_EQ(Store().Purchases().size(), asked) << "the store was never asked";
    EXPECT_FALSE(Protected().GetBool("Bundle2Purchased"));
}

// A one-time package the profile has reads "Owned" on its button, whether bought now or in an
// earlier launch (whose store no longer lists it as owned), and a tap on it says so without
// asking the store.
TEST_F(PackageGrants, AOneTimePackageHeldReadsOwnedAndIsNotSoldAgain) {
    Protected().SetBool("Bundle2Purchased", true);
    Load();
    game.Find<MainViewGUICallerScript>()->ShowHorseshoeIAP();
    game.RunFor(1);
    auto priceText = [&](const std::string& id) {
        return Entry(id).priceLabel->GetComponent<engine::ui::UILabel>()->text();
    };
    EXPECT_EQ(priceText("bundle_1"), "Buy $4.99");
    EXPECT_EQ(priceText("coin_doubler"), "Buy $3.99");
    EXPECT_EQ(priceText("bundle_2"), "Owned");
    Buy("bundle_1");
    Buy("coin_doubler");
    game.RunFor(6);
    for (const std::string id : {"bundle_1", "bundle_2", "coin_doubler"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(priceText(id), "Owned");
        const std::size_t asked = Store().Purchases().size();
        Entry(id).Buy();
        EXPECT_EQ(TakeToast(), "You already own this; it is yours to keep");
        game.RunFrames(2);
        EXPECT_EQ(Store().Purchases().size(), asked) << "the store was never asked";
    }
    EXPECT_EQ(priceText("horseshoes_1"), "Buy $0.99") << "a pack is bought again and again";
    EXPECT_FALSE(game.runtime().Logs().Contains("purchase refused"));
}

// Offer 11 gives the Skewbald Mustang in a new top-level stable, the bundle's accessories for
// all horses and its food, records the offer and takes its group off offer.
TEST_F(PackageGrants, TheIntroBundleOfferGivesItsHorseAccessoriesAndFood) {
    Load();
    ASSERT_EQ(Offers().offerGroupsToShow(), std::vector<int>{2});
    const int stables = Stables().GetOwnedStablesCount();
    RebuildShop();
    Buy("offer_11");
    ASSERT_EQ(Stables().GetOwnedStablesCount(), stables + 1);
    EXPECT_EQ(Stables().GetHorseInStable(stables), 6);
    EXPECT_EQ(Stables().GetStableLevel(stables), StablesModel::TOP_LEVEL);
    EXPECT_TRUE(Stables().HasHorseAtHome(stables)) << "no delivery";
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(6)->PromoUnlocked());
    EXPECT_TRUE(Shop().normalPanelsrequireUpdating()) << "a normal horse flags the normal grid";
    EXPECT_FALSE(Shop().vipGridRequiresUpdating());
    for (const Accessory& a : {Accessory(AccessoryType::HEAD, 10), Accessory(AccessoryType::LEG, 6),
                               Accessory(AccessoryType::TAIL, 1), Accessory(AccessoryType::MANE, 3),
                               Accessory(AccessoryType::EYE, 1), Accessory(AccessoryType::TRAIL, 1),
                               Accessory(AccessoryType::TRAIL, 2)})
        EXPECT_TRUE(UnlockedForAll(a.Type, a.EnumValue)) << static_cast<int>(a.Type) << " " << a.EnumValue;
    auto* food = Hub().Model<FoodBank>();
    EXPECT_EQ(food->GetAmountOfFoodType(FoodType::APPLE), 2);
    EXPECT_EQ(food->GetAmountOfFoodType(FoodType::BANANA), 2);
    EXPECT_EQ(food->GetAmountOfFoodType(FoodType::CARROT), 2);
    EXPECT_TRUE(Protected().GetBool("BoughtOffer11"));
    EXPECT_TRUE(Protected().GetBool("ConsumablePurchased"));
    EXPECT_TRUE(Offers().offerGroupsToShow().empty());

    // Granted again (a stale panel, a repeated answer), it gives nothing.
    EXPECT_EQ(Methods().AddOffer(11), Result::Held);
    EXPECT_EQ(Stables().GetOwnedStablesCount(), stables + 1);
}

// An offer with a horse and no stable left is refused at the tap; one that loses its stable
// between the tap and the answer is refunded with nothing set.
TEST_F(PackageGrants, AnOfferWithoutAStableIsRefusedOrRefunded) {
    Load();
    UseUpStables();
    Entry("offer_11").Buy();
    EXPECT_EQ(TakeToast(), "You have no free stable for a new horse");
    EXPECT_TRUE(Store().Purchases().empty());

    // One stable left at the tap, gone before the store answers.
    Protected().SetInt("BoughtStables", Protected().GetInt("BoughtStables") - 1);
    game.LoadScene("MainScene");
    Entry("offer_11").Buy();
    ASSERT_EQ(Store().Purchases().size(), 1u);
    UseUpStables();
    std::vector<std::string> refunded;
    auto heard = Store().PurchaseRefunded.Subscribe(
        [&](const engine::device::StorePurchase& p) { refunded.push_back(p.product.id); });
    game.RunFrames(2);
    EXPECT_EQ(refunded, std::vector<std::string>{"offer_11"});
    EXPECT_FALSE(Protected().GetBool("BoughtOffer11"));
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(6)->PromoUnlocked());
    EXPECT_EQ(Offers().offerGroupsToShow(), std::vector<int>{2});
    EXPECT_EQ(Methods().AddOffer(99), Result::Refused) << "an unknown offer";
}

// The coin doubler is turned on once.
TEST_F(PackageGrants, TheCoinDoublerTurnsOnOnce) {
    Load();
    Buy("coin_doubler");
    EXPECT_TRUE(Protected().GetBool("CoinDoubler"));
    EXPECT_TRUE(Hub().coinDoublerEnabled());
    EXPECT_TRUE(Protected().GetBool("ConsumablePurchased"));
    EXPECT_EQ(Methods().AddCoinDoubler(), Result::Held);
}

// A failed or cancelled purchase grants nothing; a success answered while no main scene
// listens is granted by the next one; an id granted once is never granted again, and a
// restore gives only what the profile lacks.
TEST_F(PackageGrants, EveryPurchaseIsGrantedOnce) {
    Load();
    const int gems = Gems();
    Store().Script(engine::device::PurchaseAnswer::Failed("card declined"));
    Buy("gems_1");
    Store().Script(engine::device::PurchaseAnswer::Cancelled());
    Buy("gems_1");
    EXPECT_EQ(Gems(), gems);

    // Answered while no main scene listens: pending until the next main scene grants it.
    game.runtime().GetSceneManager().Register("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(game.LoadScene("Empty"));
    ASSERT_EQ(game.Find<IAPProductMethods>(), nullptr);
    Store().Purchase("gems_1");
    game.RunFrames(2);
    ASSERT_EQ(Store().Pending().size(), 1u);
    const std::string id = Store().Pending()[0].transactionId;
    game.LoadScene("MainScene");
    game.RunFrames(1);
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_TRUE(Store().Pending().empty());
    EXPECT_TRUE(GrantedPurchases(Protected()).Contains(id));

    // The same success again (a store that lost the confirmation) is confirmed, not granted.
    Methods().OnPurchase({id, *Store().FindProduct("gems_1"), false});
    EXPECT_EQ(Gems(), gems + 10);

    Buy("bundle_1");
    const int afterBundle = Gems();
    Store().Restore();
    game.RunFrames(2);
    EXPECT_EQ(Gems(), afterBundle) << "the restored bundle was granted here already";
    EXPECT_TRUE(Store().Pending().empty());

    // On a fresh profile (the same account) the restore grants the bundle once more.
    Protected().DeleteKey(GrantedPurchases::KEY);
    Protected().SetBool("Bundle1Purchased", false);
    game.LoadScene("MainScene");
    Store().Restore();
    game.RunFrames(2);
    EXPECT_EQ(Gems(), afterBundle + 25);
    EXPECT_TRUE(Store().Owns("bundle_1")) << "a delivered restore is confirmed, not refunded";
}

// Every purchase that goes through says what it gave, one that is cancelled or fails says so and
// gives nothing, and one that cannot be delivered says it was refunded.
TEST_F(PackageGrants, EveryPurchaseSaysWhatBecameOfIt) {
    Load();
    for (int trail = 1; trail <= 4; ++trail)
        UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, trail));
    const struct {
        const char* name;
        const char* product;
        std::optional<engine::device::PurchaseAnswer> answer;
        const char* said;
    } cases[] = {
        {"a gem pack opening the last trail", "gems_2", std::nullopt,
         "Purchase successful: 32 gems, 30 VIP points and the White Trail for all your horses"},
        {"a horseshoe pack, every trail open", "horseshoes_1", std::nullopt,
         "Purchase successful: 1000 horseshoes and 10 VIP points"},
        {"the intro bundle offer", "offer_11", std::nullopt,
         "Purchase successful: A Skewbald Mustang in its own stable, seven accessories and a basket of food"},
        {"a horse offer with VIP points", "offer_1", std::nullopt,
         "Purchase successful: A white pegasus that takes to the sky, and 250 VIP points"},
        {"the coin doubler", "coin_doubler", std::nullopt, "Purchase successful: your coin doubler is on"},
        {"cancelled", "gems_1", engine::device::PurchaseAnswer::Cancelled(), "Purchase cancelled: nothing was charged"},
        {"failed", "gems_1", engine::device::PurchaseAnswer::Failed("card declined"),
         "The purchase did not go through, and nothing was charged. Please try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int gems = Gems();
        if (c.answer) Store().Script(*c.answer);
        Buy(c.product);
        EXPECT_EQ(TakeToast(), c.said);
        if (c.answer) {
            EXPECT_EQ(Gems(), gems) << "nothing given";
        }
    }

    // Charged, then not deliverable (the stables filled since the tap): refunded, and said.
    UseUpStables();
    std::vector<std::string> refunded;
    auto token = Store().PurchaseRefunded.Subscribe(
        [&](const engine::device::StorePurchase& purchase) { refunded.push_back(purchase.product.id); });
    Store().Purchase("bundle_2");
    game.RunFrames(2);
    EXPECT_EQ(refunded, std::vector<std::string>{"bundle_2"});
    EXPECT_EQ(TakeToast(), "The purchase could not be delivered, so it was refunded");
}

// The value sample is drawn only before the profile reaches the game proper, once.
TEST_F(PackageGrants, TheValueSampleIsDrawnOnceBeforeTheGame) {
    Load();
    EXPECT_FALSE(Protected().HasKey("isBSample")) << "a player already in the game stays in sample A";
    Plain().SetString("Mode", "Tutorial");
    game.runtime().GetRandom().Script(std::vector<double>(64, 1.0));
    game.LoadScene("MainScene");
    ASSERT_TRUE(Protected().HasKey("isBSample"));
    EXPECT_TRUE(Protected().GetBool("isBSample"));
    EXPECT_EQ(Shown(Entry("gems_1")), "20");
    // Past the tutorial's walk, so the next scene completes the tutorial rather than wiping it.
    Arrays().SetBool("TutorialPartiallyComplete", true);
    game.runtime().GetRandom().Script(std::vector<double>(64, 0.0));
    game.LoadScene("MainScene");
    EXPECT_TRUE(Protected().GetBool("isBSample")) << "drawn once";
    EXPECT_EQ(Methods().gemPackageValues[0], 20) << "applied again in every main scene";
}

}
}
