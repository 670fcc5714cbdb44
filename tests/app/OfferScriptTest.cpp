#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptOutputs.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::Outputs;

// A returning player past the tutorial, in the offer-test sample 1.
class OfferScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetBool("TutorialIsComplete", true);
            rt.GetProtectedPrefs().SetInt("OfferTest", 1);
        });
    }
};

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
    EXPECT_TRUE(ScreenHas(popup, "button OfferBuy: Buy")) << popup;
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

}
