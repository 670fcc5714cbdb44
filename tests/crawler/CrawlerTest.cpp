#include "tests/crawler/Closing.h"
#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/CrawlOptions.h"
#include "tests/crawler/CrawlReport.h"
#include "tests/crawler/Crawler.h"
#include "tests/crawler/KnownFindings.h"
#include "tests/crawler/Moves.h"
#include "tests/crawler/PlantedLater.h"
#include "tests/crawler/StateChecks.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/hub/OversightModel.h"
#include "mainscene/shell/ChatPanel.h"
#include "mainscene/shell/ClaimDropDialog.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/PrizeDraw.h"
#include "mainscene/shell/TimedEventsPanel.h"
#include "online/chat/ChatUI.h"
#include "scenes/SceneKit.h"
#include "ui/UIFramework.h"

#include <engine/ui/UILabel.h>

#include <engine/core/Log.h>
#include <engine/core/Object.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/prefs/PlainStore.h>
#include <engine/ui/UIButton.h>
#include <engine/ui/UIEvents.h>
#include <engine/ui/UIWorldCover.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using crawler::Finding;
using crawler::FindingKind;
using engine::ui::DrawnWidget;

DrawnWidget Widget(DrawnWidget::Kind kind, std::string name, std::string text = "", bool enabled = true) {
    DrawnWidget widget;
    widget.kind = kind;
    widget.name = std::move(name);
    widget.text = std::move(text);
    widget.enabled = enabled;
    return widget;
}

DrawnWidget Button(std::string name, std::string text, bool enabled = true) {
    return Widget(DrawnWidget::Kind::Button, std::move(name), std::move(text), enabled);
}

crawler::ScreenReading Screen(std::string scene, std::vector<DrawnWidget> widgets) {
    crawler::ScreenReading screen;
    screen.scene = std::move(scene);
    int number = 0;
    for (DrawnWidget& widget : widgets)
        if (widget.kind == DrawnWidget::Kind::Button) widget.number = ++number;
    screen.widgets = std::move(widgets);
    for (const std::string& line : engine::ui::UIScreen::Lines(screen.widgets)) screen.text += "  " + line + "\n";
    return screen;
}

std::vector<DrawnWidget> MapButtons() {
    return {Button("MenuButton", "Menu"),     Button("StablesButton", "Stables"), Button("ShopButton", "Horse shop"),
            Button("QuestsButton", "Quests"), Button("EventsButton", "Events"),   Button("CloseUpButton", "My horse")};
}

TEST(CrawlerScreen, AStateIsItsControlsNotItsLabelsCountersOrCountdowns) {
    const auto base = Screen("MainScene", {Widget(DrawnWidget::Kind::Label, "DropCountdown", "1m 49s"),
                                           Button("SkipButton", "Finish now 5"), Button("CloseMenu", "Close")});
    struct Case {
        const char* what;
        crawler::ScreenReading screen;
        bool same;
    };
    const Case cases[] = {
        {"a label's text", Screen("MainScene", {Widget(DrawnWidget::Kind::Label, "DropCountdown", "0m 3s"),
                                                Button("SkipButton", "Finish now 5"), Button("CloseMenu", "Close")}),
         true},
        {"a number on a button", Screen("MainScene", {Button("SkipButton", "Finish now 12"), Button("CloseMenu", "Close")}),
         true},
        {"a button's words", Screen("MainScene", {Button("SkipButton", "Finish now 5"), Button("CloseMenu", "Ok")}), false},
        {"a button that stops answering",
         Screen("MainScene", {Button("SkipButton", "Finish now 5"), Button("CloseMenu", "Close", false)}), false},
        {"another scene", Screen("RacingScene", {Button("SkipButton", "Finish now 5"), Button("CloseMenu", "Close")}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.screen.Fingerprint() == base.Fingerprint(), c.same);
    }
}

TEST(CrawlerMoves, WordsOfObjectNamesAndTexts) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"QuestAchievedLaterButton", {"quest", "achieved", "later", "button"}},
        {"OKButton", {"ok", "button"}},
        {"Button_StartRace", {"button", "start", "race"}},
        {"AvailSlot1(Clone)", {"avail", "slot", "clone"}},
        {"Back to map", {"back", "to", "map"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(crawler::Words(text), words) << text;
}

// Home is the map with its six buttons answering and nothing open over it; the race scene is
// never home, its Home is only a move on the way.
TEST(CrawlerMoves, HomeIsTheMapWithEveryOneOfItsButtonsAndNoWindowOverIt) {
    auto withoutQuests = MapButtons();
    withoutQuests.erase(withoutQuests.begin() + 3);
    auto questsOff = MapButtons();
    questsOff[3].enabled = false;
    auto underMenu = Screen("MainScene", MapButtons());
    underMenu.windows = {"Menu"};
    const std::pair<crawler::ScreenReading, bool> cases[] = {
        {Screen("MainScene", MapButtons()), true},
        {Screen("MainScene", withoutQuests), false},
        {Screen("MainScene", questsOff), false},
        {underMenu, false},
        {Screen("Start", MapButtons()), false},
        {Screen("RacingScene", {Button("Home", "Home")}), false},
    };
    for (const auto& [screen, home] : cases) EXPECT_EQ(crawler::IsHome(screen), home) << screen.scene << "\n" << screen.text;
}

TEST(CrawlerMoves, TheWalkTapsEveryAnsweringButtonByNameOrByNumberDragsAndTypes) {
    const auto screen = Screen("MainScene", {Button("CloseQuestsButton", "Close"), Button("GoButton", "Go"),
                                             Button("GoButton", "Go"), Button("BuyLevelUpButton", "Level up", false),
                                             Widget(DrawnWidget::Kind::Input, "HorseNameInput", "Name Me"),
                                             Widget(DrawnWidget::Kind::DragItem, "FarmFood_Apple"),
                                             Widget(DrawnWidget::Kind::DropZone, "AvailSlot1(Clone)")});
    std::vector<std::string> first;
    for (const crawler::Move& move : crawler::WalkMoves(screen, {})) first.push_back(move.commands.front());
    EXPECT_EQ(first, (std::vector<std::string>{"tap CloseQuestsButton", "tap #2", "tap #3", "tap HorseNameInput",
                                               "drag FarmFood_Apple AvailSlot1(Clone)", "key escape", "wait 2"}));
    std::vector<std::string> home;
    for (const crawler::Move& move : crawler::HomeMoves(screen, {})) home.push_back(move.commands.front());
    EXPECT_EQ(home, (std::vector<std::string>{"tap CloseQuestsButton", "tap #2", "tap #3", "key escape", "wait 6"}));
}

TEST(CrawlerChecks, RawTextsOnTheScreen) {
    DrawnWidget icon = Button("ReadyFood_Apple(Clone)", "");
    icon.icon = true;
    struct Case {
        const char* what;
        DrawnWidget widget;
        bool raw;
    };
    const Case cases[] = {
        {"a term's key", Widget(DrawnWidget::Kind::Label, "Title", "MainView_Quests"), true},
        {"a parameter left in", Widget(DrawnWidget::Kind::Label, "Title", "Level {[LEVEL]}"), true},
        {"a button without a label", Button("ConsoleOpener", ""), true},
        {"an icon the scene marks", icon, false},
        {"a written-out line break", Widget(DrawnWidget::Kind::Label, "Body", "One\\nTwo"), true},
        {"a line break that breaks", Widget(DrawnWidget::Kind::Label, "Body", "One\nTwo"), false},
        {"the placeholder name in a dialog", Widget(DrawnWidget::Kind::Label, "Body", "Sell Name Me?"), true},
        {"the placeholder name in the rename field", Widget(DrawnWidget::Kind::Input, "HorseNameInput", "Name Me"), false},
        {"a plain text", Button("CloseMenu", "Close"), false},
        {"a counted term's one form as a word", Widget(DrawnWidget::Kind::Label, "WordLabel", "Gem"), false},
        {"a text filled so that it reads as its term", Widget(DrawnWidget::Kind::Label, "OfferPercentOff", "50% off"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crawler::RawTexts(Screen("MainScene", {c.widget})).empty(), !c.raw) << c.what;
}

TEST(CrawlerChecks, TheLogsWarningsAreFindingsAndAMissingTermIsARawText) {
    const auto problems = crawler::LogProblems({{engine::LogLevel::Info, "console: start 1"},
                                                {engine::LogLevel::Warning, "l10n: no text for the term 'Menu_Gone'"},
                                                {engine::LogLevel::Error, "net: cannot instantiate Horse outside a room"}});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, FindingKind::RawText);
    EXPECT_EQ(problems[1].kind, FindingKind::LogLine);
    EXPECT_EQ(problems[1].detail, "error: net: cannot instantiate Horse outside a room");
}

// A screen with its controls placed in windows: for each widget the window that holds it
// (empty for the view) and whether it answers over everything (the console, the tutorial's skip).
crawler::ScreenReading InWindows(std::vector<std::pair<DrawnWidget, std::string>> placed, std::vector<std::string> alwaysLive = {}) {
    std::vector<DrawnWidget> widgets;
    for (auto& [widget, window] : placed) widgets.push_back(widget);
    crawler::ScreenReading screen = Screen("MainScene", widgets);
    for (auto& [widget, window] : placed) {
        screen.windowOf.push_back(window);
        screen.alwaysLive.push_back(std::find(alwaysLive.begin(), alwaysLive.end(), widget.name) != alwaysLive.end());
        if (!window.empty() && std::find(screen.windows.begin(), screen.windows.end(), window) == screen.windows.end())
            screen.windows.push_back(window);
    }
    std::sort(screen.windows.begin(), screen.windows.end());
    return screen;
}

TEST(CrawlerChecks, OneWindowAtATime) {
    struct Case {
        const char* what;
        crawler::ScreenReading screen;
        std::vector<FindingKind> found;
    };
    const Case cases[] = {
        {"the map alone", InWindows({{Button("MenuButton", "Menu"), ""}, {Button("QuestsButton", "Quests"), ""}}), {}},
        {"a window that took the map away", InWindows({{Button("CloseEvents", "Close"), "Events"}}), {}},
        {"a window beside the map's answering buttons",
         InWindows({{Button("CloseEvents", "Close"), "Events"}, {Button("MenuButton", "Menu"), ""}}),
         {FindingKind::WindowOverView}},
        {"the map's buttons there but answering nothing",
         InWindows({{Button("CloseEvents", "Close"), "Events"}, {Button("MenuButton", "Menu", false), ""}}), {}},
        {"the console and the skip answer over a window",
         InWindows({{Button("CloseEvents", "Close"), "Events"}, {Button("ConsoleOpener", ""), ""},
                    {Button("TutorialSkipButton", "Skip"), ""}},
                   {"ConsoleOpener", "TutorialSkipButton"}),
         {}},
        {"two windows answering", InWindows({{Button("CloseEvents", "Close"), "Events"}, {Button("ClosePrizeButton", "Close"), "PrizeScreen"}}),
         {FindingKind::TwoWindows}},
        {"a window opened from another, the lower answering nothing",
         InWindows({{Button("CloseShop", "Close", false), "HorseShop"}, {Button("CloseStore", "Close"), "CurrencyStore"}}), {}},
    };
    for (const Case& c : cases) {
        std::vector<FindingKind> found;
        for (const crawler::Problem& problem : crawler::WindowProblems(c.screen)) found.push_back(problem.kind);
        EXPECT_EQ(found, c.found) << c.what;
    }
}

// A screen of controls each in a panel of the UI root, and in the window of that name when the
// window is not empty.
struct Placed {
    DrawnWidget widget;
    std::string panel;
    std::string window;
};
crawler::ScreenReading InPanels(const std::vector<Placed>& placed, std::vector<std::string> alwaysLive = {}) {
    std::vector<std::pair<DrawnWidget, std::string>> inWindows;
    for (const Placed& p : placed) inWindows.emplace_back(p.widget, p.window);
    crawler::ScreenReading screen = InWindows(inWindows, std::move(alwaysLive));
    for (const Placed& p : placed) {
        screen.panelOf.push_back(p.panel);
        screen.panels.push_back(p.panel);
    }
    std::sort(screen.panels.begin(), screen.panels.end());
    screen.panels.erase(std::unique(screen.panels.begin(), screen.panels.end()), screen.panels.end());
    return screen;
}

// What a move ends, from the screens before and after it: the windows that stand no more, the
// view's panels that show no control any more (unless a window came up over them), the scene; and
// the controls of what it ends that answered before it.
TEST(CrawlerChecks, WhatAMoveEndsAndWhichOfItsControlsMustAnswerNothing) {
    const std::vector<Placed> map = {{Button("MenuButton", "Menu"), "BottomLeft", ""},
                                     {Button("StablesButton", "Stables"), "BottomLeft", ""},
                                     {Button("ConsoleOpener", ""), "Console", ""}};
    std::vector<Placed> offer = {{Button("OfferBuy", "Buy"), "OfferPanel", "OfferPanel"},
                                 {Button("OfferClose", "Close"), "OfferPanel", "OfferPanel"},
                                 {Button("OfferMore", "More", false), "OfferPanel", "OfferPanel"},
                                 {Button("MenuButton", "Menu", false), "BottomLeft", ""}};
    const std::vector<Placed> stables = {{Button("UpgradeButton", "Upgrade"), "UpgradeStableGroup", ""},
                                         {Button("StablesReturn", "Ride this horse"), "StablesBottomLeft", ""},
                                         {Button("ConsoleOpener", ""), "Console", ""}};
    const std::vector<Placed> notice = {{Button("QuestAchievedClaimButton", "Claim"), "Notice", "Notice"}};
    const std::vector<Placed> menuRaces = {{Button("MenuTabsTab2", "Go to"), "Menu", "Menu"},
                                           {Button("OfflineRace", "Race"), "Menu", "Menu"}};
    const std::vector<Placed> menuGoTo = {{Button("MenuTabsTab1", "Races"), "Menu", "Menu"},
                                          {Button("MenuFarming", "Farm"), "Menu", "Menu"}};
    const std::vector<Placed> storeOverShop = {{Button("CloseShop", "Close", false), "HorseShop", "HorseShop"},
                                               {Button("BuyGemPack1", "10 gems"), "CurrencyStore", "CurrencyStore"},
                                               {Button("CloseStore", "Close"), "CurrencyStore", "CurrencyStore"}};
    const std::vector<Placed> shop = {{Button("CloseShop", "Close"), "HorseShop", "HorseShop"}};
    auto race = InPanels({{Button("Home", "Home"), "Home", ""}});
    race.scene = "RacingScene";
    struct Case {
        const char* what;
        crawler::ScreenReading before, after;
        std::string ends;
        std::vector<std::string> controls;
    };
    const Case cases[] = {
        {"a window's close", InPanels(offer), InPanels(map), "the window OfferPanel", {"OfferBuy", "OfferClose"}},
        {"a view's way back", InPanels(stables, {"ConsoleOpener"}), InPanels(map, {"ConsoleOpener"}),
         "the view UpgradeStableGroup and the view StablesBottomLeft", {"UpgradeButton", "StablesReturn"}},
        {"a view left for another", InPanels(map, {"ConsoleOpener"}), InPanels(stables, {"ConsoleOpener"}),
         "the view BottomLeft", {"MenuButton", "StablesButton"}},
        {"a view covered by a window that came up", InPanels(map, {"ConsoleOpener"}), InPanels(notice), "", {}},
        {"a change of scene", InPanels(map, {"ConsoleOpener"}), race, "the scene MainScene", {"MenuButton", "StablesButton"}},
        {"a tab of a window that stays", InPanels(menuRaces), InPanels(menuGoTo), "", {}},
        {"a window closed over one that stays", InPanels(storeOverShop), InPanels(shop), "the window CurrencyStore",
         {"BuyGemPack1", "CloseStore"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const crawler::Closing closing = crawler::Closing::Of(c.before, c.after);
        EXPECT_EQ(closing.What(), c.ends);
        std::vector<std::string> controls;
        for (const std::size_t control : closing.controls) controls.push_back(c.before.widgets[control].name);
        EXPECT_EQ(controls, c.controls);
    }
}

TEST(CrawlerChecks, AnArrowPointsAtAControlThatAnswersAndNoWindowCovers) {
    auto withArrow = [](crawler::ScreenReading screen, const char* target) {
        screen.arrowTargets = {target};
        return screen;
    };
    struct Case {
        const char* what;
        crawler::ScreenReading screen;
        bool found;
    };
    const Case cases[] = {
        {"at an answering button", withArrow(InWindows({{Button("QuestsButton", "Quests"), ""}}), "QuestsButton"), false},
        {"at a button that answers nothing", withArrow(InWindows({{Button("QuestsButton", "Quests", false), ""}}), "QuestsButton"), true},
        {"at nothing on the screen", withArrow(InWindows({{Button("MenuButton", "Menu"), ""}}), "QuestsButton"), true},
        {"at a bar it explains", withArrow(InWindows({{Widget(DrawnWidget::Kind::Label, "EnergyBar", "0/5"), ""}}), "EnergyBar"), false},
        {"at the map's button under a window",
         withArrow(InWindows({{Button("CloseQuestsButton", "Close"), "Quests"}, {Button("QuestsButton", "Quests"), ""}}), "QuestsButton"),
         true},
        {"at a button of the window open", withArrow(InWindows({{Button("GoButton", "Go"), "Quests"}}), "GoButton"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(crawler::ArrowProblems(c.screen).empty(), !c.found) << c.what;
}

TEST(CrawlerChecks, ACountdownThatStandsStillWhileTheGameRuns) {
    const auto label = [](const char* name, const char* text) { return Widget(DrawnWidget::Kind::Label, name, text); };
    const std::pair<DrawnWidget, bool> kinds[] = {
        {label("DropCountdown", "1m 48s"), true},     {label("Countdown", "0:05"), true},
        {label("Timer", "Next race in 10"), true},     {label("EventCountdown", "0d 7h 59m left"), false},
        {label("PlayerLevel", "4"), false},            {label("OfferExpiry", "2d 3h"), false},
    };
    for (const auto& [widget, countdown] : kinds)
        EXPECT_EQ(crawler::Countdowns(Screen("RacingScene", {widget})).size(), countdown ? 1u : 0u) << widget.text;

    const auto before = Screen("RacingScene", {label("Timer", "Next race in 10")});
    EXPECT_EQ(crawler::StillCountdowns(before, before, 10).size(), 1u) << "the same count 10 s on";
    EXPECT_TRUE(crawler::StillCountdowns(before, Screen("RacingScene", {label("Timer", "Next race in 0")}), 10).empty());
    EXPECT_TRUE(crawler::StillCountdowns(before, Screen("RacingScene", {}), 10).empty()) << "gone is no standing";
    auto paused = before;
    paused.timeScale = 0;
    EXPECT_TRUE(crawler::StillCountdowns(paused, paused, 10).empty()) << "a stopped game stops its counts";
}

TEST(CrawlerMoves, AMessageThatWaitsForATouchIsTouched) {
    auto screen = Screen("MainScene", {Button("TutorialSkipButton", "Skip")});
    const auto first = [](const std::vector<crawler::Move>& moves) {
        std::vector<std::string> commands;
        for (const crawler::Move& move : moves) commands.push_back(move.commands.front());
        return commands;
    };
    EXPECT_EQ(first(crawler::HomeMoves(screen, {})), (std::vector<std::string>{"tap TutorialSkipButton", "key escape", "wait 6"}));
    screen.waitsForTouch = true;
    EXPECT_EQ(first(crawler::HomeMoves(screen, {})),
              (std::vector<std::string>{"tap TutorialSkipButton", "tapworld 640 360", "key escape", "wait 6"}));
    const auto walk = first(crawler::WalkMoves(screen, {}));
    EXPECT_NE(std::find(walk.begin(), walk.end(), "tapworld 640 360"), walk.end());
}

// Faults a test plants on the map, each a button of the map's own group: one whose tap hides the
// map's group and shows nothing (as the chat window's close did before its mend), one that crashes
// the game, one that logs a warning, one whose tap shows a term as it is, one that loads a scene
// that is none of the game's, one that shows the events window without the shell's take-over of
// the map, and one that shows two windows that open by themselves at once.
struct Planted {
    const char* button;
    FindingKind found;
};
constexpr Planted kPlanted[] = {
    {"PlantedStrand", FindingKind::DeadEnd},        {"PlantedCrash", FindingKind::Crash},
    {"PlantedWarning", FindingKind::LogLine},       {"PlantedRawTerm", FindingKind::RawText},
    {"PlantedNowhere", FindingKind::NotAGame},      {"PlantedBareWindow", FindingKind::WindowOverView},
    {"PlantedTwoWindows", FindingKind::TwoWindows},
};

using QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;

// A button of that name on the anchor, whose tap runs the plant.
void Plant(engine::GameObject& anchor, const char* name, engine::Vector3 at, std::function<void()> tap) {
    auto& button = stallwend::scenes::MakeButton(name, anchor.transform(), name, at);
    button.onClick.Add(std::move(tap));
}

// A window of the test's own, which no manager knows of, shown with its OK button: each shows
// beside what stands already.
void ShowPlantedWindow(engine::GameObject& root, const char* name, engine::Vector3 at) {
    engine::GameObject& window = stallwend::scenes::MakeGroup(name, root.transform(), at);
    window.AddComponent<engine::ui::UIWorldCover>();
    stallwend::scenes::MakeButton(std::string(name) + "Ok", window.transform(), "OK");
}

// The window plants, planted faulty or mended: the events window shown bare or through the shell;
// two windows that open by themselves shown together outside any manager (the game's windows
// cannot be: what the manager has not opened answers nothing), or the free gift's dialog and the
// prize draw each in its turn.
void PlantWindows(engine::GameObject& anchor, const engine::Ref<MainViewGUICallerScript>& map, bool faulty) {
    Plant(anchor, "PlantedBareWindow", {0, 100, 0}, [map, faulty] {
        if (!map) return;
        if (faulty)
            map->eventsUI->Show();
        else
            map->ShowEventsUI();
    });
    Plant(anchor, "PlantedTwoWindows", {0, 100, 0}, [map, faulty] {
        if (!map) return;
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        if (faulty && root) {
            ShowPlantedWindow(*root, "PlantedFirstWindow", {-200, 0, 0});
            ShowPlantedWindow(*root, "PlantedSecondWindow", {200, 0, 0});
            return;
        }
        map->ShowClaimDropUIWhenFree();
        map->ShowPrizeUIWhenFree(0);
    });
}

crawler::GameSetup PlantFaults(bool faulty = true) {
    return [faulty](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([faulty](engine::Scene& scene) {
            if (scene.name != "MainScene") return;
            auto* shell = engine::Object::FindObjectOfType<MainViewGUICallerScript>();
            engine::GameObject* bottomLeft = shell ? shell->bottomLeftGroupParent.Get() : nullptr;
            if (!bottomLeft) return;
            const engine::Ref<MainViewGUICallerScript> map(shell);
            PlantWindows(*bottomLeft, map, faulty);
            if (!faulty) return;
            auto plant = [&](const char* name, std::function<void(engine::ui::UIButton&)> tap) {
                auto& button = stallwend::scenes::MakeButton(name, bottomLeft->transform(), name, {0, 100, 0});
                button.onClick.Add([ref = engine::Ref<engine::ui::UIButton>(&button), tap] {
                    if (ref) tap(*ref.Get());
                });
            };
            plant("PlantedStrand", [map](engine::ui::UIButton&) {
                if (map) QuillmoorGames::Stallwend::UIFramework::DeactivateGroup(map->mainViewGroup);
            });
            plant("PlantedCrash", [](engine::ui::UIButton&) { std::abort(); });
            plant("PlantedWarning", [](engine::ui::UIButton&) { engine::Log::Warning("planted: a warning"); });
            plant("PlantedRawTerm", [](engine::ui::UIButton& button) { button.label()->SetText("MainView_Quests"); });
            plant("PlantedNowhere", [](engine::ui::UIButton&) { engine::SceneManager::Current().LoadScene("UIPrototype"); });
        });
    };
}

// The chat opened without the window manager, planted faulty or mended: its open button moves the
// chat window in itself, through the framework, the shell and the manager left out, and a close of
// the test's own beside the map's buttons moves it out (the window's own close answers nothing, as
// nothing does that the manager has not opened); mended, the chat's buttons are the shell's own.
crawler::GameSetup PlantChat(bool faulty) {
    return [faulty](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([faulty](engine::Scene& scene) {
            auto* shell = engine::Object::FindObjectOfType<MainViewGUICallerScript>();
            if (!faulty || scene.name != "MainScene" || !shell || !shell->chatUI || !shell->bottomLeftGroupParent) return;
            // Found through the chat, whose parts may not be shown yet.
            auto* chat = dynamic_cast<QuillmoorGames::Stallwend::ChatUI*>(shell->chatUI.Get());
            engine::ui::UIButton* openButton = nullptr;
            if (auto* item = chat ? chat->chatOpenButton.Get() : nullptr)
                openButton = item->GetComponentInChildren<engine::ui::UIButton>(true);
            if (!openButton || !chat->chatWindow) return;
            const engine::Ref<QuillmoorGames::Stallwend::ChatUI> chatRef(chat);
            const engine::Ref<QuillmoorGames::Stallwend::UIFramework> framework(
                engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::UIFramework>());
            openButton->onClick.Clear();
            openButton->onClick.Add([chatRef, framework] {
                if (!chatRef || !framework || !chatRef->chatWindow) return;
                chatRef->HideChatTopRight(true);
                framework->MoveIn(*chatRef->chatWindow.Get(), QuillmoorGames::Stallwend::UIFramework::standardMoveInDelay);
            });
            Plant(*shell->bottomLeftGroupParent.Get(), "PlantedChatClose", {0, 100, 0}, [chatRef, framework] {
                if (!chatRef || !framework || !chatRef->chatWindow) return;
                framework->MoveOut(*chatRef->chatWindow.Get());
                chatRef->ShowChatTopRight();
            });
        });
    };
}

// The free gift's claim dialog at a returning player's load, half a second in, planted faulty or
// mended: shown outside the line of windows that open by themselves, with the view taken by
// hand, as it once was; mended, it waits its turn in the line.
crawler::GameSetup PlantGiftAtLoad(bool faulty) {
    return [faulty](stallwend::app::Frontend& frontend) {
        // At the loads that come back from a race only, so that the starts play as they do.
        auto raced = std::make_shared<bool>(false);
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([faulty, raced](engine::Scene& scene) {
            if (scene.name == "RacingScene") *raced = true;
            auto* shell = engine::Object::FindObjectOfType<MainViewGUICallerScript>();
            if (scene.name != "MainScene" || !*raced || !shell || !shell->claimDropDialog) return;
            crawler::PlantedLater::After("PlantedGift", 0.5, [faulty, map = engine::Ref<MainViewGUICallerScript>(shell)] {
                if (!map) return;
                if (!faulty) {
                    map->ShowClaimDropUIWhenFree();
                    return;
                }
                map->claimDropDialog->Show();
                map->DisableCurrentGroup();
            });
        });
    };
}

// A race-scene panel whose only button, its close, does nothing: a button on the HUD opens it and
// takes the HUD's Home away; mended, the close closes it and gives Home back.
crawler::GameSetup PlantRacePanel(bool faulty) {
    return [faulty](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([faulty](engine::Scene& scene) {
            if (scene.name != "RacingScene") return;
            engine::GameObject* root = engine::GameObject::Find("UI Root");
            engine::GameObject* home = engine::GameObject::Find("UI Root/Home");
            if (!root || !home) return;
            engine::GameObject& panel = stallwend::scenes::MakeGroup("PlantedPanel", root->transform(), {0, 0, 0});
            const engine::Ref<engine::GameObject> homeRef(home), panelRef(&panel);
            Plant(panel, "PlantedClose", {0, 0, 0}, [faulty, homeRef, panelRef] {
                if (faulty || !panelRef || !homeRef) return;
                panelRef->SetActive(false);
                homeRef->SetActive(true);
            });
            panel.SetActive(false);
            Plant(*root, "PlantedPanelOpener", {0, 200, 0}, [homeRef, panelRef] {
                if (!panelRef || !homeRef) return;
                homeRef->SetActive(false);
                panelRef->SetActive(true);
            });
        });
    };
}

// A window of the test's own over the map, opened by a button of the map's own group: a buy that
// pays 10 gems and a close, holding the touches while it is open as the game's windows do. Faulty,
// its close gives the touches back at once and hides the window only as a move-out would, a
// quarter of a second on, its buy answering until then; mended, the close hides it with them.
crawler::GameSetup PlantSlowClose(bool faulty) {
    return [faulty](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([faulty](engine::Scene& scene) {
            auto* shell = engine::Object::FindObjectOfType<MainViewGUICallerScript>();
            engine::GameObject* bottomLeft = shell ? shell->bottomLeftGroupParent.Get() : nullptr;
            engine::GameObject* root = engine::GameObject::Find("UI Root");
            if (scene.name != "MainScene" || !bottomLeft || !root) return;
            engine::GameObject& window = stallwend::scenes::MakeGroup("PlantedWindow", root->transform());
            window.AddComponent<engine::ui::UIWorldCover>();
            const engine::Ref<engine::GameObject> windowRef(&window);
            auto hold = std::make_shared<engine::Subscription>();
            Plant(window, "PlantedBuy", {0, 50, 0}, [] {
                if (auto* hub = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::OversightModel>())
                    hub->CurrencyBank().AddGems(10);
            });
            Plant(window, "PlantedClose", {0, -50, 0}, [faulty, windowRef, hold] {
                hold->Reset();
                const auto hide = [windowRef] {
                    if (windowRef) windowRef->SetActive(false);
                };
                if (faulty)
                    crawler::PlantedLater::After("PlantedMoveOut", 0.25, hide);
                else
                    hide();
            });
            std::vector<engine::Ref<engine::GameObject>> controls;
            for (int i = 0; i < window.transform().childCount(); ++i) controls.emplace_back(&window.transform().GetChild(i)->gameObject());
            window.SetActive(false);
            Plant(*bottomLeft, "PlantedWindowOpener", {0, 100, 0}, [windowRef, hold, controls] {
                if (!windowRef) return;
                windowRef->SetActive(true);
                *hold = engine::ui::UIEvents::Current().HoldTouches(*windowRef.Get(), controls);
            });
        });
    };
}

const crawler::StartProfile& Skipped() { return *crawler::FindStart("skipped"); }

// One move deep: a walk of its own, with no floor.
crawler::WalkLimits SmallWalk() {
    crawler::WalkLimits limits = crawler::CrawlOptions::ShortWalk();
    limits.preset = crawler::WalkPreset::Custom;
    limits.depth = 1;
    return limits;
}

bool Has(const std::vector<Finding>& findings, FindingKind kind) {
    return std::any_of(findings.begin(), findings.end(), [kind](const Finding& f) { return f.kind == kind; });
}

// The kept path to a stranding tap: a dead end while the fault is there, and nothing without
// it (the path then cannot be played at all), while a tap of the menu stays a way home.
TEST(CrawlerPlantedFault, TheKeptPathToAStrandingTapIsADeadEnd) {
    const std::vector<std::string> strand = {"tap PlantedStrand", "wait 1"};
    const auto planted = crawler::Crawler(SmallWalk(), PlantFaults()).CheckPath(Skipped(), strand);
    ASSERT_TRUE(Has(planted, FindingKind::DeadEnd)) << "no dead end found";
    const auto deadEnd = std::find_if(planted.begin(), planted.end(), [](const Finding& f) { return f.kind == FindingKind::DeadEnd; });
    EXPECT_EQ(deadEnd->known, "") << "no known fault";
    EXPECT_EQ(deadEnd->path, strand);
    EXPECT_FALSE(test::ScreenHas(deadEnd->screen, "button MenuButton")) << deadEnd->screen;

    const auto unplanted = crawler::Crawler(SmallWalk()).CheckPath(Skipped(), strand);
    ASSERT_EQ(unplanted.size(), 1u);
    EXPECT_EQ(unplanted[0].kind, FindingKind::Unreplayable) << unplanted[0].detail;

    const auto menu = crawler::Crawler(SmallWalk(), PlantFaults()).CheckPath(Skipped(), {"tap MenuButton", "wait 1"});
    EXPECT_FALSE(Has(menu, FindingKind::DeadEnd)) << "the menu's Close leads home";
}

// A walk one move deep from the skipped tutorial meets every planted button on the map and
// reports each fault as what it is, with the path that replays it.
TEST(CrawlerPlantedFault, AWalkReportsEachPlantedFaultWithItsPath) {
    const crawler::StartWalk walk = crawler::Crawler(SmallWalk(), PlantFaults()).Walk(Skipped());
    for (const Planted& fault : kPlanted) {
        SCOPED_TRACE(fault.button);
        // The tap, then (unless the game crashed at it) the wait until the screen settled.
        const auto found = std::find_if(walk.findings.begin(), walk.findings.end(), [&](const Finding& f) {
            return f.kind == fault.found && !f.path.empty() && f.path[0] == std::string("tap ") + fault.button;
        });
        ASSERT_NE(found, walk.findings.end());
        EXPECT_EQ(found->known, "");
        EXPECT_EQ(found->start, "skipped");
        EXPECT_TRUE(std::binary_search(walk.coverage.buttonsTapped.begin(), walk.coverage.buttonsTapped.end(),
                                       std::string("MainScene: ") + fault.button));
    }
    // Anything else it finds there is a fault being mended elsewhere, or a fault of the game
    // (under the sanitizers, a report of theirs is a crash with its path).
    for (const Finding& finding : walk.findings) {
        if (!finding.path.empty() && finding.path[0].rfind("tap Planted", 0) == 0) continue;
        EXPECT_NE(finding.known, "") << KindName(finding.kind) << ": " << finding.detail << "\n" << finding.screen;
    }
    EXPECT_GT(walk.coverage.states, 10);
    const auto strand = std::find_if(walk.findings.begin(), walk.findings.end(),
                                     [](const Finding& f) { return f.path[0] == "tap PlantedStrand"; });
    ASSERT_EQ(strand->path.size(), 2u);
    EXPECT_EQ(strand->path[1].rfind("wait ", 0), 0u);
    const std::string script = crawler::CrawlReport::ReplayScript(*strand, SmallWalk().seed);
    EXPECT_TRUE(test::ScreenHas(script, "tap TutorialSkipButton\n")) << script;
    EXPECT_TRUE(test::ScreenHas(script, "# the path\ntap PlantedStrand\n" + strand->path[1] + "\n")) << script;
}

// The window plants at their kept paths: each planted fault is its finding, with the path, and
// the same path finds nothing once the plant is mended.
TEST(CrawlerPlantedFault, AWindowWithoutTheTakeOverAndTwoWindowsAtOnceAreFoundAndNotWhenMended) {
    struct Plant {
        const char* button;
        FindingKind kind;
    };
    const Plant plants[] = {{"PlantedBareWindow", FindingKind::WindowOverView},
                            {"PlantedTwoWindows", FindingKind::TwoWindows}};
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.button);
        const std::vector<std::string> path = {std::string("tap ") + plant.button, "wait 3"};
        const auto planted = crawler::Crawler(SmallWalk(), PlantFaults()).CheckPath(Skipped(), path);
        const auto found =
            std::find_if(planted.begin(), planted.end(), [&](const Finding& f) { return f.kind == plant.kind; });
        ASSERT_NE(found, planted.end());
        EXPECT_EQ(found->path, path);
        EXPECT_EQ(found->known, "");
        const auto mended = crawler::Crawler(SmallWalk(), PlantFaults(false)).CheckPath(Skipped(), path);
        for (const Finding& finding : mended) ADD_FAILURE() << KindName(finding.kind) << ": " << finding.detail;
    }
}

// The chat opened without the manager stands beside the map's answering buttons: a walk with the
// quick player's moves finds it after its tap, with the path, which replays it; a walk of the
// mended chat, quick moves and all, finds nothing.
TEST(CrawlerPlantedFault, TheChatOpenedWithoutTheManagerIsFoundWithItsPath) {
    crawler::WalkLimits limits = SmallWalk();
    limits.quick.scope = crawler::QuickMoves::Scope::EveryOpening;
    limits.quick.starts.clear();
    // The taps after closes have tests of their own.
    limits.closeGaps.clear();
    const crawler::StartWalk planted = crawler::Crawler(limits, PlantChat(true)).Walk(Skipped());
    const auto found = std::find_if(planted.findings.begin(), planted.findings.end(), [](const Finding& f) {
        return f.kind == FindingKind::WindowOverView && !f.path.empty() && crawler::LastTap(f.path) == "tap ChatOpen";
    });
    ASSERT_NE(found, planted.findings.end()) << "no window over a view after the chat's tap";
    EXPECT_EQ(found->known, "");
    EXPECT_GT(planted.coverage.quickTaps, 0);
    const auto repeat = crawler::Crawler(limits, PlantChat(true)).CheckPath(Skipped(), found->path);
    EXPECT_TRUE(Has(repeat, FindingKind::WindowOverView)) << "the kept path replays it";
    const crawler::StartWalk mended = crawler::Crawler(limits, PlantChat(false)).Walk(Skipped());
    for (const Finding& finding : mended.findings) ADD_FAILURE() << KindName(finding.kind) << ": " << finding.detail;
}

// The free gift's dialog shown at a returning player's load outside the line, with the view taken
// by hand: the window manager has not opened it, so it answers nothing, and the map stays without
// its buttons. Mended, the dialog waits its turn, and its claim leads home.
TEST(CrawlerPlantedFault, TheFreeGiftsDialogShownAtLoadOutsideTheLineIsFoundWithItsPath) {
    const crawler::StartProfile& lobby = *crawler::FindStart("lobby");
    const std::vector<std::string> path = {"tap Home", "wait 8"};
    const auto planted = crawler::Crawler(SmallWalk(), PlantGiftAtLoad(true)).CheckPath(lobby, path);
    const auto deadEnd = std::find_if(planted.begin(), planted.end(), [](const Finding& f) { return f.kind == FindingKind::DeadEnd; });
    ASSERT_NE(deadEnd, planted.end()) << "no dead end found";
    EXPECT_EQ(deadEnd->path, path);
    EXPECT_EQ(deadEnd->known, "");
    EXPECT_TRUE(test::ScreenHas(deadEnd->screen, "button ClaimButton: Claim (disabled)")) << deadEnd->screen;
    const std::vector<std::string> claimed = {"tap Home", "wait 8", "tap ClaimButton", "wait 3"};
    const auto mended = crawler::Crawler(SmallWalk(), PlantGiftAtLoad(false)).CheckPath(lobby, claimed);
    for (const Finding& finding : mended) ADD_FAILURE() << KindName(finding.kind) << ": " << finding.detail;
}

// In the race scene nothing is home: a panel that takes Home away and whose only button does
// nothing strands the player, and the kept path says so; mended, its close leads back.
TEST(CrawlerPlantedFault, ARaceScenePanelWhoseOnlyButtonDoesNothingIsADeadEnd) {
    const crawler::StartProfile& race = *crawler::FindStart("race");
    const std::vector<std::string> path = {"tap PlantedPanelOpener", "wait 1"};
    const auto planted = crawler::Crawler(SmallWalk(), PlantRacePanel(true)).CheckPath(race, path);
    const auto deadEnd = std::find_if(planted.begin(), planted.end(), [](const Finding& f) { return f.kind == FindingKind::DeadEnd; });
    ASSERT_NE(deadEnd, planted.end()) << "no dead end found";
    EXPECT_EQ(deadEnd->path, path);
    EXPECT_TRUE(test::ScreenHas(deadEnd->screen, "button PlantedClose")) << deadEnd->screen;
    const auto mended = crawler::Crawler(SmallWalk(), PlantRacePanel(false)).CheckPath(race, path);
    EXPECT_FALSE(Has(mended, FindingKind::DeadEnd)) << "the mended panel's button leads back";
}

// The planted window's close leaves its buy answering: a walk from the open window taps the buy a
// few frames after the close, and finds it with its path and the gems it paid; mended, that path
// cannot be played (the buy goes with its window), and a walk finds nothing after the close.
TEST(CrawlerPlantedFault, AWindowWhoseCloseLeavesItsBuyAnsweringIsFoundWithItsPath) {
    crawler::StartProfile start = Skipped();
    start.name = "planted window";
    for (const char* command : {"tap PlantedWindowOpener", "wait 1"}) start.commands.push_back(command);
    crawler::WalkLimits limits = SmallWalk();
    limits.quick.scope = crawler::QuickMoves::Scope::None;
    const crawler::StartWalk planted = crawler::Crawler(limits, PlantSlowClose(true)).Walk(start);
    const auto found = std::find_if(planted.findings.begin(), planted.findings.end(), [](const Finding& f) {
        return f.kind == FindingKind::AnsweredAfterClose && crawler::LastTap(f.path) == "tap PlantedBuy";
    });
    ASSERT_NE(found, planted.findings.end()) << "found: " << planted.findings.size();
    EXPECT_EQ(found->known, "");
    EXPECT_EQ(found->detail, "PlantedBuy answered after tap PlantedClose, which ends the window PlantedWindow\n"
                             "at 1, 3 and 7 frames after it; against the move alone: gems 20 to 30");
    ASSERT_EQ(found->path.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(found->path.begin(), found->path.begin() + 3),
              (std::vector<std::string>{"tap PlantedClose", "frames 1", "tap PlantedBuy"}));
    EXPECT_GT(planted.coverage.closes, 0);

    const auto unplanted = crawler::Crawler(limits, PlantSlowClose(false)).CheckPath(start, found->path);
    ASSERT_EQ(unplanted.size(), 1u);
    EXPECT_EQ(unplanted[0].kind, FindingKind::Unreplayable) << unplanted[0].detail;
    const crawler::StartWalk mended = crawler::Crawler(limits, PlantSlowClose(false)).Walk(start);
    EXPECT_GT(mended.coverage.closes, 0) << "the close was tried";
    for (const Finding& finding : mended.findings)
        if (finding.kind == FindingKind::AnsweredAfterClose) ADD_FAILURE() << finding.detail;
}

// A finding's path replays in the built game: after the start and a path, `stallwend --script`
// prints the screen that the crawler's game shows.
class CrawlerReplay : public test::ScriptFolder {};

TEST_F(CrawlerReplay, APathPlaysTheSameInTheBuiltGame) {
    NewFolder();
    seed = static_cast<int>(SmallWalk().seed);
    std::vector<std::string> commands = Skipped().commands;
    for (const char* command : {"tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1"}) commands.push_back(command);
    std::string crawled;
    {
        crawler::CrawlGame game(SmallWalk().seed, {});
        ASSERT_TRUE(game.Run(commands).done);
        crawled = game.Read().text;
    }
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "> wait 1\n" + crawled);
}

// A fault is known by the parts it names: the start, commands the path holds in order, the path's
// last tap, a part of the screen, a part of the detail.
TEST(CrawlerKnownFindings, AFaultIsMatchedByEachPartItNames) {
    const crawler::KnownFault closeStrands{FindingKind::DeadEnd, "", {}, "tap ChatClose", "", "", "the chat's close"};
    const crawler::KnownFault windowOpen{FindingKind::DeadEnd, "", {}, "", "button ChatClose:", "", "the open window"};
    const crawler::KnownFault apology{FindingKind::DeadEnd, "levelup", {"tap Button1", "tap CloseButton"}, "", "", "",
                                      "the apology's close"};
    const crawler::KnownFault refused{FindingKind::LogLine, "", {}, "", "", "purchase refused", "the bundle"};
    const std::vector<std::string> feedback = {"tap LevelUpOkButton", "wait 2", "tap Button1", "tap CloseButton"};
    struct Case {
        const crawler::KnownFault& fault;
        Finding finding;
        bool known;
    };
    const Case cases[] = {
        {closeStrands, {FindingKind::DeadEnd, "", "skipped", {"tap ChatButton", "wait 1", "tap ChatClose", "wait 1"}, "", ""}, true},
        {closeStrands, {FindingKind::RawText, "", "skipped", {"tap ChatButton", "tap ChatClose"}, "", ""}, false},
        {closeStrands, {FindingKind::DeadEnd, "", "skipped", {"tap ChatClose", "tap StablesButton"}, "", ""}, false},
        {windowOpen, {FindingKind::DeadEnd, "", "skipped", {"tap ChatButton"}, "  #1 button ChatClose: Close\n", ""}, true},
        {windowOpen, {FindingKind::DeadEnd, "", "skipped", {"tap ChatButton"}, "  #1 button MenuButton: Menu\n", ""}, false},
        {apology, {FindingKind::DeadEnd, "", "levelup", feedback, "", ""}, true},
        {apology, {FindingKind::DeadEnd, "", "levelup", {"tap CloseButton", "tap Button1"}, "", ""}, false},
        {apology, {FindingKind::DeadEnd, "", "lobby", feedback, "", ""}, false},
        {refused, {FindingKind::LogLine, "warning: store: purchase refused: x", "skipped", {}, "", ""}, true},
        {refused, {FindingKind::LogLine, "warning: net: dropped", "skipped", {}, "", ""}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crawler::Matches(c.fault, c.finding), c.known) << c.fault.point << ": " << c.finding.start;
    Finding planted{FindingKind::DeadEnd, "", "skipped", {"tap PlantedStrand", "wait 1"}, "", ""};
    EXPECT_EQ(crawler::KnownFaultOf(planted), nullptr) << "a planted fault is never a known one";
}

// A walk below its start's floor says by how much; one at or above it says nothing. Every start
// has a floor for both preset walks, the long one's no lower than the short one's.
TEST(CrawlerStarts, AWalkBelowItsStartsFloorFails) {
    const crawler::CoverageFloor floor{50, 20};
    EXPECT_EQ(crawler::BelowFloor(50, 20, floor), "");
    EXPECT_EQ(crawler::BelowFloor(80, 25, floor), "");
    EXPECT_EQ(crawler::BelowFloor(49, 25, floor),
              "the walk covered 49 states and 25 screens, below the start's floor of 50 states and 20 screens");
    EXPECT_NE(crawler::BelowFloor(60, 19, floor), "");
    for (const crawler::StartProfile& start : crawler::StartProfiles()) {
        SCOPED_TRACE(start.name);
        EXPECT_GT(start.shortWalk.states, 0);
        EXPECT_GT(start.shortWalk.screens, 0);
        EXPECT_GE(start.longWalk.states, start.shortWalk.states);
        EXPECT_GE(start.longWalk.screens, start.shortWalk.screens);
    }
}

// The quick player's second taps: every control answering but those that answer over every
// window on purpose (the developer's tools, the tutorial's skip).
TEST(CrawlerMoves, TheQuickSecondTapsAreTheAnsweringControlsButThoseLiveEverywhere) {
    auto screen = Screen("MainScene", {Button("CloseMenu", "Close"), Button("ChatOpen", "Chat", false),
                                       Button("GoButton", "Go"), Button("GoButton", "Go"), Button("ConsoleOpener", "")});
    screen.windowOf.assign(screen.widgets.size(), "");
    screen.alwaysLive = {false, false, false, false, true};
    std::vector<std::string> taps;
    for (const crawler::Move& move : crawler::SecondTaps(screen)) taps.push_back(move.commands.front());
    EXPECT_EQ(taps, (std::vector<std::string>{"tap CloseMenu", "tap #3", "tap #4"}));
    EXPECT_TRUE(crawler::IsMapButton("StablesButton"));
    EXPECT_FALSE(crawler::IsMapButton("ChatOpen"));
}

TEST(CrawlerOptions, TheLongWalkGoesDeeperOverMoreStatesAndLimitsCanBeSetOnTop) {
    std::string error;
    const auto walk = crawler::CrawlOptions::Parse({"--walk", "long", "--depth", "4", "--start", "race"}, error);
    ASSERT_TRUE(walk) << error;
    EXPECT_EQ(walk->limits.depth, 4);
    EXPECT_EQ(walk->limits.states, crawler::CrawlOptions::LongWalk().states);
    EXPECT_EQ(walk->limits.preset, crawler::WalkPreset::Custom) << "a walk of its own has no floor";
    EXPECT_EQ(crawler::CrawlOptions::Parse({"--walk", "long"}, error)->limits.preset, crawler::WalkPreset::Long);
    EXPECT_GT(crawler::CrawlOptions::LongWalk().states, crawler::CrawlOptions::ShortWalk().states);
    EXPECT_GT(crawler::CrawlOptions::LongWalk().depth, crawler::CrawlOptions::ShortWalk().depth);
    EXPECT_EQ(walk->starts, std::vector<std::string>{"race"});
    // The quick moves: the short walk's from two starts' maps, the long walk's after every opening.
    EXPECT_EQ(crawler::CrawlOptions::ShortWalk().quick.scope, crawler::QuickMoves::Scope::MapButtonsAtTheStart);
    EXPECT_EQ(crawler::CrawlOptions::ShortWalk().quick.starts, (std::vector<std::string>{"skipped", "returning"}));
    EXPECT_EQ(crawler::CrawlOptions::LongWalk().quick.scope, crawler::QuickMoves::Scope::EveryOpening);
    EXPECT_EQ(crawler::CrawlOptions::Parse({"--quick", "none", "--walk", "long"}, error)->limits.quick.scope,
              crawler::QuickMoves::Scope::None);
    // The taps after closes and after the tutorial's steps: in both preset walks, and off on request.
    EXPECT_EQ(crawler::CrawlOptions::ShortWalk().closeGaps, (std::vector<int>{1, 3, 7, 15}));
    EXPECT_EQ(crawler::CrawlOptions::LongWalk().stepGaps, (std::vector<int>{5, 10, 15, 25}));
    const auto quiet = crawler::CrawlOptions::Parse({"--after-close", "off", "--walk", "long"}, error);
    ASSERT_TRUE(quiet) << error;
    EXPECT_TRUE(quiet->limits.closeGaps.empty());
    EXPECT_TRUE(quiet->limits.stepGaps.empty());
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--walk", "medium"}, {"--start", "nowhere"}, {"--depth", "0"}, {"--states"}, {"--frobnicate"},
             {"--quick", "sometimes"}, {"--after-close", "later"}}) {
        EXPECT_FALSE(crawler::CrawlOptions::Parse(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}
