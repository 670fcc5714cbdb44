// Every post and share to the social network says how it went: the follow view's picture, the
// level-up panel's and the social panel's posts, and the log-in a first share asks for.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/tables/DifficultyCurves.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

// A returning player over 13 with a horse, settled on the map.
class ShareScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare(test::StoreSettledOver13);
    }
};

// The follow view's share: the first tap logs in and says to tap again; the next says at once
// that the picture is being shared, keeps saying it while the screen is cleared for the picture,
// and says when it was shared.
TEST_F(ShareScript, TheFollowViewsShareSaysItIsSharingAndThatThePictureWasShared) {
    const std::vector<std::string> commands = {
        "wait 8", "tap CloseUpButton", "wait 3",
        "tap ShareScreenshotButton", "wait 5",     // 3 logged in
        "tap ShareScreenshotButton", "wait 1.5",   // 5 sharing
        "wait 1.5", "wait 5",                      // 7 shared
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[3], "label InfoLabel: You are logged in to your social network: tap Share again to "
                                      "share\n"))
        << screens[3];
    const char* sharing = "label PleaseWaitLabel: Sharing your picture...\n";
    for (const std::size_t i : {5u, 6u}) EXPECT_TRUE(ScreenHas(screens[i], sharing)) << screens[i];
    EXPECT_FALSE(ScreenHas(screens[6], "ShareScreenshotButton")) << "the screen is cleared for the picture\n" << screens[6];
    EXPECT_TRUE(ScreenHas(screens[7], "label InfoLabel: Your picture was shared on your social network\n")) << screens[7];
    EXPECT_FALSE(ScreenHas(screens[8], sharing)) << screens[8];
    EXPECT_TRUE(ScreenHas(screens[8], "button ShareScreenshotButton: Share a photo\n")) << "the view is back\n" << screens[8];
}

// The social panel's posts and the level-up panel's share each say that they were shared (the
// panel's log-in first, which says so).
TEST_F(ShareScript, EveryPostSaysItWasShared) {
    const std::string panel = "wait 8\ntap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuFreePrize\nwait 2\n";
    const std::string loggedIn = panel + "tap SocialLogin\nwait 5\n";
    const struct {
        const char* name;
        std::string script;
        const char* said;
    } cases[] = {
        {"log in", panel + "tap SocialLogin\nwait 1\n", "label InfoLabel: You are logged in to your social network\n"},
        {"tell friends", loggedIn + "tap SharePost\nwait 1\n", "label InfoLabel: Shared on your social network\n"},
        {"share my level", loggedIn + "tap ShareLevelUp\nwait 1\n", "label InfoLabel: Shared on your social network\n"},
        {"post for a prize", loggedIn + "tap PromotionalLink\nwait 1\n",
         "label InfoLabel: Shared on your social network\n"},
        {"the level-up panel's share, logged in by it first",
         "wait 8\ntap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\ntap LevelUpShareButton\nwait 5\n"
         "tap LevelUpShareButton\nwait 1\n",
         "label InfoLabel: Shared on your social network\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At level 6, whose quests the quest log's gem button buys: the level-up panel comes.
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOver13(rt);
            rt.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[5]);
            rt.GetProtectedPrefs().SetInt("Gems", 1000);
        });
        const test::GameRun run = Run(c.script);
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_FALSE(screens.empty());
        EXPECT_TRUE(ScreenHas(screens.back(), c.said)) << screens.back();
    }
}

}
