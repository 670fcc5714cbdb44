/*
 * Checks an in-process store that reads its products from JSON and answers purchases as a test
 * scripts them. Purchase and Restore only note a request; the answer comes as an event on the next
 * DeliverAnswers. The fixture turns the events into lines of text, so a test compares one list for
 * both outcome and order. A success also stays in Pending until it is confirmed or refunded by its
 * transaction id.
 */
#include "engine/core/Runtime.h"
#include "engine/device/AppStore.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::device {
namespace {

// Three steps up from this test's folder lies the one that holds both tests and content.
const std::filesystem::path kShippedProducts =
    test::SourceFile("tests/engine/device/AppStoreTest.cpp").parent_path() / "../../../content/store/products.json";

// One product of each type. Their order matters, because restored products come back in the order
// of the catalogue.
constexpr const char* kTwoProducts = R"({"products": [
  {"id": "gems_1", "type": "consumable", "localPrice": "$0.99", "price": 0.99, "currency": "USD"},
  {"id": "bundle_1", "type": "non-consumable", "localPrice": "4,99 €", "price": 4.99, "currency": "EUR"},
  {"id": "vip_pass", "type": "subscription", "localPrice": "$2.99", "price": 2.99, "currency": "USD"}
]})";

class AppStoreTest : public ::testing::Test {
protected:
    AppStoreTest() {
        store.Catalogue().LoadText(kTwoProducts, "test products");
        // The same event reports bought and restored products, told apart by the restored flag.
        subscriptions.push_back(store.PurchaseSucceeded.Subscribe(
            [this](const StorePurchase& p) { events.push_back((p.restored ? "restored " : "bought ") + p.product.id); }));
        subscriptions.push_back(store.PurchaseFailed.Subscribe([this](const PurchaseFailure& f) {
            // Cancelling and failing share an event as well; the outcome decides the first word
            // and the message gives the reason.
            events.push_back((f.outcome == PurchaseOutcome::Cancelled ? "cancelled " : "failed ") + f.productId +
                             ": " + f.message);
        }));
        subscriptions.push_back(store.RestoreFinished.Subscribe(
            [this](bool ok) { events.push_back(ok ? "restored" : "restore failed"); }));
    }

    // The order of these members matters: the scope and the store need the runtime. The
    // subscriptions stand last and so go first, while the list their handlers write to still
    // exists.
    Runtime runtime;
    Runtime::Scope scope{runtime};
    AppStore& store = runtime.Single<AppStore>();
    std::vector<std::string> events;
    std::vector<Subscription> subscriptions;
};

TEST_F(AppStoreTest, ShippedProductFileLoadsCleanly) {
    // A catalogue of its own, so the products loaded by the fixture cannot stand in for the
    // shipped ones.
    AppStoreCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadFile(kShippedProducts));
    // The message after << is evaluated only on failure, when there is at least one line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(runtime.Logs().Lines().empty()) << runtime.Logs().Lines().front().text;
    EXPECT_FALSE(catalogue.Products().empty());
    for (const auto& p : catalogue.Products()) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(p.localPrice.front(), '$');
        EXPECT_GT(p.price, 0);
    }
}

TEST_F(AppStoreTest, ProductsCarryTheirPriceTextAmountCurrencyAndType) {
    const StoreProduct* bundle = store.FindProduct("bundle_1");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->localPrice, "4,99 €");
    EXPECT_EQ(bundle->price, 4.99);
    EXPECT_EQ(bundle->currency, "EUR");
    EXPECT_EQ(bundle->type, ProductType::NonConsumable);
    EXPECT_EQ(store.FindProduct("vip_pass")->type, ProductType::Subscription);
    EXPECT_EQ(store.FindProduct("nothing"), nullptr);
}

TEST_F(AppStoreTest, UnreadableProductFilesLeaveNoProductsAndSaySo) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"NotJson", "{\"products\": [", "is not valid JSON"},
        {"NoList", "{\"items\": []}", "has no \"products\" list"},
        {"ListNotArray", "{\"products\": {}}", "has no \"products\" list"},
        {"NotAnObject", "[1, 2]", "has no \"products\" list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the lines of the case before; several cases share an error text, and an old line
        // could satisfy the check.
        runtime.Logs().Clear();
        EXPECT_FALSE(store.Catalogue().LoadText(c.text, "broken.json"));
        // A failed load does not leave the former products in place: those from the fixture are
        // gone too.
        EXPECT_TRUE(store.Products().empty());
        EXPECT_TRUE(runtime.Logs().Contains(std::string("store: broken.json ") + c.error));
    }
}

TEST_F(AppStoreTest, MissingProductFileIsReportedWithItsPath) {
    EXPECT_FALSE(store.LoadCatalogue("/nonexistent/products.json"));
    EXPECT_TRUE(store.Products().empty());
    EXPECT_TRUE(runtime.Logs().Contains("cannot read the product file /nonexistent/products.json"));
}

TEST_F(AppStoreTest, WrongEntriesAreSkippedOneByOne) {
    const char* text = R"({"products": [
      {"type": "consumable", "localPrice": "$1", "price": 1, "currency": "USD"},
      {"id": "a", "type": "rental", "localPrice": "$1", "price": 1, "currency": "USD"},
      {"id": "b", "type": "consumable", "price": 1, "currency": "USD"},
      {"id": "c", "type": "consumable", "localPrice": "$1", "price": -1, "currency": "USD"},
      {"id": "d", "type": "consumable", "localPrice": "$1", "price": "1", "currency": "USD"},
      {"id": "e", "type": "consumable", "localPrice": "$1", "price": 1, "currency": "dollar"},
      "f",
      {"id": "good", "type": "consumable", "localPrice": "$1", "price": 1, "currency": "USD"},
      {"id": "good", "type": "consumable", "localPrice": "$2", "price": 2, "currency": "USD"}
    ]})";
    // Wrong entries do not fail the load. It returns false for a text without a readable product
    // list.
    EXPECT_TRUE(store.Catalogue().LoadText(text, "p.json"));
    ASSERT_EQ(store.Products().size(), 1u);
    // When an id is repeated the first entry stays, so the price is $1 and not $2.
    EXPECT_EQ(store.Products()[0].localPrice, "$1");
    // Products are numbered from 0 by their place in the file, skipped ones included. A value that
    // cannot be used, such as a price of -1 or "1", is reported like a missing one.
    const char* problems[] = {
        "product 0 has no \"id\"", "product 1 (\"a\") has no \"type\"", "product 2 (\"b\") has no \"localPrice\"",
        "product 3 (\"c\") has no \"price\"", "product 4 (\"d\") has no \"price\"",
        "product 5 (\"e\") has no \"currency\"", "product 6 is not an object", "product 8 repeats the id \"good\""};
    for (const char* problem : problems) {
        SCOPED_TRACE(problem);
        EXPECT_TRUE(runtime.Logs().Contains(std::string("store: p.json: ") + problem));
    }
}

struct PurchaseCase {
    const char* name;
    // Empty means that nothing is scripted, which tests the store's answer by default.
    std::optional<PurchaseAnswer> scripted;
    std::string expected;
};
// GoogleTest finds this by its name and prints the case's name on failure instead of the bytes of
// the struct.
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class AppStorePurchase : public AppStoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(AppStorePurchase, AnswersAsScriptedOnTheNextDelivery) {
    const PurchaseCase& c = GetParam();
    if (c.scripted) store.Script(*c.scripted);
    store.Purchase("gems_1");
    // Nothing is raised inside Purchase itself, so a caller has time to finish its own work before
    // the answer arrives.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(store.PurchaseInProgress());
    store.DeliverAnswers();
    EXPECT_EQ(events, std::vector<std::string>{c.expected});
    EXPECT_FALSE(store.PurchaseInProgress());
    // Purchases lists what was asked for, whatever the outcome, so a cancelled or failed one
    // counts as well.
    ASSERT_EQ(store.Purchases().size(), 1u);
    EXPECT_EQ(store.Purchases()[0].productId, "gems_1");
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores. The last case shows that an empty reason is replaced by a standard text.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppStorePurchase,
    ::testing::Values(PurchaseCase{"DefaultSucceeds", std::nullopt, "bought gems_1"},
                      PurchaseCase{"Cancelled", PurchaseAnswer::Cancelled(), "cancelled gems_1: cancelled by the player"},
                      PurchaseCase{"Failed", PurchaseAnswer::Failed("card declined"), "failed gems_1: card declined"},
                      PurchaseCase{"FailedWithoutReason", PurchaseAnswer::Failed(""),
                                   "failed gems_1: the store refused the purchase"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStoreTest, BadPurchasesFailWithoutUsingTheScript) {
    // This answer has to wait: the three purchases below fail by themselves, and the valid one at
    // the end still receives it.
    store.Script(PurchaseAnswer::Cancelled());
    store.GrantOwned("bundle_1");
    store.Purchase("");
    store.Purchase("horse_999");
    // None of the three counts as under way, or the later ones would fail for that reason instead
    // of their own.
    store.Purchase("bundle_1");
    store.DeliverAnswers();
    EXPECT_EQ(events, (std::vector<std::string>{"failed : no product id given",
                                                "failed horse_999: unknown product \"horse_999\"",
                                                "failed bundle_1: \"bundle_1\" is already owned"}));
    EXPECT_TRUE(runtime.Logs().Contains("store: purchase refused: unknown product"));

    events.clear();
    store.Purchase("gems_1");
    store.DeliverAnswers();
    EXPECT_EQ(events, std::vector<std::string>{"cancelled gems_1: cancelled by the player"});
}

TEST_F(AppStoreTest, SecondPurchaseWhileOneIsUnderWayFails) {
    store.Purchase("gems_1");
    // The second request is turned down without disturbing the first, and both answers come in the
    // order of asking.
    store.Purchase("bundle_1");
    store.DeliverAnswers();
    EXPECT_EQ(events, (std::vector<std::string>{"bought gems_1", "failed bundle_1: another purchase is under way"}));
}

TEST_F(AppStoreTest, ConsumablesCanBeBoughtAgainNonConsumablesOnlyOnce) {
    for (const char* id : {"gems_1", "gems_1", "bundle_1", "bundle_1"}) {
        store.Purchase(id);
        // Delivering after each purchase ends it; otherwise the next one would be refused as a
        // second at the same time.
        store.DeliverAnswers();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"bought gems_1", "bought gems_1", "bought bundle_1",
                                                "failed bundle_1: \"bundle_1\" is already owned"}));
    EXPECT_TRUE(store.Owns("bundle_1"));
    // A consumable is used up and so is not owned, which is what lets it be bought twice.
    EXPECT_FALSE(store.Owns("gems_1"));
}

TEST_F(AppStoreTest, RestoreRaisesEveryOwnedProductInCatalogueOrderThenFinishes) {
    store.Purchase("vip_pass");
    store.DeliverAnswers();
    // Owned after the pass but listed before it, so the result tells catalogue order from the
    // order of buying.
    store.GrantOwned("bundle_1");
    // Has no effect but a log line, since consumables cannot be owned; that is why no "restored
    // gems_1" follows.
    store.GrantOwned("gems_1");
    events.clear();

    store.Restore();
    EXPECT_TRUE(events.empty());
    store.DeliverAnswers();
    EXPECT_EQ(events, (std::vector<std::string>{"restored bundle_1", "restored vip_pass", "restored"}));
    EXPECT_TRUE(runtime.Logs().Contains("\"gems_1\" is a consumable"));
}

TEST_F(AppStoreTest, FailedRestoreRestoresNothing) {
    store.GrantOwned("bundle_1");
    // A failed restore raises only its closing event, with false, and the owned product is not
    // mentioned. It still counts as a restore.
    store.ScriptRestore(false);
    store.Restore();
    store.DeliverAnswers();
    EXPECT_EQ(events, std::vector<std::string>{"restore failed"});
    EXPECT_EQ(store.Restores(), 1);
}

TEST_F(AppStoreTest, AnswerSurvivesACatalogueReloadWhileItIsOut) {
    store.Purchase("bundle_1");
    // Empties the catalogue between the request and its answer, so the answer cannot rely on
    // looking the product up again.
    store.Catalogue().LoadText(R"({"products": []})", "empty");
    store.DeliverAnswers();
    EXPECT_EQ(events, std::vector<std::string>{"bought bundle_1"});
}

// Each success is pending under its own id until the game confirms or refunds it; a
// refunded non-consumable can be bought again, a confirmed one cannot.
TEST_F(AppStoreTest, SuccessesStayPendingUntilConfirmedOrRefunded) {
    std::vector<std::string> ended;
    subscriptions.push_back(store.PurchaseConfirmed.Subscribe(
        [&](const StorePurchase& p) { ended.push_back("confirmed " + p.product.id); }));
    subscriptions.push_back(store.PurchaseRefunded.Subscribe(
        [&](const StorePurchase& p) { ended.push_back("refunded " + p.product.id); }));
    store.Purchase("gems_1");
    store.DeliverAnswers();
    store.Purchase("bundle_1");
    store.DeliverAnswers();
    ASSERT_EQ(store.Pending().size(), 2u);
    // Copies of the ids, because confirming or refunding takes the entry out of Pending. The
    // entries stand in the order of purchase.
    const std::string gems = store.Pending()[0].transactionId, bundle = store.Pending()[1].transactionId;
    EXPECT_NE(gems, bundle);
    EXPECT_FALSE(gems.empty());

    // Ends the second entry first, which works because the id picks the purchase and not its
    // place. Refunding also takes away the ownership that came with the purchase.
    EXPECT_TRUE(store.Refund(bundle));
    EXPECT_FALSE(store.Owns("bundle_1"));
    EXPECT_FALSE(store.Refund(bundle)) << "ended once";
    EXPECT_TRUE(store.Confirm(gems));
    // An id can be ended once; after that both Confirm and Refund answer false and raise no
    // further event, as the list below shows.
    EXPECT_FALSE(store.Confirm(gems));
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_EQ(ended, (std::vector<std::string>{"refunded bundle_1", "confirmed gems_1"}));

    // Only possible because the refund gave up ownership. The new purchase is pending again and
    // this time is confirmed, so the product stays owned.
    store.Purchase("bundle_1");
    store.DeliverAnswers();
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_TRUE(store.Confirm(store.Pending()[0].transactionId));
    EXPECT_TRUE(store.Owns("bundle_1"));
}

// A restore hands back the id the product was bought under, so a game that stored it as
// granted can tell; restoring a purchase still pending does not list it twice.
TEST_F(AppStoreTest, RestoreCarriesTheBuyingIdAndIsMarked) {
    store.Purchase("bundle_1");
    store.DeliverAnswers();
    ASSERT_EQ(store.Pending().size(), 1u);
    const std::string id = store.Pending()[0].transactionId;
    // The purchase has not been confirmed yet, so the restore meets an entry that is already
    // pending and marks that one as restored.
    store.Restore();
    store.DeliverAnswers();
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending()[0].transactionId, id);
    EXPECT_TRUE(store.Pending()[0].restored);
    // The bare word is the closing event of the whole restore; the product's own line has its id
    // behind it.
    EXPECT_EQ(events.back(), "restored");
}

}
}
