#include "tests/support/ScriptFolder.h"
#include "tests/support/SourceRoot.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

// A returning player over 13 named "Rider", offline, tried through the front end as a new
// user would: the chat, a ban that outlives a relaunch, and the social panel's rewards.
class SocialScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        PrepareWithoutHorse([](engine::Runtime& rt) {
            rt.GetArrayPrefs().SetBool("PlayerOver13", true);
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
        });
    }
    int Stored(const char* key) const {
        int value = -1;
        Store([&](engine::Runtime& rt) { value = rt.GetProtectedPrefs().GetInt(key, -1); });
        return value;
    }
    // A word of the shipped heavy list, so that the test need not spell one.
    static std::string HeavyWord() {
        std::ifstream list(test::SourceFile("tests/app/SocialScriptTest.cpp").parent_path() / "../../content/words/moderation/heavy.txt");
        std::string line;
        while (std::getline(list, line))
            if (!line.empty() && line[0] != '#' && line.find(' ') == std::string::npos) return line;
        return {};
    }
    static std::string Say(const std::string& text) { return "tapworld 580 160\ntype " + text + "\ntap ChatSend\nwait 1\n"; }
};

TEST_F(SocialScript, ChatLinesABanThatOutlivesARelaunchAndTheSocialRewards) {
    const std::string heavy = HeavyWord();
    ASSERT_FALSE(heavy.empty());
    const test::GameRun chat = Run("wait 10\ntap ChatOpen\nwait 1\n" + Say("hello there") + Say("you " + heavy) +
                                   "wait 5\n" + Say("hi again"));
    ASSERT_EQ(chat.status, 0) << chat.all();
    EXPECT_NE(chat.out.find("Rider joined the room"), std::string::npos) << chat.out;
    EXPECT_NE(chat.out.find("Rider: hello there"), std::string::npos) << chat.out;
    EXPECT_NE(chat.out.find("Due to profanity, you have been banned from chatting for 15 minutes"), std::string::npos)
        << chat.out;
    EXPECT_EQ(chat.out.find("Rider: you"), std::string::npos) << "the heavy line went nowhere";
    EXPECT_NE(chat.out.find("You are currently banned from chatting for 14m"), std::string::npos) << chat.out;
    EXPECT_EQ(chat.out.find("Rider: hi again"), std::string::npos);

    const test::GameRun relaunch = Run("wait 10\ntap ChatOpen\nwait 1\n" + Say("still here"));
    ASSERT_EQ(relaunch.status, 0) << relaunch.all();
    EXPECT_NE(relaunch.out.find("You are currently banned from chatting for"), std::string::npos) << relaunch.out;

    ASSERT_EQ(Stored("Horseshoes"), 4000);
    const test::GameRun social =
        Run("wait 10\ntap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuFreePrize\nwait 2\ntap SocialLogin\nwait 5\ntap FacebookVisit\nwait 3\n"
            "tap InstagramVisit\nwait 3\ntap TwitterVisit\nwait 3\ntap YoutubeVisit\nwait 3\ntap FacebookVisit\nwait 3\n");
    ASSERT_EQ(social.status, 0) << social.all();
    EXPECT_NE(social.out.find("label FacebookVisited: visited"), std::string::npos) << social.out;
    EXPECT_NE(social.out.find("label YoutubeVisited: visited"), std::string::npos) << social.out;
    EXPECT_EQ(Stored("Horseshoes"), 4700);
}

// The chat window as the screen shows it: the log's lines, and no empty line after them (the log
// ends each line with a break); the empty input shows nothing, not empty brackets.
TEST_F(SocialScript, TheChatWindowShowsItsLogAndItsEmptyInputWithNothingAfterThem) {
    const test::GameRun run = Run("wait 10\ntap ChatOpen\nwait 1\n" + Say("hello there"));
    ASSERT_EQ(run.status, 0) << run.all();
    const std::size_t open = run.out.find("> wait 1\n");
    ASSERT_NE(open, std::string::npos) << run.out;
    const std::string window = run.out.substr(open, run.out.find("\n> ", open) - open);
    // The line after the log's is the next widget's, not an indented empty one.
    EXPECT_TRUE(std::regex_search(window, std::regex(R"(\n  label ChatLogText: Rider joined the room\n  \S)"))) << window;
    EXPECT_NE(window.find("\n  input ChatInput\n"), std::string::npos) << window;
    EXPECT_EQ(window.find("()"), std::string::npos) << window;
    const std::string said = run.out.substr(run.out.rfind("> wait 1\n"));
    EXPECT_TRUE(std::regex_search(said, std::regex(R"(\n  label ChatLogText: Rider joined the room\n      Rider: hello there\n  \S)")))
        << said;
}

}
