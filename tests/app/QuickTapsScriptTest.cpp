// One window at a time as a quick player taps: a second tap a frame or a few after the one that
// opens something finds the window open already, the view's controls answering nothing beside
// it; a window that opens by itself waits for the player's window and for the results board.
#include "core/tables/DifficultyCurves.h"
#include "devconsole/ConsolePrefix.h"

#include "tests/support/ScriptCommands.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::Answers;
using test::ScreenHas;
using test::ScriptScreens;

// A named player over 13 (the chat is offered) settled on the map, offline.
class QuickTapScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOver13(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
            rt.GetArrayPrefs().SetBool("PlayerNameSet", true);
        });
    }
};

// The chat tapped a frame after the stables: it leaves with the map, and answers nothing on its way
// out; the stables come whole, their way back to the map with them, and no chat in them.
TEST_F(QuickTapScript, TheChatTappedAsTheStablesOpenAnswersNothingAndTheStablesComeWithTheirWayBack) {
    const std::vector<std::string> commands = {"wait 8", "tap StablesButton", "frames 1", "tap ChatOpen", "wait 3"};
    const test::GameRun run = Run(commands);
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[3], "error: no button 'ChatOpen' can be tapped on this screen")) << screens[3];
    const std::string& stables = screens[4];
    EXPECT_TRUE(Answers(stables, "StablesReturn")) << stables;
    EXPECT_TRUE(Answers(stables, "SellButton")) << stables;
    EXPECT_FALSE(ScreenHas(stables, "button ChatOpen:")) << "the stables show no chat\n" << stables;
    EXPECT_FALSE(ScreenHas(stables, "button ChatClose:")) << stables;
    EXPECT_FALSE(ScreenHas(stables, "button ChatHide:")) << stables;
}

// From the tap that opens a window, the view's controls answer nothing: the chat's, the speed
// arrow and the chat's Hide among them, a frame or fifteen after it as much as once it stands.
TEST_F(QuickTapScript, FromTheTapThatOpensAWindowTheViewsControlsAnswerNothing) {
    struct Opener {
        const char* tap;
        const char* stands;  // a control of the window once it stands
    };
    const Opener openers[] = {{"MenuButton", "CloseMenu"},       {"QuestsButton", "CloseQuestsButton"},
                              {"ShopButton", "CloseShop"},       {"EventsButton", "CloseEvents"},
                              {"PlayerXPBar", "CloseLevelProgress"}, {"OfferButton(Clone)", "OfferClose"}};
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.tap);
        const std::vector<std::string> commands = {"wait 8", std::string("tap ") + opener.tap, "frames 1", "frames 14",
                                                   "tap ChatOpen", "wait 2"};
        const test::GameRun run = Run(commands);
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), commands.size()) << run.out;
        ASSERT_TRUE(Answers(screens[0], "ChatOpen")) << screens[0];
        for (const std::size_t after : {std::size_t{2}, std::size_t{3}})
            for (const char* view : {"ChatOpen", "ChatHide", "PreviousSpeed", "StablesButton"})
                EXPECT_FALSE(Answers(screens[after], view)) << view << "\n" << screens[after];
        EXPECT_TRUE(ScreenHas(screens[4], "error: no button 'ChatOpen' can be tapped on this screen")) << screens[4];
        EXPECT_TRUE(Answers(screens[5], opener.stands)) << screens[5];
        EXPECT_FALSE(ScreenHas(screens[5], "button ChatClose:")) << "no chat beside the window\n" << screens[5];
    }
}

// The shop is open from its tap, while its cards are remade: a second window asked for a frame
// later is refused, and the shop comes alone. Before, the menu or the level panel stood beside
// it, and the quest log or the events window was asked for and never came.
TEST_F(QuickTapScript, ASecondWindowAFrameAfterTheShopsTapIsRefusedAndTheShopComesAlone) {
    for (const char* second : {"MenuButton", "PlayerXPBar", "OfferButton(Clone)", "QuestsButton", "EventsButton"}) {
        SCOPED_TRACE(second);
        const std::vector<std::string> commands = {"wait 8", "tap ShopButton", "frames 1", std::string("tap ") + second,
                                                   "wait 3"};
        const test::GameRun run = Run(commands);
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), commands.size()) << run.out;
        EXPECT_TRUE(ScreenHas(screens[3], std::string("error: no button '") + second + "' can be tapped on this screen"))
            << screens[3];
        const std::string& after = screens[4];
        EXPECT_TRUE(Answers(after, "CloseShop")) << after;
        for (const char* other : {"CloseMenu", "CloseLevelProgress", "OfferClose", "CloseQuestsButton", "CloseEvents"})
            EXPECT_FALSE(ScreenHas(after, std::string("button ") + other + ":")) << other << "\n" << after;
    }
}

// A quest done while the chat stands (through the developer's console, which answers over every
// window): its notice waits for the chat to close, and then comes alone.
TEST_F(QuickTapScript, AQuestsNoticeWaitsForTheOpenChatToClose) {
    const std::vector<std::string> commands =
        test::Join({{"wait 8", "tap ChatOpen", "wait 2"}, test::Console(QuillmoorGames::Stallwend::ConsolePrefix()),
                    test::Console("completequests1"),
                    {"wait 4", "tap ChatClose", "wait 3"}});
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const std::string& chatting = screens[screens.size() - 3];
    EXPECT_TRUE(Answers(chatting, "ChatClose")) << chatting;
    EXPECT_FALSE(ScreenHas(chatting, "QuestAchievedTitle")) << "not over the chat\n" << chatting;
    const std::string& after = screens.back();
    EXPECT_TRUE(Answers(after, "QuestAchievedClaimButton")) << after;
    EXPECT_FALSE(ScreenHas(after, "button ChatClose:")) << after;
}

// The feeding quest done, its notice's turn comes about three seconds later: the chat tapped just
// then, as the notice begins, is refused, and the notice stands alone; its claim opens the quest
// log alone. (This seed's notice began 195 frames after the feed before the mend, with the chat
// button still answering: the chat opened, the notice came over it, and its claim opened the log
// beside the chat.)
TEST_F(QuickTapScript, TheChatTappedAsTheQuestsNoticeBeginsIsRefused) {
    const std::vector<std::string> commands = {"wait 8", "tap FoodHackButton", "tap CloseUpButton", "wait 3",
                                               "drag FeedFood_Apple FeedDropZone", "frames 195", "tap ChatOpen",
                                               "wait 2", "tap QuestAchievedClaimButton", "wait 3"};
    const test::GameRun run = Run(commands);
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    for (std::size_t i = 6; i < screens.size(); ++i)
        EXPECT_FALSE(ScreenHas(screens[i], "button ChatClose:")) << "no chat beside the notice or the log\n" << screens[i];
    EXPECT_TRUE(Answers(screens[7], "QuestAchievedClaimButton")) << screens[7];
    EXPECT_TRUE(Answers(screens[9], "CloseQuestsButton")) << screens[9];
}

// A player whose game could not go online (no server answers) and whose free gift fell due: the
// gift's claim dialog and the offline notice, both windows that open by themselves at the load,
// come one after the other, never together.
class GiftAtLoadScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettled(rt);
            rt.GetProtectedPrefs().SetString("CurrencyDropTime",
                                             engine::DateText::ToStorage(engine::DateTime::Now().AddHours(-1)));
        });
    }
};

TEST_F(GiftAtLoadScript, TheFreeGiftsDialogAndTheOfflineNoticeAtLoadComeOneAfterTheOther) {
    const std::vector<std::string> commands = {"wait 4", "tap ClaimButton", "wait 3", "tap Button1", "wait 2"};
    std::string script;
    for (const std::string& command : commands) script += command + "\n";
    const test::GameRun run = Run(script, " --server 127.0.0.1:1");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const std::string& gift = screens[0];
    EXPECT_TRUE(Answers(gift, "ClaimButton")) << gift;
    EXPECT_TRUE(Answers(gift, "DoubleButton")) << gift;
    EXPECT_FALSE(ScreenHas(gift, "Dialog2(Clone)")) << "the notice waits its turn\n" << gift;
    const std::string& notice = screens[2];
    EXPECT_TRUE(ScreenHas(notice, "label Dialog2(Clone)/Header: You are playing offline\n")) << notice;
    EXPECT_TRUE(Answers(notice, "Button1")) << notice;
    EXPECT_FALSE(ScreenHas(notice, "button DoubleButton:")) << notice;
    EXPECT_FALSE(ScreenHas(screens[4], "Dialog2(Clone)")) << screens[4];
}

// A race that raises the horse a level: the results board comes with its rows and its count, and
// the level-up panel comes over it once it has been seen; the next lobby has no panel over it.
class LevelUpAfterResultsScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[9]);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(DifficultyCurves::MaxEnergyPerPlayerLevel[10]));
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[1] - 1));
        });
    }
};

TEST_F(LevelUpAfterResultsScript, TheLevelUpPanelComesOnceTheResultsBoardHasBeenSeen) {
    std::string script = "wait 7\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 6\ntap Button_StartRace\n";
    for (int i = 0; i < 60; ++i) script += "wait 1\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 66u) << run.out;
    std::size_t board = 0, levelUp = 0;
    for (std::size_t i = 6; i < screens.size(); ++i) {
        const bool rows = ScreenHas(screens[i], "label Row1: 1. ") && ScreenHas(screens[i], "label Timer: ");
        const bool panel = ScreenHas(screens[i], "label HorseLevelLabel: ");
        if (!board && rows) board = i;
        if (!levelUp && panel) levelUp = i;
    }
    ASSERT_GT(board, 0u) << "the results board shows\n" << run.out;
    ASSERT_GT(levelUp, 0u) << "the level-up panel shows\n" << run.out;
    EXPECT_GE(levelUp, board + 2) << "after the board stood a moment\n" << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens[levelUp], "label Row1: 1. ")) << "over the board\n" << screens[levelUp];
    EXPECT_TRUE(Answers(screens[levelUp], "CloseLevelUpButton")) << screens[levelUp];
    EXPECT_FALSE(Answers(screens[levelUp], "Home")) << "the panel holds the HUD\n" << screens[levelUp];
}

}
