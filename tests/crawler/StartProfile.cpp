#include "tests/crawler/StartProfile.h"

#include "devconsole/ConsolePrefix.h"
#include "tests/support/ScriptCommands.h"

namespace crawler {

namespace {

using test::Commands;
using test::Console;
using test::Join;

// The intro story plays out, its skip leads to the profile screen.
const Commands kProfileScreen = {"wait 16", "tap StorySkipButton", "wait 3"};
// The language, the age and the offered name, the main scene and the tutorial's welcome, whose
// touch starts the ride to the marker.
const Commands kPastWelcome = {"tap LanguageGo", "tap AgeGo", "tap FixedNameGo", "wait 6", "tapworld 640 500", "wait 3"};
const Commands kSkipTutorial = {"tap TutorialSkipButton", "wait 5"};
// The console's start during the intro: no intro, no tutorial, and no name; the first offer
// comes up and is closed; then currency, three player levels (they bring the farm's level 2
// and the second stable) and an apple planted and grown ripe.
const Commands kReturning = Join({{"wait 3"},
                                  Console("start"),
                                  {"wait 9", "tap OfferClose", "wait 2"},
                                  Console(QuillmoorGames::Stallwend::ConsolePrefix()),
                                  Console("completequests3"),
                                  {"wait 4", "tap QuestAchievedLaterButton", "wait 3", "tap FoodHackButton", "wait 1",
                                   "tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuFarming", "wait 3",
                                   "drag FarmFood_Apple AvailSlot1(Clone)", "wait 1", "tap FarmCloseButton", "wait 62"}});
// A day on (so that closing a level-up asks for feedback), the offer that the new day brings
// closed, and a level bought in the quest log: its level-up panel is on screen.
const Commands kLevelUp = Join({Console("adddays1"),
                                {"wait 1", "tap OfferClose", "wait 2", "tap QuestsButton", "wait 2", "tap BuyLevelUpButton", "wait 4"}});
// Energy for a race, the menu's races tab and its offline race, the race scene's lobby.
const Commands kLobby = Join({Console("addenergy30"),
                              {"tap MenuButton", "wait 1", "tap MenuTabsTab1", "wait 1", "tap OfflineRace", "wait 8"}});
const Commands kRace = {"tap Button_StartRace", "wait 6"};

}

const std::vector<StartProfile>& StartProfiles() {
    // The floors: each start's states and screens of its first honest walk of each preset, less a
    // margin of about a seventh (a walk on another machine takes the same moves; the margin is
    // for changes to the game that move a state or two).
    static const std::vector<StartProfile> starts = {
        {"profile", "a new player on the profile screen", kProfileScreen, {5, 5}, {16, 12}},
        {"tutorial", "a new player just past the tutorial's welcome", Join({kProfileScreen, kPastWelcome}), {44, 16},
         {75, 19}},
        {"skipped", "a named player who skipped the tutorial", Join({kProfileScreen, kPastWelcome, kSkipTutorial}),
         {60, 17}, {84, 19}},
        {"returning",
         "a returning player through the console's start: currency, level 4, two stables, a ripe apple",
         kReturning, {82, 21}, {111, 21}},
        {"levelup", "the returning player a day on, with a level bought and its level-up panel open",
         Join({kReturning, kLevelUp}), {38, 18}, {94, 24}},
        {"lobby", "the returning player in the offline race's lobby", Join({kReturning, kLobby}), {48, 18}, {89, 23}},
        {"race", "the returning player in a running offline race", Join({kReturning, kLobby, kRace}), {30, 14},
         {77, 24}},
    };
    return starts;
}

std::string BelowFloor(int states, int screens, const CoverageFloor& floor) {
    if (states >= floor.states && screens >= floor.screens) return {};
    return "the walk covered " + std::to_string(states) + " states and " + std::to_string(screens) +
           " screens, below the start's floor of " + std::to_string(floor.states) + " states and " +
           std::to_string(floor.screens) + " screens";
}

const StartProfile* FindStart(std::string_view name) {
    for (const StartProfile& start : StartProfiles())
        if (start.name == name) return &start;
    return nullptr;
}

}
