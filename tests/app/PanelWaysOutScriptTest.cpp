#include "core/tables/DifficultyCurves.h"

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
using test::ScreenHas;

// The view a panel opens over and the view a way out leads to.
enum class View { Map, Follow };

// One panel the main view's shell opens, and one way out of it.
struct WayOut {
    const char* name;
    // From the map as it opens: the commands that open the panel, and a line its screen shows.
    const char* open;
    const char* opened;
    // The commands that leave it, and a line of the panel that must be gone then.
    const char* leave;
    const char* gone;
    View over = View::Map;
    View back = View::Map;
    // The player's level: at 6 the quest log sells the rest of the level (a level-up at once).
    int level = 1;
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

// The buttons of each view: while a panel is open they are off the screen; every way out brings
// them back.
const std::vector<std::string>& ButtonsOf(View view) {
    static const std::vector<std::string> map = {"MenuButton", "StablesButton", "ShopButton", "QuestsButton",
                                                 "EventsButton", "CloseUpButton", "ChatOpen", "MoreGames"};
    static const std::vector<std::string> follow = {"MenuButton", "FollowReturn", "ChatOpen", "MoreGames"};
    return view == View::Map ? map : follow;
}

bool Shows(const std::string& screen, const std::string& button) { return ScreenHas(screen, " button " + button + ":"); }

const WayOut kWaysOut[] = {
    {"ChatByItsClose", "tap ChatOpen\nwait 1\n", "button ChatClose:", "tap ChatClose\nwait 2\n", "button ChatClose:"},
    {"ChatOverTheFollowViewByItsClose", "tap CloseUpButton\nwait 3\ntap ChatOpen\nwait 1\n", "button ChatClose:",
     "tap ChatClose\nwait 2\n", "button ChatClose:", View::Follow, View::Follow},
    {"QuestLogByItsClose", "tap QuestsButton\nwait 1\n", "button CloseQuestsButton:", "tap CloseQuestsButton\nwait 2\n",
     "button CloseQuestsButton:"},
    {"QuestLogFromTheMenuOverTheFollowViewByItsClose",
     "tap CloseUpButton\nwait 3\ntap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuQuests\nwait 2\n",
     "button CloseQuestsButton:", "tap CloseQuestsButton\nwait 2\n", "button CloseQuestsButton:", View::Follow},
    {"EventsByItsClose", "tap EventsButton\nwait 1\n", "button CloseEvents:", "tap CloseEvents\nwait 2\n",
     "button CloseEvents:"},
    {"HorseShopByItsClose", "tap ShopButton\nwait 2\n", "button CloseShop:", "tap CloseShop\nwait 2\n",
     "button CloseShop:"},
    {"CurrencyStoreFromTheShopByItsClose", "tap ShopButton\nwait 2\ntap Buy 0\nwait 1\n", "button CloseStore:",
     "tap CloseStore\nwait 2\n", "button CloseStore:"},
    {"StablesByTheirReturn", "tap StablesButton\nwait 2\n", "button StablesReturn:", "tap StablesReturn\nwait 2\n",
     "button StablesReturn:"},
    {"FarmByItsClose", "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuFarming\nwait 8\n",
     "button FarmCloseButton:", "tap FarmCloseButton\nwait 2\n", "button FarmCloseButton:"},
    {"PrizeDrawByItsClose", "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuAccessories\nwait 2\n",
     "button ClosePrizeButton:", "tap ClosePrizeButton\nwait 2\n", "button ClosePrizeButton:"},
    {"PrizeDrawByTheWonItemsOk", "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuAccessories\nwait 2\n",
     "button WinPrizeButton:", "tap WinPrizeButton\nwait 3\ntap WonItemOkButton\nwait 2\n", "button WonItemOkButton:"},
    {"OfferByItsClose", "tap OfferButton(Clone)\nwait 2\n", "button OfferClose:", "tap OfferClose\nwait 2\n",
     "button OfferClose:"},
    {"LevelProgressByItsClose", "tap PlayerXPBar\nwait 2\n", "button CloseLevelProgress:",
     "tap CloseLevelProgress\nwait 2\n", "button CloseLevelProgress:"},
    {"LevelProgressFromTheMenuByItsClose",
     "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuNextLevel\nwait 2\n", "button CloseLevelProgress:",
     "tap CloseLevelProgress\nwait 2\n", "button CloseLevelProgress:"},
    {"SocialLinksByTheirClose", "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuFreePrize\nwait 2\n",
     "button CloseSocialLinks:", "tap CloseSocialLinks\nwait 2\n", "button CloseSocialLinks:"},
    {"SettingsByTheMenusClose", "tap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\n", "button SoundSwitch:",
     "tap CloseMenu\nwait 2\n", "button SoundSwitch:"},
    {"MenuOverTheFollowViewByItsClose", "tap CloseUpButton\nwait 3\ntap MenuButton\nwait 1\n", "button CloseMenu:",
     "tap CloseMenu\nwait 2\n", "button CloseMenu:", View::Follow, View::Follow},
    {"MenuFromMoreGamesByItsClose", "tap MoreGames\nwait 1\n", "button CloseMenu:", "tap CloseMenu\nwait 2\n",
     "button CloseMenu:"},
    {"ClaimDialogByItsClaim", "wait 125\ntap ClaimButton\nwait 1\n", "button DoubleButton:", "tap ClaimButton\nwait 2\n",
     "button DoubleButton:"},
    {"QuestNoticeByItsLater", "tap FoodHackButton\ntap CloseUpButton\nwait 3\ndrag FeedFood_Apple FeedDropZone\nwait 4\n",
     "button QuestAchievedLaterButton:", "tap QuestAchievedLaterButton\nwait 2\n", "button QuestAchievedLaterButton:",
     View::Follow, View::Follow},
    {"QuestNoticeByItsClaimThenTheLogsClose",
     "tap FoodHackButton\ntap CloseUpButton\nwait 3\ndrag FeedFood_Apple FeedDropZone\nwait 4\n",
     "button QuestAchievedClaimButton:", "tap QuestAchievedClaimButton\nwait 3\ntap CloseQuestsButton\nwait 2\n",
     "button CloseQuestsButton:", View::Follow},
    {"MenuByItsStablesShortcut", "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\n", "button MenuStables:",
     "tap MenuStables\nwait 2\ntap StablesReturn\nwait 2\n", "button StablesReturn:"},
    {"LevelUpByItsOkThenTheQuestionsClose", "tap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\n",
     "button LevelUpOkButton:", "tap LevelUpOkButton\nwait 2\ntap CloseButton\nwait 2\n", "button Button1:",
     View::Map, View::Map, 6},
    {"FeedbackByTheApologysOk",
     "tap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\ntap LevelUpOkButton\nwait 2\ntap Button1\nwait 1\n",
     "Sorry to hear that", "tap Button1\nwait 2\n", "Sorry to hear that", View::Map, View::Map, 6},
    {"FeedbackByTheApologysClose",
     "tap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\ntap LevelUpOkButton\nwait 2\ntap Button1\nwait 1\n",
     "Sorry to hear that", "tap CloseButton\nwait 2\n", "Sorry to hear that", View::Map, View::Map, 6},
    {"FeedbackByTheRatingsCloseThenThePrizesClose",
     "tap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\ntap LevelUpOkButton\nwait 2\ntap Button2\nwait 2\n",
     "button RateUsClose:", "tap RateUsClose\nwait 2\ntap ClosePrizeButton\nwait 2\n", "button ClosePrizeButton:",
     View::Map, View::Map, 6},
};

// A named player over 13 past the story and the tutorial, offline, with the day's popups had,
// who started playing yesterday (so that a level-up asks for feedback), at the case's level, with
// a level-2 horse (a prize draw in hand), too few horseshoes for a horse and 20 gems.
class PanelWaysOut : public test::ScriptFolder, public ::testing::WithParamInterface<WayOut> {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOver13(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
            rt.GetProtectedPrefs().SetString("DateStartedPlaying",
                                             engine::DateText::ToStorage(engine::DateTime::Today().AddDays(-1)));
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[GetParam().level - 1]);
            rt.GetProtectedPrefs().SetInt("Horseshoes", 100);
            rt.GetProtectedPrefs().SetInt("Gems", 20);
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[1]));
        });
    }
};

// Every panel the shell opens takes the view's buttons off the screen, and every way out of it
// brings them back.
TEST_P(PanelWaysOut, TheViewsButtonsComeBack) {
    const WayOut& way = GetParam();
    const std::string start = "wait 8\n";
    const test::GameRun run = Run(start + way.open + "screen\n" + way.leave + "screen\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    const std::size_t opened = test::ScreenOf(screens, "screen");
    const std::size_t left = test::ScreenOf(screens, "screen", opened + 1);
    ASSERT_LT(left, screens.size()) << run.out;
    const std::string& open = screens[opened];
    const std::string& back = screens[left];
    ASSERT_TRUE(ScreenHas(open, way.opened)) << open;
    for (const std::string& button : ButtonsOf(way.over)) EXPECT_FALSE(Shows(open, button)) << button << "\n" << open;
    EXPECT_FALSE(ScreenHas(back, way.gone)) << back;
    for (const std::string& button : ButtonsOf(way.back)) EXPECT_TRUE(Shows(back, button)) << button << "\n" << back;
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelWaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

}
