#include "tests/shop/ShopFixture.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/time/CountdownTimerUI.h"
#include "shop/offers/FormerPrice.h"
#include "shop/offers/OfferTable.h"

#include "engine/device/DeviceInfo.h"
#include "engine/device/WebLinks.h"
#include "engine/ui/UIButton.h"

namespace shoptest {
namespace {

class OfferPanel : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        // No popup of its own: each test opens the panel.
        Protected().SetBool("TutorialIsComplete", false);
        Load();
        game.RunFor(1);
    }
    std::shared_ptr<OfferGroup> Group(int id) { return game.runtime().Single<OfferTable>().Group(id); }
    std::string Text(const engine::Ref<DynamicLocalizedUILabel>& label) {
        return label->gameObject().activeInHierarchy() ? label->GetComponent<engine::ui::UILabel>()->text() : "";
    }
    bool Shows(const engine::Ref<engine::ui::UIButton>& button) { return button->gameObject().activeInHierarchy(); }
    int FontOfTimer() { return Panel().expiryTimer->timerDisplay->GetComponent<engine::ui::UILabel>()->fontSize(); }
    void Open(int groupID) {
        Panel().Show(Group(groupID), Offers().ExpiryTimer(groupID));
        game.RunFor(1);
    }
};

// The intro bundle: its horse, texts, discount, time left and former price; the accessories
// group and no VIP points line; a single offer has neither previous nor next.
TEST_F(OfferPanel, TheIntroBundleShowsItsTermsTimerAndFormerPrice) {
    Open(2);
    EXPECT_EQ(Text(Panel().horseNameLabel), "Skewbald Mustang");
    EXPECT_EQ(Text(Panel().percentOff), "85% off");
    EXPECT_EQ(Text(Panel().vipPoints), "") << "no VIP points line";
    EXPECT_TRUE(Panel().accessoriesParent->activeInHierarchy());
    EXPECT_EQ(Text(Panel().expiryTimer->timerDisplay), "Ends in 1d 23h 59m");
    EXPECT_EQ(FontOfTimer(), OfferUI::TIMER_FONT_SIZE);
    EXPECT_EQ(Panel().formerPrice->text(), "$13.27");
    EXPECT_FALSE(Shows(Panel().previousButton));
    EXPECT_FALSE(Shows(Panel().nextButton));
    EXPECT_FALSE(Shows(Panel().videoButton));
    EXPECT_EQ(Panel().horseSpawnPos->childCount(), 1) << "the horse on its stand";
}

// A group without expiry says "Limited Offer!" in the larger font; an offer with VIP points
// shows them; previous and next wrap round the group; the video opens the offer's page.
TEST_F(OfferPanel, StepsThroughAGroupWithoutExpiry) {
    Offers().SetOfferGroupAvailable(1);
    Open(1);
    EXPECT_EQ(Text(Panel().expiryTimer->timerDisplay), "Limited Offer!");
    EXPECT_EQ(FontOfTimer(), OfferUI::LIMITED_FONT_SIZE);
    EXPECT_EQ(Panel().currentOffer()->OfferID, 2);
    EXPECT_EQ(Text(Panel().vipPoints), "+200 VIP points");
    EXPECT_FALSE(Panel().accessoriesParent->activeInHierarchy());
    EXPECT_TRUE(Shows(Panel().previousButton));
    EXPECT_TRUE(Shows(Panel().videoButton));
    Panel().WatchVideo();
    EXPECT_EQ(game.runtime().Single<engine::device::WebLinks>().Opened(),
              std::vector<std::string>{OfferTable::FLYING_HORSE_VIDEO_LINK});
    Panel().PreviousOffer();
    EXPECT_EQ(Panel().currentOffer()->OfferID, 10) << "from the first to the last";
    EXPECT_FALSE(Shows(Panel().videoButton)) << "offer 10 has no video";
    Panel().NextOffer();
    EXPECT_EQ(Panel().currentOffer()->OfferID, 2) << "from the last to the first";
    Panel().NextOffer();
    EXPECT_EQ(Panel().currentOffer()->OfferID, 3);
    EXPECT_EQ(Panel().horseSpawnPos->childCount(), 1) << "one horse on the stand at a time";
}

// Opening and closing: the counters and the view's group go and come back, each event once;
// closing a closed panel does nothing.
TEST_F(OfferPanel, ClosingRaisesOfferHiddenOnce) {
    int shown = 0, hidden = 0;
    auto a = Panel().OfferShown().Subscribe([&] { ++shown; });
    auto b = Panel().OfferHidden().Subscribe([&] { ++hidden; });
    Panel().Hide();
    EXPECT_EQ(hidden, 0);
    Open(2);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Active("UI Root/BottomLeft/StablesButton"));
    Panel().Hide();
    Panel().Hide();
    game.RunFor(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Panel().showing());
    EXPECT_TRUE(Active("UI Root/BottomLeft/StablesButton"));
    EXPECT_EQ(Text(Panel().horseNameLabel), "");
}

// The buy button asks the store for the shown offer's own package.
TEST_F(OfferPanel, BuyingAsksTheStoreForTheOffersPackage) {
    Open(2);
    Panel().PurchaseOffer();
    ASSERT_EQ(Store().Purchases().size(), 1u);
    EXPECT_EQ(Store().Purchases()[0].productId, "offer_11");
}

// Installed from the Amazon store, no former price is shown.
TEST_F(OfferPanel, NoFormerPriceFromTheAmazonStore) {
    engine::device::DeviceInfo::Current().installerName = OfferUI::AMAZON_INSTALLER;
    Open(2);
    EXPECT_EQ(Panel().formerPrice->text(), "");
    engine::device::DeviceInfo::Current().installerName = engine::device::DeviceInfo::kGooglePlay;
}

// The former price keeps the store's own currency sign, its place and its decimal mark.
TEST(FormerPrice, KeepsTheLocalPriceTextsSignAndPlace) {
    struct Case {
        const char* local;
        double price;
        int percent;
        const char* former;
    };
    for (const Case& c : {Case{"$4.99", 4.99, 50, "$9.98"}, Case{"4,99 €", 4.99, 50, "9,98 €"},
                          Case{"$1.99", 1.99, 85, "$13.27"}, Case{"£ 3.99", 3.99, 50, "£ 7.98"},
                          Case{"¥500", 500, 50, "¥1000.00"}, Case{"free", 0, 50, ""}, Case{"$4.99", 4.99, 100, ""}}) {
        SCOPED_TRACE(c.local);
        EXPECT_EQ(FormerPrice::FromLocalPrice(c.local, c.price, c.percent), c.former);
    }
}

}
}
