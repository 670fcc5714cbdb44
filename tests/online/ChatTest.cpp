/*
 * Checks the chat from the sent line to the screen: refusals and bans, the stored ban state, the
 * kept lines, and their colours, wrapping and visibility. Most tests enter an offline room, load
 * the scene and send lines, then read the returned text, where an empty string means the line was
 * sent. Ban tests also write the protected store before loading, because the chat takes up its ban
 * state at scene start. A second Load within a test stands for a restart of the game.
 */
#include "tests/online/ChatFixture.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkView.h"
#include "engine/text/DateText.h"
#include "engine/ui/UIInputField.h"

using namespace chattest;
using namespace std::chrono_literals;

namespace {

// The chat appends the length of the ban, such as "15 minutes", straight after the closing blank.
constexpr const char* kBanned = "Due to profanity, you have been banned from chatting for ";

// Each heavy line after the last ban ended climbs one rung; the index survives a restart of
// the scene and only rises.
TEST_F(ChatScene, TheBanLadderClimbsFromFifteenMinutesToFourDaysAcrossRestarts) {
    EnterOfflineRoom();
    // nextIndex is the stored index after the ban has been given, so it names the rung for the
    // next offence: the first ban lasts 15 minutes and stores 1. Index 4 is the top, so the last
    // two rows give 4 days again and leave it at 4.
    const struct {
        const char* ban;
        std::chrono::seconds length;
        int nextIndex;
    } rungs[] = {{"15 minutes", 15min, 1}, {"45 minutes", 45min, 2}, {"2 hours", 2h, 3},
                 {"1 days", 24h, 4},       {"4 days", 96h, 4},       {"4 days", 96h, 4}};
    for (const auto& rung : rungs) {
        SCOPED_TRACE(rung.ban);
        Load();
        EXPECT_FALSE(TheChat().currentlyBanned());
        EXPECT_EQ(Send("such a rude line"), std::string(kBanned) + rung.ban);
        EXPECT_EQ(Protected().GetInt("ChatBanLengthIndex"), rung.nextIndex);
        EXPECT_TRUE(Protected().GetBool("PlayerIsBanned"));
        EXPECT_EQ(Protected().GetString("ChatBanLiftTime"), engine::DateText::ToStorage(TheChat().banLiftTime()));
        // A restart during the ban keeps it.
        Load();
        EXPECT_TRUE(TheChat().currentlyBanned());
        // The line itself is harmless, so the refusal can come only from the ban. Just the start
        // is compared, as the time left follows it.
        EXPECT_EQ(Send("hello").rfind("You are currently banned from chatting for ", 0), 0u);
        // One second past the end puts the clock clearly beyond the ban, and the frame after it
        // runs the check that clears the stored end and flag.
        Advance(rung.length + 1s);
        game.RunFrames(1);
        EXPECT_FALSE(TheChat().currentlyBanned());
        EXPECT_EQ(Protected().GetString("ChatBanLiftTime"), "");
        EXPECT_FALSE(Protected().GetBool("PlayerIsBanned"));
    }
    EXPECT_EQ(Protected().GetInt("ChatBanLengthIndex"), 4);
}

TEST_F(ChatScene, TheRefusalWhileBannedTellsTheTimeLeft) {
    EnterOfflineRoom();
    Protected().SetInt("ChatBanLengthIndex", 2);  // the next ban lasts 2 hours
    Load();
    Send("rude");
    // Of 2 hours, 7200 seconds, 3297 have passed; the 3903 left read as 1h 5m 3s.
    Advance(54min + 57s);
    EXPECT_EQ(Send("hi"), "You are currently banned from chatting for 1h 5m 3s");
    // Back at index 0 the ban lasts 15 minutes, so after 3 of them 12m 0s are left. The hours are
    // dropped when there are none, while the seconds are written even at zero.
    Protected().SetInt("ChatBanLengthIndex", 0);
    Protected().SetString("ChatBanLiftTime", "");
    Load();
    Send("rude");
    Advance(3min);
    EXPECT_EQ(Send("hi"), "You are currently banned from chatting for 12m 0s");
}

TEST_F(ChatScene, TheChecksRunHeavyThenForgivenThenHidden) {
    Over13(true);
    EnterOfflineRoom("Ann");
    Load();
    // The list already holds the line about Ann joining, so growth is measured from here rather
    // than from zero.
    const std::size_t before = Lines().size();
    // A forgiven line is refused with a hint but brings no ban, so the next line can still go out.
    EXPECT_EQ(Send("don't"), "Special characters and some words not allowed. Try a simpler message.");
    EXPECT_FALSE(TheChat().currentlyBanned());
    EXPECT_EQ(Lines().size(), before) << "a refused line reaches nobody";
    EXPECT_EQ(Send("call me maybe"), "");
    ASSERT_EQ(Lines().size(), before + 1);
    EXPECT_EQ(Lines().back(), "Ann: call me maybe");
    EXPECT_TRUE(TheChat().GetChatMessages().back().Player->IsLocal());
    // This line breaks both rules: "don't" alone would get the hint, but "rude" is found first and
    // brings the ban.
    EXPECT_EQ(Send("don't be rude"), std::string(kBanned) + "15 minutes") << "the heavy check comes first";
}

TEST_F(ChatScene, WhiteSpaceRunsArriveAsSingleBlanks) {
    Over13(true);
    EnterOfflineRoom("Ann");
    Load();
    // The blank, tab, newline and two blanks between the words form one run and become one blank.
    EXPECT_EQ(Send("hello \t\n  there"), "");
    EXPECT_EQ(Lines().back(), "Ann: hello there");
    // A line of blanks is not dropped. It shrinks to one blank, which after "Ann: " leaves two at
    // the end.
    Send("   ");
    EXPECT_EQ(Lines().back(), "Ann:  ");
}

TEST_F(ChatScene, TheChatKeepsTheLastTwentyLines) {
    Over13(true);
    EnterOfflineRoom("Ann");
    Load();
    for (int i = 1; i <= 21; ++i) Send("line " + std::to_string(i));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "Ann: line 2");
    EXPECT_EQ(lines.back(), "Ann: line 21");
    const std::string log = UI().chatLogText->visibleText();
    // The log has one newline for each line; newlines only between the lines would make 19.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 20);
}

TEST_F(ChatScene, AJoinedLineComesAtStartInARoomAndOnEveryJoin) {
    EnterOfflineRoom("Ann");
    Load();
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), "Ann joined the room");
    auto& client = game.runtime().Single<engine::net::Client>();
    client.LeaveRoom();
    game.RunFrames(1);
    // Whether the room outlives its only player is left open: it is joined if it still exists and
    // created anew if not.
    ASSERT_TRUE(client.JoinRoom("MAIN 000001 Test") || client.CreateRoom("MAIN 000001 Test"));
    game.RunFrames(1);
    const auto lines = Lines();
    // The chat keeps its lines while the player is outside a room, so the line from the start and
    // the one from the new join are both there.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Ann joined the room")), 2);
}

// A player without a name yet (a first launch, before the profile screen) joins unannounced,
// rather than as "  joined the room"; so does a name of blanks.
TEST_F(ChatScene, APlayerWithoutANameIsNotAnnouncedAsJoining) {
    for (const char* nick : {"", "  "}) {
        SCOPED_TRACE("nick '" + std::string(nick) + "'");
        EnterOfflineRoom(nick);
        Load();
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Lines().empty()) << Lines().front();
        EXPECT_EQ(Preview(), "");
        // Leaving makes the next round create its room under its own name, since EnterOfflineRoom
        // returns early inside a room.
        game.runtime().Single<engine::net::Client>().LeaveRoom();
        game.RunFrames(1);
    }
}

// A ban end stored in a form that cannot be read does not set the player free: the last rung
// served runs again from now, and the end is stored readably.
TEST_F(ChatScene, AnUnreadableBanEndServesTheLastRungAgain) {
    // The stored index names the next rung, so the one last served lies one below: index 2 means
    // 45 minutes and index 1 means 15. Index 0 has no rung below it and also gets 15 minutes.
    const struct {
        int index;
        std::chrono::minutes served;
    } cases[] = {{2, 45min}, {0, 15min}, {1, 15min}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Protected().SetInt("ChatBanLengthIndex", c.index);
        Protected().SetString("ChatBanLiftTime", "18.12.2026 14:03");
        EnterOfflineRoom();
        Load();
        EXPECT_TRUE(TheChat().currentlyBanned());
        const auto lift = engine::DateText::FromStorage(Protected().GetString("ChatBanLiftTime"));
        ASSERT_TRUE(lift);
        // The expected end goes through the storage format as well, so any precision lost in
        // storing is lost on both sides.
        EXPECT_EQ(*lift, engine::DateText::FromStorage(engine::DateText::ToStorage(
                             engine::DateTime::FromSystemTime(game.Clock() + c.served))));
        // Serving a rung again is no new offence, so the index must not climb.
        EXPECT_EQ(Protected().GetInt("ChatBanLengthIndex"), c.index);
        Advance(c.served + 1s);
        game.RunFrames(1);
        EXPECT_FALSE(TheChat().currentlyBanned());
    }
}

TEST_F(ChatScene, TheBanCheckStopsOutsideARoomAndComesBackOnAnyJoin) {
    EnterOfflineRoom();
    Load();
    Send("rude");
    auto& client = game.runtime().Single<engine::net::Client>();
    client.LeaveRoom();
    game.RunFrames(1);
    EXPECT_FALSE(TheChat().enabled());
    // The ban of 15 minutes runs out here, but the chat is disabled outside a room and its state
    // stays as it was until the join enables it again.
    Advance(16min);
    game.RunFrames(1);
    EXPECT_TRUE(TheChat().currentlyBanned()) << "no check outside a room";
    ASSERT_TRUE(client.JoinRoom("MAIN 000001 Test") || client.CreateRoom("MAIN 000001 Test"));
    game.RunFrames(2);
    EXPECT_TRUE(TheChat().enabled());
    EXPECT_FALSE(TheChat().currentlyBanned());
}

TEST_F(ChatScene, SendingFromTheInputShowsTheRefusalAndEmptiesTheInput) {
    Over13(true);
    EnterOfflineRoom("Ann");
    Load();
    auto& input = *UI().chatInput;
    input.SetValue("rude words");
    UI().SendChat();
    // The input is emptied even though the line was refused; the player has to type it anew.
    EXPECT_EQ(input.value(), "");
    game.RunFrames(1);
    auto& framework = *game.Find<QuillmoorGames::Stallwend::UIFramework>();
    // The label is reached by its place, first child of the first child, so a change in the order
    // of the info panel's children breaks this lookup.
    const auto* toast = framework.info->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), std::string(kBanned) + "15 minutes");
    // The limit also holds for a value set from code, not just for what SendChat passes on.
    input.SetValue(std::string(150, 'a'));
    EXPECT_EQ(input.value().size(), static_cast<std::size_t>(Chat::MAX_MESSAGE_LENGTH)) << "the input keeps to the limit";
}

TEST_F(ChatScene, LinesAreColouredByKindAndPeersTextIsEscaped) {
    EnterOfflineRoom("Ann");
    Load();
    auto local = game.runtime().Single<engine::net::Client>().LocalPlayer();
    const std::string own = UI().playerChatTextColour.ToHex();
    EXPECT_EQ(UI().CreateFormattedMessage(Chat::Message("Ann: hi", local, Chat::MessageType::NORMAL)),
              "[" + own + "]Ann: hi[-]");
    // An opening bracket is doubled, so colour codes typed by a player show as text instead of
    // taking effect. A normal line with no local player behind it also gets no colour around it.
    EXPECT_EQ(UI().CreateFormattedMessage(Chat::Message("Bob: [FF0000]x[-]", nullptr, Chat::MessageType::NORMAL)),
              "Bob: [[FF0000]x[[-]");
    const struct {
        Chat::MessageType type;
        engine::Color colour;
    } kinds[] = {{Chat::MessageType::JOINED, UI().playerJoinedTextColour},
                 {Chat::MessageType::LIKE, UI().likeMessageColour},
                 {Chat::MessageType::FEED, UI().feedMessageColour}};
    // These kinds take their own colour even when the local player is the sender, and their text
    // is escaped in the same way: "[b]" becomes "[[b]" before the closing "[-]".
    for (const auto& k : kinds)
        EXPECT_EQ(UI().CreateFormattedMessage(Chat::Message("[b]", local, k.type)), "[" + k.colour.ToHex() + "][[b][-]");
    EXPECT_EQ(ChatUI::MakeTextColoured("t", engine::Color::red), "[FF0000]t[-]");
}

// The preview gathers lines from the newest back until they wrap to three lines or more.
TEST_F(ChatScene, ThePreviewStopsAtThreeWrappedLines) {
    Over13(true);
    EnterOfflineRoom("Ann");
    Load();
    const std::string wraps = "aaaa bbbb cccc dddd eeee ffff gggg hhhh";  // wraps to two lines in the preview
    for (const char* line : {"one", "two", "three", "four"}) Send(line);
    // "four", "three" and "two" already fill three lines, so "one" is not taken.
    EXPECT_EQ(Preview(), "Ann: two\nAnn: three\nAnn: four");
    // The new line takes two rows and "Ann: four" the third, where the gathering stops.
    Send(wraps);
    EXPECT_EQ(UI().latestMessages->lineCount(), 3);
    EXPECT_EQ(Preview().rfind("Ann: four\n", 0), 0u) << Preview();
    // The newest line fills two rows, which is still under three, so the one before it is added
    // whole and makes four.
    Send(wraps);
    EXPECT_EQ(UI().latestMessages->lineCount(), 4) << "the oldest line taken may wrap past three";
}

// A player's name is never broken where a line wraps; it reads as written.
TEST_F(ChatScene, AWrappedLineKeepsAPlayersNameWhole) {
    EnterOfflineRoom("Poppy River-Petal");
    Load();
    TheChat().SendLikeMessageToPlayer(game.runtime().Single<engine::net::Client>().LocalPlayer());
    game.RunFrames(2);
    // The name has a blank and a hyphen where a line could break, yet the break comes before it.
    // The comparison also shows that its blank is still a plain one.
    EXPECT_EQ(Preview().substr(Preview().rfind("You liked")), "You liked the horse of\nPoppy River-Petal") << Preview();
    EXPECT_NE(Preview().find("Poppy River-Petal joined the room"), std::string::npos) << Preview();
}

TEST_F(ChatScene, UnderThirteenTheChatWindowNeverOpens) {
    // No age is stored in this test, and a player without that entry counts as under thirteen.
    EnterOfflineRoom("Ann");
    Load();
    game.RunFor(1);
    EXPECT_FALSE(UI().canShowChat());
    EXPECT_FALSE(UI().chatOpenButton);
    EXPECT_TRUE(UI().chatPreviewParent->activeInHierarchy()) << "the preview stays";
    // Asking for the button or the window directly must not get round the age rule, so both calls
    // are tried and neither may show anything.
    UI().ShowChatTopRight();
    game.RunFor(1);
    EXPECT_EQ(engine::GameObject::Find("UI Root/ChatTopRight/ChatShown/ChatOpenButton"), nullptr);
    UI().ShowChatWindow();
    game.RunFor(1);
    EXPECT_FALSE(UI().chatLogText->gameObject().activeInHierarchy());
}

TEST_F(ChatScene, HiddenChatElementsTakeNewLinesSilently) {
    Over13(true);
    EnterOfflineRoom("Ann");
    Load();
    UI().SwitchShowHideChatElements();
    game.RunFor(1);
    EXPECT_FALSE(UI().chatElementsShown());
    EXPECT_FALSE(UI().chatOpenButton->activeSelf());
    // The line is still kept while the elements are hidden; only the preview leaves it out, and
    // showing them again brings it in.
    Send("quiet");
    EXPECT_EQ(Preview().find("quiet"), std::string::npos);
    UI().SwitchShowHideChatElements();
    game.RunFor(1);
    EXPECT_TRUE(UI().chatOpenButton->activeSelf());
    EXPECT_NE(Preview().find("Ann: quiet"), std::string::npos);
}

}
