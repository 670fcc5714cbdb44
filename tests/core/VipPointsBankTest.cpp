/*
 * Follows VIP points from a grant or the store to the level they give, the order of events and the
 * bounds of that level. The bank reads its stored points when constructed, so a test stores them
 * first. The fixture writes both events into one list, which makes their order visible.
 */
#include "core/banks/VipPointsBank.h"

#include "tests/support/GameRuntimeTest.h"

namespace QuillmoorGames::Stallwend {
namespace {

class VipPointsBankTest : public GameRuntimeTest {
protected:
    void Record(VipPointsBank& bank) {
        points = bank.VipPointsChanged.Subscribe([this](VipPointsBank& b) {
            calls.push_back("points " + std::to_string(b.VipPoints()) + " level " + std::to_string(b.VipLevel()));
        });
        level = bank.VipLevelChanged.Subscribe([this](VipPointsBank&, const IntIdEventArgs& e) {
            calls.push_back("vip level " + std::to_string(e.ID));
        });
    }

    CallOrder calls;
    engine::Subscription points, level;
};

TEST_F(VipPointsBankTest, ALevelChangeIsFollowedByASecondPointsEvent) {
    VipPointsBank bank(Protected());
    Record(bank);
    bank.GrantPoints(150);
    // The first points event comes before the level is updated, so it pairs 150 points with level
    // 0; the repeat lets listeners to points alone see level 1.
    EXPECT_EQ(calls, (CallOrder{"points 150 level 0", "vip level 1", "points 150 level 1"}));
    EXPECT_EQ(Protected().GetInt("VipPoints", 0), 150);
    EXPECT_EQ(bank.CalcLowerVipPointBound(), 100);
    EXPECT_EQ(bank.CalcUpperVipPointBound(), 300);
}

TEST_F(VipPointsBankTest, PointsStopAtTheLastBound) {
    VipPointsBank bank(Protected());
    bank.GrantPoints(10000);
    // At the top level the upper bound is also the cap: the rest of the 10000 is dropped.
    EXPECT_EQ(bank.VipPoints(), 6990);
    EXPECT_EQ(bank.VipLevel(), 9);
    EXPECT_EQ(bank.CalcLowerVipPointBound(), 5650);
    EXPECT_EQ(bank.CalcUpperVipPointBound(), 6990);
}

TEST_F(VipPointsBankTest, LoadsStoredPointsAndIgnoresNegativeGrants) {
    Protected().SetInt("VipPoints", 299);
    VipPointsBank bank(Protected());
    EXPECT_EQ(bank.VipLevel(), 1);
    Record(bank);
    bank.GrantPoints(-1);
    EXPECT_TRUE(calls.empty());
    // 299 plus 1 reaches 300, the upper bound of level 1, which already belongs to level 2.
    bank.GrantPoints(1);
    EXPECT_EQ(bank.VipLevel(), 2);
}

TEST_F(VipPointsBankTest, SetVipLevelJumpsToTheLevelStart) {
    VipPointsBank bank(Protected());
    Record(bank);
    bank.SetVIPLevel(4);
    EXPECT_EQ(bank.VipPoints(), 1650);
    // Unlike a grant, a direct jump does not repeat the points event after the level event.
    EXPECT_EQ(calls, (CallOrder{"points 1650 level 0", "vip level 4"}));
    calls.clear();
    // Levels run from 0 to 9; a value outside leaves points and level alone.
    bank.SetVIPLevel(10);
    bank.SetVIPLevel(-1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bank.VipLevel(), 4);
}

}
}
