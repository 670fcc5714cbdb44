#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using test::ScreenHas;

// Who plays: a name (none after the console's start: the boot then gives one) and the age the
// profile screen stored.
struct Player {
    const char* name;
    const char* playerName;
    bool over13;
    // The chat window is offered: to a player over 13 only, who has a name by then.
    bool chats;
};

void PrintTo(const Player& player, std::ostream* os) { *os << player.name; }

class ChatWayIn : public test::ScriptFolder, public ::testing::WithParamInterface<Player> {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", GetParam().playerName);
            rt.GetArrayPrefs().SetBool("PlayerOver13", GetParam().over13);
        });
    }
};

// How many buttons of the screen read "Chat".
int ChatButtons(const std::string& screen) {
    static const std::regex chat(R"(button [^:]+: Chat\n)");
    return static_cast<int>(std::distance(std::sregex_iterator(screen.begin(), screen.end(), chat), std::sregex_iterator()));
}

// The map offers one way into the chat, its "ChatOpen", and only to a player the window opens
// for; tapping it takes the map's buttons off for the window, whose close brings them back.
// Nobody else is offered a chat button that would leave the map without its buttons.
TEST_P(ChatWayIn, OneChatButtonAndOnlyWhereTheWindowOpens) {
    const Player& player = GetParam();
    const test::GameRun run = Run("wait 8\ntap ChatOpen\nwait 1\ntap ChatClose\nwait 2\n");
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    const std::string& map = screens[0];
    ASSERT_TRUE(ScreenHas(map, "button QuestsButton:")) << map;
    EXPECT_EQ(ChatButtons(map), player.chats ? 1 : 0) << map;
    EXPECT_EQ(ScreenHas(map, "button ChatOpen: Chat\n"), player.chats) << map;
    EXPECT_EQ(run.status, player.chats ? 0 : 2) << run.all();
    if (player.chats) {
        EXPECT_TRUE(ScreenHas(screens[2], "button ChatClose:")) << screens[2];
        EXPECT_FALSE(ScreenHas(screens[2], "button QuestsButton:")) << "the window covers the map\n" << screens[2];
    }
    const std::string& after = screens[4];
    EXPECT_FALSE(ScreenHas(after, "button ChatClose:")) << after;
    for (const char* button : {"MenuButton", "StablesButton", "ShopButton", "QuestsButton", "EventsButton", "CloseUpButton"})
        EXPECT_TRUE(ScreenHas(after, std::string("button ") + button + ":")) << button << "\n" << after;
}

INSTANTIATE_TEST_SUITE_P(Players, ChatWayIn,
                         ::testing::Values(Player{"NamedOver13", "Rider", true, true},
                                           Player{"NamedUnder13", "Rider", false, false},
                                           Player{"NamelessOver13", "", true, true},
                                           Player{"NamelessUnder13", "", false, false}),
                         [](const ::testing::TestParamInfo<Player>& info) { return std::string(info.param.name); });

}
