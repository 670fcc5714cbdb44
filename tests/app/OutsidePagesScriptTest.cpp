// Every button that opens a page or a store outside the game: the front end, which opens nothing,
// says on the tap's own screen what it opens.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptOutputs.h"
#include "tests/support/ScriptScreens.h"

#include "online/feedback/MoreGamesData.h"
#include "online/feedback/RateUsPanel.h"
#include "online/social/SocialMediaAwardManager.h"
#include "online/social/WebsiteLinker.h"

#include "engine/prefs/ArrayStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ScreenHas;

// A returning player of 13 or over (the site links and the social panel are theirs), settled on
// the map.
class OutsidePagesScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare(test::StoreSettledOver13);
    }
};

TEST_F(OutsidePagesScript, EachButtonThatOpensAPageOutsideTheGameSaysItsAddress) {
    using QuillmoorGames::MoreGamesData;
    using QuillmoorGames::Stallwend::RateUsPanel;
    using QuillmoorGames::Stallwend::SocialMediaAwardManager;
    using QuillmoorGames::Stallwend::WebsiteLinker;
    const std::string menu = "wait 8\ntap MenuButton\nwait 1\n";
    const std::string freePrizes = menu + "tap MenuTabsTab2\nwait 1\ntap MenuFreePrize\nwait 2\n";
    const struct {
        const char* button;
        std::string way;
        std::string address;
    } cases[] = {
        {"RateButton", menu + "tap MenuTabsTab3\nwait 1\n", RateUsPanel::PLAY_PAGE},
        {"Site", menu + "tap MenuTabsTab3\nwait 1\n", WebsiteLinker::SITE_LINK},
        {"Forum", menu + "tap MenuTabsTab3\nwait 1\n", WebsiteLinker::FORUM_LINK},
        {"Download", menu + "tap MenuTabsTab5\nwait 1\n", MoreGamesData::FernhollowLinks()[1]},
        {"FacebookVisit", freePrizes, SocialMediaAwardManager::FACEBOOK_LINK},
        {"YoutubeFreePrize", freePrizes, SocialMediaAwardManager::YOUTUBE_LINK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const test::GameRun run = Run(c.way + "tap " + c.button + "\nwait 1\n");
        ASSERT_EQ(run.status, 0) << run.all();
        const auto outputs = test::Outputs(run.out);
        ASSERT_GE(outputs.size(), 2u) << run.out;
        const auto& [tap, shown] = outputs[outputs.size() - 2];
        ASSERT_EQ(tap, std::string("tap ") + c.button) << run.out;
        EXPECT_TRUE(ScreenHas(shown, "\nopens outside the game: " + c.address + "\n")) << shown;
        EXPECT_FALSE(ScreenHas(outputs.back().second, "opens outside the game")) << "said once\n" << outputs.back().second;
    }
}

}
