#include "tests/support/HubFixture.h"

#include "core/hub/ShopGridFlags.h"
#include "tests/support/ShopGridStandIn.h"
#include "core/tables/HorseCurveData.h"
#include "ui/VipPointsController.h"

namespace hubtest {
namespace {

using namespace QuillmoorGames::Stallwend;

struct ShopFlags : engine::Behaviour, test::ShopGridStandIn {
    int vip = 0;
    void SetNormalPanelsRequireUpdating() override {}
    void SetVipGridRequiresUpdating() override { ++vip; }
};

class VipTest : public HubScene {
protected:
    void SetUp() override {
        // Assigned before Load, so the hook is in place when the hub is built.
        onHub = [](GameObject& hub) { hub.AddComponent<ShopFlags>(); };
        Load();
    }
    VipPointsController& Vip() { return *game.Find<VipPointsController>(); }
};

TEST_F(VipTest, ReachingAVipLevelUnlocksItsNonEventVipHorsesAndMarksTheShop) {
    auto* shop = game.Find<ShopFlags>();
    // Marks made during loading are counted too, so the test compares against this baseline.
    const int before = shop->vip;
    Vip().Bank().GrantPoints(DifficultyCurves::VipLevelCurve[3]);
    ASSERT_EQ(Vip().Bank().VipLevel(), 3);
    int vipRows = 0;
    for (const auto& row : DifficultyCurves::HorseCurvesDataList()) {
        if (!row->VipHorse) continue;
        ++vipRows;
        SCOPED_TRACE(row->HorseID);
        // With level 3, a VIP row asking for 3 is unlocked and one asking for 4 is not; an event
        // reward stays locked either way.
        EXPECT_EQ(row->PromoUnlocked(), row->VipLevelReq <= 3 && !row->EventReward);
    }
    // Without a VIP row the loop would pass having checked nothing.
    EXPECT_GT(vipRows, 0);
    EXPECT_EQ(shop->vip, before + 1);
}

TEST_F(VipTest, BarShowsOnceAndHidesOnlyWhenShown) {
    auto& bar = Vip().gameObject();
    Vip().HideVipBar();
    EXPECT_FALSE(Vip().vipBarShowing());
    Vip().ShowVipBar();
    // The second call must leave the bar shown, not toggle it.
    Vip().ShowVipBar();
    game.RunFor(0.5);
    EXPECT_TRUE(bar.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(Vip().vipBarShowing());
    Vip().HideVipBar();
    game.RunFor(1);
    EXPECT_FALSE(bar.transform().GetChild(0)->gameObject().activeSelf());
}

}
}
