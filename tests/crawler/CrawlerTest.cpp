#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/CrawlOptions.h"
#include "tests/crawler/CrawlReport.h"
#include "tests/crawler/Crawler.h"
#include "tests/crawler/KnownFindings.h"
#include "tests/crawler/Moves.h"
#include "tests/crawler/StateChecks.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "scenes/SceneKit.h"
#include "ui/UIFramework.h"

#include <engine/ui/UILabel.h>

#include <engine/core/Log.h>
#include <engine/core/Object.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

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

TEST(CrawlerMoves, HomeIsTheMapWithEveryOneOfItsButtonsOrTheRaceHome) {
    auto withoutQuests = MapButtons();
    withoutQuests.erase(withoutQuests.begin() + 3);
    auto questsOff = MapButtons();
    questsOff[3].enabled = false;
    const std::pair<crawler::ScreenReading, bool> cases[] = {
        {Screen("MainScene", MapButtons()), true},
        {Screen("MainScene", withoutQuests), false},
        {Screen("MainScene", questsOff), false},
        {Screen("Start", MapButtons()), false},
        {Screen("RacingScene", {Button("Home", "Home")}), true},
        {Screen("RacingScene", {Button("Home", "Home", false)}), false},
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

// Faults a test plants on the map, each a button of the map's own group: one whose tap hides the
// map's group and shows nothing (as the chat window's close did before its mend), one that crashes
// the game, one that logs a warning, one whose tap shows a term as it is, and one that loads a scene
// that is none of the game's.
struct Planted {
    const char* button;
    FindingKind found;
};
constexpr Planted kPlanted[] = {
    {"PlantedStrand", FindingKind::DeadEnd},     {"PlantedCrash", FindingKind::Crash},
    {"PlantedWarning", FindingKind::LogLine},    {"PlantedRawTerm", FindingKind::RawText},
    {"PlantedNowhere", FindingKind::NotAGame},
};

crawler::GameSetup PlantFaults() {
    return [](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([](engine::Scene& scene) {
            if (scene.name != "MainScene") return;
            using QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;
            auto* shell = engine::Object::FindObjectOfType<MainViewGUICallerScript>();
            engine::GameObject* bottomLeft = shell ? shell->bottomLeftGroupParent.Get() : nullptr;
            if (!bottomLeft) return;
            auto plant = [&](const char* name, std::function<void(engine::ui::UIButton&)> tap) {
                auto& button = stallwend::scenes::MakeButton(name, bottomLeft->transform(), name, {0, 100, 0});
                button.onClick.Add([ref = engine::Ref<engine::ui::UIButton>(&button), tap] {
                    if (ref) tap(*ref.Get());
                });
            };
            const engine::Ref<MainViewGUICallerScript> map(shell);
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

const crawler::StartProfile& Skipped() { return *crawler::FindStart("skipped"); }

crawler::WalkLimits SmallWalk() {
    crawler::WalkLimits limits = crawler::CrawlOptions::ShortWalk();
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

TEST(CrawlerOptions, TheLongWalkGoesDeeperOverMoreStatesAndLimitsCanBeSetOnTop) {
    std::string error;
    const auto walk = crawler::CrawlOptions::Parse({"--walk", "long", "--depth", "4", "--start", "race"}, error);
    ASSERT_TRUE(walk) << error;
    EXPECT_EQ(walk->limits.depth, 4);
    EXPECT_EQ(walk->limits.states, crawler::CrawlOptions::LongWalk().states);
    EXPECT_GT(crawler::CrawlOptions::LongWalk().states, crawler::CrawlOptions::ShortWalk().states);
    EXPECT_GT(crawler::CrawlOptions::LongWalk().depth, crawler::CrawlOptions::ShortWalk().depth);
    EXPECT_EQ(walk->starts, std::vector<std::string>{"race"});
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--walk", "medium"}, {"--start", "nowhere"}, {"--depth", "0"}, {"--states"}, {"--frobnicate"}}) {
        EXPECT_FALSE(crawler::CrawlOptions::Parse(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}
