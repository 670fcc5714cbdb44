/*
 * Drives the main view shell of a loaded scene and checks what a player would see: which view is
 * current, which button groups stand, which camera is on and which events are raised. A test loads
 * the scene, calls the shell, lets game time run so that delayed steps can finish, then reads the
 * state. The fakes log the calls they get in the shared list calls, and RecordEvents logs the
 * shell's events in a list of its own; both are cleared between steps where just the next step
 * matters. Flags such as withPrizes are set before the load.
 */
#include "tests/mainscene/shell/ShellFixture.h"

#include "core/labels/SettingsController.h"
#include "mainscene/follow/HorseFreeLookCam.h"

namespace shelltest {
namespace {

class MainViewShellTest : public ShellScene {
protected:
    // One list for several events, so a single comparison checks their order, their values and
    // that none came twice or too many.
    std::vector<std::string> events;
    // Holds the subscriptions for the length of a test. Declared after events, so it is destroyed
    // before the list its handlers write to.
    std::vector<engine::Subscription> tokens;
    // Needs a loaded shell, so what the scene's start raises is not in the list. A "+" or "-" at
    // the end of an entry is the bool the event carried.
    void RecordEvents() {
        auto& s = Shell();
        tokens.push_back(s.ReturnedToMainViewUI().Subscribe([this] { events.push_back("returned"); }));
        tokens.push_back(s.QuestLogShown().Subscribe([this] { events.push_back("questLog"); }));
        tokens.push_back(s.ClaimQuestShown().Subscribe([this] { events.push_back("claimQuest"); }));
        tokens.push_back(s.PlayerLevelBarVisibilityChanged().Subscribe(
            [this](bool v) { events.push_back(v ? "bar+" : "bar-"); }));
        tokens.push_back(s.QuestButtonVisibilityChanged().Subscribe(
            [this](bool v) { events.push_back(v ? "quest+" : "quest-"); }));
        tokens.push_back(s.StableViewVisibilityChanged().Subscribe(
            [this](bool v) { events.push_back(v ? "stables+" : "stables-"); }));
        // A raise without a horse is marked "(none)": closing the follow view is logged as
        // "follow-(none)", opening it on a horse as plain "follow+".
        tokens.push_back(s.HorseFollowViewEnabled().Subscribe(
            [this](engine::Transform* horse, bool on) { events.push_back(std::string(on ? "follow+" : "follow-") + (horse ? "" : "(none)")); }));
    }
    // Dereferences without a check: it needs a loaded scene in which the spawner already has the
    // player's horse.
    GameObject& OwnHorse() { return *Spawner().PlayerHorse(); }
};

// The scene start by the profile's stage: the map group becomes current only once the intro is
// over; before, it stands as the scene placed it.
struct StartCase {
    // Null stands for the start with no stage given, which must end as "Story" does.
    const char* mode;
    // Whether Current() must answer "map"; where false it must answer "none".
    bool map;
};

class ShellStartTest : public ShellScene, public ::testing::WithParamInterface<StartCase> {};

// The map's buttons stand in all four cases, so MapShown() can't tell them apart; Current() alone
// shows whether the shell has taken the map group as its view.
TEST_P(ShellStartTest, TheMapGroupComesInOnlyAfterTheIntroStory) {
    LoadShell(GetParam().mode);
    EXPECT_EQ(Current(), GetParam().map ? "map" : "none");
    EXPECT_TRUE(MapShown());
    EXPECT_FALSE(StablesGroupShown());
    EXPECT_FALSE(FollowShown());
}

INSTANTIATE_TEST_SUITE_P(Modes, ShellStartTest,
                         ::testing::Values(StartCase{nullptr, false}, StartCase{"Story", false},
                                           StartCase{"Tutorial", true}, StartCase{"Game", true}));

TEST_F(MainViewShellTest, TheStartRaisesTheBarsButNoReturn) {
    // Subscribed before any Start, as the hint guide does when its object is made.
    Plain().SetString("Mode", "Tutorial");
    // Set before Load, which runs it while the scene is being made. RecordEvents would come too
    // late here: the start's raises would be over.
    duringBuild = [this] {
        auto* shell = GameObject::FindWithTag(stallwend::scenes::kScriptsTag)->GetComponent<MainViewGUICallerScript>();
        tokens.push_back(shell->ReturnedToMainViewUI().Subscribe([this] { events.push_back("returned"); }));
        tokens.push_back(shell->PlayerLevelBarVisibilityChanged().Subscribe(
            [this](bool v) { events.push_back(v ? "bar+" : "bar-"); }));
        tokens.push_back(shell->QuestButtonVisibilityChanged().Subscribe(
            [this](bool v) { events.push_back(v ? "quest+" : "quest-"); }));
    };
    Load();
    game.RunFor(0.5);
    // The return is subscribed too, so its absence from the list is part of the check.
    EXPECT_EQ(events, (std::vector<std::string>{"bar+", "quest+"}));
}

TEST_F(MainViewShellTest, TheStablesViewSwitchesGroupsCamerasAndRaisesInOrder) {
    LoadShell();
    RecordEvents();
    Shell().ShowStablesView();
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "stables");
    EXPECT_TRUE(Shell().showingStableView);
    EXPECT_TRUE(StablesGroupShown());
    EXPECT_FALSE(MapShown());
    // Find passes over objects that are switched off, so a null answer means that the camera's
    // object is inactive.
    EXPECT_FALSE(GameObject::Find("Main Camera")) << "the map camera's object is off";
    EXPECT_TRUE(calls.Has("chat.HideChatTopRight(true)"));
    // The way in raises neither "bar-" nor "quest-", although the way back raises both with "+". A
    // listener can't count on the two coming in pairs.
    EXPECT_EQ(events, (std::vector<std::string>{"stables+"}));
    EXPECT_EQ(Plays("forward"), 1);

    // Emptied so that the next comparison holds the events of the way back alone.
    events.clear();
    Shell().HideStablesView();
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "map");
    EXPECT_TRUE(MapShown());
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
    // The return comes first and the stables' own event last, so a handler of the return runs
    // before listeners have heard that the stables are gone.
    EXPECT_EQ(events, (std::vector<std::string>{"returned", "bar+", "quest+", "stables-"}));
    EXPECT_EQ(Plays("back"), 1);
}

TEST_F(MainViewShellTest, AClosedStablesGateOpensTheViewWithoutItsGroup) {
    LoadShell();
    // This gate holds back the stables' buttons, not the view: the shell still switches and
    // Current() answers "stables".
    Shell().canShowStableBottomLeft = false;
    Shell().ShowStablesView();
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "stables");
    EXPECT_FALSE(StablesGroupShown());
}

TEST_F(MainViewShellTest, TheFollowViewOnTheOwnHorseAndBack) {
    LoadShell();
    ASSERT_NE(Spawner().PlayerHorse(), nullptr);
    RecordEvents();
    // The shell tells from the transform whose horse it is. For the own one the likes are hidden
    // and viewingAnotherPlayerHorse stays false.
    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "follow");
    EXPECT_TRUE(FollowShown());
    // Fatal on failure, since the next line reads a component through the rig.
    ASSERT_TRUE(Shell().horseFollowCameraRig);
    auto* rig = Shell().horseFollowCameraRig->GetComponent<HorseFreeLookCam>();
    EXPECT_EQ(rig->target.Get(), &OwnHorse().transform());
    EXPECT_NE(rig->PlayerHorse(), nullptr);
    EXPECT_FALSE(Shell().viewingAnotherPlayerHorse);
    EXPECT_TRUE(calls.Has("feed.Show(true)"));
    EXPECT_TRUE(calls.Has("likes.Hide"));
    // The follow event is raised before the bar and the quest button are taken away.
    EXPECT_EQ(events, (std::vector<std::string>{"follow+", "bar-", "quest-"}));

    events.clear();
    Shell().CloseHorseFollowView();
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "map");
    // The rig lives no longer than its view: after the close the reference tests as empty.
    EXPECT_FALSE(Shell().horseFollowCameraRig);
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
    // "bar+" comes twice in one close, so a listener must bear being told the same value again.
    // The follow event comes last and names no horse.
    EXPECT_EQ(events, (std::vector<std::string>{"returned", "bar+", "quest+", "bar+", "follow-(none)"}));
}

TEST_F(MainViewShellTest, AnotherPlayersHorseShowsTheLikesAndKeepsThePrizeOnTheOwnSlot) {
    // Set before LoadShell, so that the scene is built with the prizes.
    withPrizes = true;
    LoadShell();
    GameObject& other = GameObject::Create("OtherHorse");
    other.transform().SetPosition({5, 0, 5});
    Shell().ShowHorseFollowView(other.transform());
    game.RunFor(1.0);
    EXPECT_TRUE(Shell().viewingAnotherPlayerHorse);
    EXPECT_EQ(Likes().viewed, &other);
    EXPECT_TRUE(calls.Has("likes.Show"));
    // The likes turn to the horse in view, while the last prize shown is still for the stable ID
    // of the player's own horse.
    EXPECT_EQ(Prizes().shown.back(), Spawner().HorseStableID());
}

// Fault mended: a second open while a rig lives replaces that rig rather than leaving it.
TEST_F(MainViewShellTest, OneFollowRigAtATime) {
    LoadShell();
    GameObject& other = GameObject::Create("OtherHorse");
    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFrames(2);
    Shell().ShowHorseFollowView(other.transform());
    game.RunFrames(2);
    // The two opens have different targets, so a rig left over from the first would make the count
    // 2.
    EXPECT_EQ(engine::Object::FindObjectsOfType<HorseFreeLookCam>().size(), 1u);
}

TEST_F(MainViewShellTest, TheCloseUpGlidesThenOpensAndIsRefusedByItsGatesAndADrag) {
    LoadShell();
    // The same flag gates ShowHorseFollowView, as the test of RepairGUI shows.
    Shell().canShowCloseUpView = false;
    Shell().ShowHorseCloseUpView();
    EXPECT_FALSE(Navigator().MovingToTarget()) << "a closed gate refuses";
    Shell().canShowCloseUpView = true;

    // The map camera starts elsewhere, so there is a glide.
    Navigator().transform().SetPosition(Navigator().transform().position() + engine::Vector3(30, 0, 30));
    // MovingToTarget turns true within the call, with no frame run, which is what lets the next
    // call be refused at once.
    Shell().ShowHorseCloseUpView();
    EXPECT_TRUE(Navigator().MovingToTarget());
    Shell().ShowHorseCloseUpView(); // refused while gliding
    // A drag cancels the glide and the follow view does not open.
    Navigator().OnDragStart();
    // Time for a glide that had outlived the drag to arrive; the view must still be the map at the
    // end of it.
    game.RunFor(3.0);
    EXPECT_EQ(Current(), "map");

    // Moved away once more, so that the third request has a distance to cover and ends in the
    // follow view.
    Navigator().transform().SetPosition(Navigator().transform().position() + engine::Vector3(30, 0, 30));
    Shell().ShowHorseCloseUpView();
    game.RunFor(5.0);
    EXPECT_EQ(Current(), "follow");
    Shell().ShowHorseCloseUpView();
    EXPECT_FALSE(Navigator().MovingToTarget()) << "refused in the follow view";
}

TEST_F(MainViewShellTest, TheBoundsWatchTakesTheFollowViewOffScreenAndBack) {
    LoadShell();
    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFor(1.0);
    // Opening the view has logged calls of its own; without this the checks below could be met by
    // old lines.
    calls.lines.clear();
    // A copy, not a reference, so it keeps the place inside the bounds after the horse has been
    // moved.
    const engine::Vector3 home = OwnHorse().transform().position();
    // No call to the shell follows: the watch must notice by itself, as time runs, that the horse
    // at x = 200 is out of bounds.
    OwnHorse().transform().SetPosition({200, 0, 0});
    game.RunFor(1.0);
    EXPECT_FALSE(Shell().canShowMainView);
    EXPECT_FALSE(FollowShown());
    EXPECT_TRUE(calls.Has("feed.Hide(true)"));
    // The menu button is taken away in two ways, by its own flag and by switching its object off.
    EXPECT_TRUE(Shell().menuButton->disableButton);
    EXPECT_FALSE(Shell().menuButton->gameObject().activeSelf());
    calls.lines.clear();
    game.RunFor(0.5);
    // The watch acts on a change of state, not on the state itself. Otherwise the log would fill
    // with a hide for as long as the horse stays outside.
    EXPECT_TRUE(calls.lines.empty()) << "a frame without a change does nothing";

    OwnHorse().transform().SetPosition(home);
    game.RunFor(1.0);
    EXPECT_TRUE(Shell().canShowMainView);
    EXPECT_TRUE(FollowShown());
    EXPECT_TRUE(calls.Has("feed.Show(true)"));
    EXPECT_FALSE(Shell().menuButton->disableButton);
}

TEST_F(MainViewShellTest, DisableAndEnableInEachView) {
    LoadShell();
    RecordEvents();
    // What is disabled depends on the current view: for the map its buttons and the navigator, for
    // the follow view the rig's camera script.
    Shell().DisableCurrentGroup();
    game.RunFor(1.0);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(Navigator().enabled());
    Shell().EnableCurrentGroup();
    game.RunFor(1.0);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(Navigator().enabled());
    // Here the return is raised after the quest button and the bar, while leaving the stables or
    // the follow view raises it before them. Handlers must not rely on one order for both.
    EXPECT_EQ(events, (std::vector<std::string>{"quest-", "bar-", "quest+", "bar+", "returned"}));

    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFor(1.0);
    auto* rig = Shell().horseFollowCameraRig->GetComponent<HorseFreeLookCam>();
    Shell().DisableCurrentGroup();
    // Checked with no time run between, so the camera script must be switched within the call
    // itself, and likewise on the way back.
    EXPECT_FALSE(rig->enabled());
    Shell().EnableCurrentGroup();
    EXPECT_TRUE(rig->enabled());
}

TEST_F(MainViewShellTest, RepairGuiOpensTheGatesAndGivesBackTheMap) {
    LoadShell();
    // Three of the four gates closed here are opened again by RepairGUI. The stables' gate is the
    // fourth and must stay as it was.
    Shell().canShowShopIAPs = Shell().canShowCurrencyIAPs = Shell().canShowCloseUpView = false;
    Shell().canShowStableBottomLeft = false;
    Shell().ShowHorseFollowView(OwnHorse().transform()); // refused: the gate is closed
    EXPECT_EQ(Current(), "map");
    // Set against the repair on purpose: RepairGUI must turn the map's touch on even with standard
    // navigation off.
    SettingsController::Of(engine::Runtime::Current()).ToggleStandardNavigation(false);
    Shell().RepairGUI();
    game.RunFor(1.0);
    EXPECT_TRUE(Shell().canShowShopIAPs && Shell().canShowCurrencyIAPs && Shell().canShowCloseUpView);
    EXPECT_FALSE(Shell().canShowStableBottomLeft);
    EXPECT_TRUE(MapTouch().enabled()) << "whatever the navigation style";
    EXPECT_TRUE(calls.Has("progress.Hide"));
    EXPECT_TRUE(Shown(Shell().bottomRightGroupParent));
}

// The tutorial's skip repairs from the stables too: they are left with their own camera, and the
// map comes back whole, not under the stables' buttons.
TEST_F(MainViewShellTest, RepairGuiFromTheStablesLeavesThemForTheMap) {
    LoadShell();
    Shell().ShowStablesView();
    game.RunFor(1.0);
    ASSERT_EQ(Current(), "stables");
    // Called straight from the stables view, without HideStablesView, so the repair must do the
    // whole change of view.
    Shell().RepairGUI();
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "map");
    EXPECT_FALSE(Shell().showingStableView);
    EXPECT_FALSE(StablesGroupShown());
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(GameObject::Find("Main Camera")) << "the map camera is back";
}

// The glide to a farm (the menu's Farms, a quest's go) is a change of view: the map's buttons go
// as it starts; once it has arrived they stay away for the farm panel it opens (a window), and
// come back when that closes.
TEST_F(MainViewShellTest, TheGlideToAFarmTakesTheMapsButtonsAwayWhileItRuns) {
    LoadShell();
    Shell().SwitchToMainViewShowFarm();
    ASSERT_TRUE(Navigator().GlidingToFarm());
    game.RunFor(0.5);
    EXPECT_FALSE(MapShown()) << "no map buttons under the glide";
    EXPECT_FALSE(Shell().FreeForAWindow()) << "no window that opens by itself comes in meanwhile";
    // The length of the glide isn't fixed here, so the loop asks every quarter of a second and
    // stops once the farm is shown. It gives up after 40 turns, 10 seconds of game time, and the
    // line below then fails the test.
    for (int i = 0; i < 40 && !calls.Has("farm.Show"); ++i) game.RunFor(0.25);
    ASSERT_TRUE(calls.Has("farm.Show")) << "the glide opens the nearest farm";
    // A second more after the arrival, to show that it is HideFarmUI and not the end of the glide
    // that brings the buttons back.
    game.RunFor(1.0);
    EXPECT_FALSE(MapShown());
    Shell().HideFarmUI();
    game.RunFor(1.0);
    EXPECT_TRUE(MapShown());
}

// --- the panels ---

TEST_F(MainViewShellTest, TheQuestLogFromTheStablesLeavesThemFirstAndOpensHalfASecondLater) {
    LoadShell();
    RecordEvents();
    Shell().ShowStablesView();
    game.RunFor(1.0);
    events.clear();
    calls.lines.clear();
    // Plays counts over the whole test, so the check below compares with the count from before the
    // request.
    const int dialogs = Plays("dialogOpen");
    Shell().ShowQuestsUI();
    // The view changes inside the call; the panel alone waits.
    EXPECT_EQ(Current(), "map");
    EXPECT_FALSE(calls.Has("quests.Show"));
    // The two waits close in on the half second: at 0.45 s the log must not be there, at 0.55 s it
    // must.
    game.RunFor(0.45);
    EXPECT_FALSE(calls.Has("quests.Show"));
    game.RunFor(0.1);
    EXPECT_TRUE(calls.Has("quests.Show"));
    EXPECT_EQ(Plays("dialogOpen"), dialogs + 1);
    EXPECT_FALSE(Navigator().enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"bar-", "quest-", "returned", "stables-", "questLog"}))
        << "the log is open from the request: the map's bar and quest button do not come back in between";

    events.clear();
    Shell().HideQuestsUI();
    game.RunFor(1.0);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(Navigator().enabled());
    // No second "returned": it was raised when the stables were left, and closing the log gives
    // back the bar and the quest button alone.
    EXPECT_EQ(events, (std::vector<std::string>{"bar+", "quest+"}));
}

TEST_F(MainViewShellTest, TheEventsPanelFromTheFollowViewClosesItFirst) {
    LoadShell();
    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFor(1.0);
    Shell().ShowEventsUI();
    // As with the quest log, the follow view is left within the call and the panel comes after the
    // delay, which the 0.6 s below outlast.
    EXPECT_EQ(Current(), "map");
    game.RunFor(0.6);
    EXPECT_TRUE(calls.Has("events.Show"));
    game.RunFor(1.0);
    // Current() says "map" while its buttons are away: the current view and the visible group are
    // separate things as long as a panel is open.
    EXPECT_FALSE(MapShown());
}

// An absent panel's open leaves the view as it is, with a log line.
TEST_F(MainViewShellTest, AnAbsentPanelLeavesTheViewAsItIs) {
    // Set before the load, so that the scene is built without these three panels.
    withQuestLog = withClaim = withPrize = false;
    LoadShell();
    // Each open is tried on the same running shell, so a view wrongly taken by one would also show
    // up in the next turn.
    for (auto open : {&MainViewGUICallerScript::ShowQuestsUI, &MainViewGUICallerScript::ShowClaimDropUI,
                      &MainViewGUICallerScript::ShowPrizeUI}) {
        (Shell().*open)();
        game.RunFor(1.0);
        EXPECT_TRUE(MapShown());
        EXPECT_TRUE(Navigator().enabled());
    }
    EXPECT_TRUE(game.runtime().Logs().Contains("no quest log in this scene"));
}

// The chat window is not offered to every player (under 13, or without a name): when it does not
// open, the view stays; when it does, its close through the shell brings the view back.
TEST_F(MainViewShellTest, TheChatTakesTheViewOnlyWhenItsWindowOpens) {
    LoadShell();
    auto& chat = *game.Find<FakeChat>();
    // The view counts as back when the map's buttons, the counters and the navigator are all
    // there; a close that forgot one of them would fail.
    auto mapIsThere = [&] { return MapShown() && CountersShown() && Navigator().enabled(); };
    // The shell still asks the chat for its window, as the log shows, and must judge by whether it
    // opened, not by having asked.
    chat.opens = false;
    Shell().ShowChatUI();
    game.RunFor(1.0);
    EXPECT_TRUE(calls.Has("chat.ShowChatWindow"));
    EXPECT_TRUE(mapIsThere());

    chat.opens = true;
    Shell().ShowChatUI();
    game.RunFor(1.0);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(CountersShown());
    Shell().HideChatUI();
    game.RunFor(1.0);
    EXPECT_TRUE(calls.Has("chat.HideChatWindow"));
    EXPECT_TRUE(mapIsThere());
}

TEST_F(MainViewShellTest, TheCountersGoWithThePanelsAsEachPanelSays) {
    LoadShell();
    // One panel per case: how it is opened and closed, and whether the counters must stand
    // meanwhile and afterwards.
    struct Case {
        void (MainViewGUICallerScript::*open)();
        void (MainViewGUICallerScript::*close)();
        bool countersWhileOpen;
        bool countersAfter;
    };
    // The prize keeps the counters on the screen, the claim and the menu take them away, and all
    // three end with them shown.
    for (const Case c : {Case{&MainViewGUICallerScript::ShowPrizeUI, &MainViewGUICallerScript::HidePrizeUI, true, true},
                         Case{&MainViewGUICallerScript::ShowClaimDropUI, &MainViewGUICallerScript::HideClaimDropUI, false, true},
                         Case{&MainViewGUICallerScript::ShowMenuUI, &MainViewGUICallerScript::HideMenuUI, false, true}}) {
        (Shell().*c.open)();
        game.RunFor(1.0);
        EXPECT_EQ(CountersShown(), c.countersWhileOpen);
        EXPECT_FALSE(MapShown());
        (Shell().*c.close)();
        game.RunFor(1.0);
        EXPECT_EQ(CountersShown(), c.countersAfter);
        EXPECT_TRUE(MapShown());
    }
    // The prize draw leaves the counters as they are when it closes.
    Shell().HideCurrencyGroup();
    // The counters are hidden before the prize opens, yet stand once it has closed: a visit to the
    // prize doesn't bring the hidden state back.
    game.RunFor(1.0);
    Shell().ShowPrizeUI();
    game.RunFor(1.0);
    Shell().HidePrizeUI();
    game.RunFor(1.0);
    EXPECT_TRUE(CountersShown());
}

TEST_F(MainViewShellTest, TheCurrencyStoreIsGatedAndHidesTheShopAndThePrize) {
    LoadShell();
    // A closed gate answers with a toast and changes nothing else: the map stays and the store
    // doesn't open.
    Shell().canShowCurrencyIAPs = false;
    Shell().ShowHorseshoeIAP();
    game.RunFor(0.5);
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(Toast(), "You can't open that just now");
    EXPECT_TRUE(MapShown());
    EXPECT_FALSE(Shell().iapUI->showing());

    Shell().canShowCurrencyIAPs = true;
    Shell().ShowGemIAP();
    game.RunFor(1.0);
    EXPECT_TRUE(Shell().iapUI->showing());
    // The gem request must open the store on its second tab, index 1.
    EXPECT_EQ(Shell().iapUI->currentTab(), Shell().iapUI->tabs[1].Get());
    // The prize is told to hide although none was opened in this test, so the call doesn't depend
    // on its being open.
    EXPECT_TRUE(calls.Has("prize.Hide"));
    EXPECT_FALSE(MapShown());
    Shell().HideIAP();
    game.RunFor(1.0);
    EXPECT_TRUE(MapShown());
}

// Fault mended: out of the map's bounds, closing the store still gives the map view back.
TEST_F(MainViewShellTest, ClosingTheStoreOutOfBoundsBringsTheMapBackButNotTheFollowGroup) {
    LoadShell();
    // The bounds watch works in the map view too: canShowMainView falls without a follow view
    // having been opened.
    OwnHorse().transform().SetPosition({200, 0, 0});
    game.RunFor(0.5);
    ASSERT_FALSE(Shell().canShowMainView);
    Shell().ShowHorseshoeIAP();
    game.RunFor(1.0);
    Shell().HideIAP();
    game.RunFor(1.0);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(Navigator().enabled());

    // The horse is still out of bounds, so this is the other half of the rule: the store closes
    // over a follow view whose group may not be shown.
    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFor(1.0);
    Shell().ShowHorseshoeIAP();
    game.RunFor(1.0);
    calls.lines.clear();
    Shell().HideIAP();
    game.RunFor(1.0);
    EXPECT_FALSE(FollowShown());
    EXPECT_FALSE(calls.Has("feed.Show(true)"));
    // The chat corner and the rig's camera come back while the feed and the follow group stay
    // away, so the close restores the view in part.
    EXPECT_TRUE(calls.Has("chat.ShowChatTopRight"));
    EXPECT_TRUE(Shell().horseFollowCameraRig->GetComponent<HorseFreeLookCam>()->enabled());
}

TEST_F(MainViewShellTest, TheShopWaitsForItsRebuild) {
    LoadShell();
    ShopGridFlags& shop = ShopController();
    ASSERT_TRUE(shop.normalPanelsrequireUpdating()) << "both grids wait for the first opening";
    ASSERT_TRUE(shop.vipGridRequiresUpdating());
    int rebuilds = 0;
    // The subscription is kept in a local declared after rebuilds, so it ends before the counter
    // it refers to.
    auto counted = shop.RefreshingPanels().Subscribe([&] { ++rebuilds; });
    Shell().ShowShopUI();
    // One rebuild for each flagged grid, both within the call. The shop itself isn't open yet and
    // the wait label stands in its place.
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(Shell().shopWaitLabel->text(), "Please Wait...");
    EXPECT_FALSE(Shell().shopUI->showing());
    game.RunFor(1.0);
    EXPECT_TRUE(Shell().shopUI->showing());
    EXPECT_EQ(Shell().shopWaitLabel->text(), "");
    EXPECT_FALSE(shop.normalPanelsrequireUpdating());
    Shell().HideShopUI();
    // Rebuilds one grid while the shop is closed, which brings the count to 3. The opening that
    // waited for the first rebuild must not fire again.
    shop.RefreshNormalHorsePanels();
    game.RunFor(1.0);
    EXPECT_FALSE(Shell().shopUI->showing()) << "a later rebuild opens nothing";
    Shell().ShowShopUI();
    EXPECT_EQ(rebuilds, 3) << "nothing flagged: no rebuild";
    // With nothing to rebuild the shop opens within the call, with no time run.
    EXPECT_TRUE(Shell().shopUI->showing());
}

TEST_F(MainViewShellTest, TheScreenshotClearsTheScreenCapturesTwoSecondsLaterAndComesBackOnShare) {
    withScreenshots = withSocial = true;
    LoadShell();
    // Raised by hand in place of the screenshot button; the shell answers at once with false, the
    // first entry in halts.
    Screenshots().taking.Raise();
    EXPECT_EQ(Screenshots().halts, std::vector<bool>{false});
    game.RunFor(1.0);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(CountersShown());
    EXPECT_TRUE(Shown(Shell().logoParent));
    // 1.0 + 1.05 = 2.05 s since the request, just past the two seconds after which the second
    // entry, true, must be there.
    game.RunFor(1.05);
    EXPECT_EQ(Screenshots().halts, (std::vector<bool>{false, true}));
    engine::render::RgbImage picture;
    // Plays the part of the finished capture: the handlers get an empty picture, and the wait
    // label takes the logo's place until the share is reported.
    for (auto& handler : Screenshots().taken) handler(picture);
    game.RunFor(1.0);
    EXPECT_TRUE(Shown(Shell().pleaseWaitLabelParent));
    EXPECT_FALSE(Shown(Shell().logoParent));
    Social().shared.Raise();
    game.RunFor(1.0);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(CountersShown());
    EXPECT_FALSE(Shown(Shell().pleaseWaitLabelParent));
}

TEST_F(MainViewShellTest, TheNavigationSwitchInTheMenuClosesTheFollowViewHalfASecondAfterTheMenu) {
    LoadShell();
    const bool before = SettingsController::Of(engine::Runtime::Current()).StandardNavigationEnabled();
    Shell().ShowHorseFollowView(OwnHorse().transform());
    game.RunFor(1.0);
    Shell().ShowMenuUI();
    Shell().ToggleCamStyle();
    EXPECT_NE(SettingsController::Of(engine::Runtime::Current()).StandardNavigationEnabled(), before);
    Shell().HideMenuUI();
    // The mark is cleared as the menu closes, before the delayed change of view, so one switch
    // can't close a later follow view as well.
    EXPECT_FALSE(Shell().camStyleWasChanged);
    // 0.45 s and then 0.1 s more: the view must still be there just before the half second and be
    // gone just after it.
    game.RunFor(0.45);
    EXPECT_EQ(Current(), "follow");
    game.RunFor(0.1);
    EXPECT_EQ(Current(), "map");

    // Without a switch the view stays.
    Shell().ShowHorseFollowView(OwnHorse().transform());
    Shell().ShowMenuUI();
    Shell().HideMenuUI();
    game.RunFor(1.0);
    EXPECT_EQ(Current(), "follow");
}

TEST_F(MainViewShellTest, TheLoginHintShowsTheFirstLoginsRewardUntilALogin) {
    // Both are needed before the load: the awards for the reward in the label, the social part for
    // the login that hides it.
    withSocial = withAwards = true;
    LoadShell();
    EXPECT_EQ(Shell().loginRewardLabel->text(), "500");
    Social().login.Raise();
    EXPECT_FALSE(Shell().loginRewardLabel->gameObject().activeSelf());
}

TEST_F(MainViewShellTest, TheClickTextBuysAStableOnlyForBuyAndStable) {
    // Level and gems are stored before the load, so the scene starts with them.
    StoreLevel(7);
    StoreGems(1000);
    LoadShell();
    const int stables = Model().GetOwnedStablesCount();
    // Five texts, one purchase: "Buy Stable" alone holds both words. "Buy" and "Stable" each lack
    // the other, and the first two hold neither.
    for (const char* text : {"CloseDialog", "SkipDelay", "Buy", "Stable", "Buy Stable"})
        Shell().ButtonClick(text, "");
    EXPECT_EQ(Model().GetOwnedStablesCount(), stables + 1);
}

}
}
