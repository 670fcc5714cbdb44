/*
 * Builds the main scene for the shell tests, with fakes that write down what the shell asked of
 * each panel. A test sets its flags first and then calls LoadShell, which prepares the swap of
 * panels, loads the scene and lets a second of game time pass. From then on the test drives the
 * real shell through the accessors, and reads the outcome from the shared call list, from the
 * fakes' own fields and from which anchors have active children.
 */
#pragma once

#include "tests/mainscene/StablesFixture.h"
#include "scenes/PlayScaffold.h"
#include "core/hub/ShopGridFlags.h"

#include "mainscene/farms/FarmPanel.h"
#include "mainscene/feeding/FeedPanel.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/ChatPanel.h"
#include "mainscene/shell/ClaimDropDialog.h"
#include "mainscene/shell/LevelProgressPanel.h"
#include "mainscene/shell/LikesPanel.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MenuUI.h"
#include "mainscene/shell/PrizeDraw.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "mainscene/shell/QuestLogPanel.h"
#include "mainscene/shell/ScreenshotSource.h"
#include "mainscene/shell/SocialAwards.h"
#include "mainscene/shell/SocialNetworkLogin.h"
#include "mainscene/shell/TimedEventsPanel.h"
#include "mainscene/world/PlayerSpawner.h"
#include "ui/ButtonChecks.h"
#include "ui/TabUI.h"
#include "ui/Window.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/net/Client.h"
#include "engine/device/TouchCameraController.h"
#include "engine/ui/UIButton.h"

namespace shelltest {

using namespace stablestest;

// What the panels of later subsystems were asked, in order, one line per call.
struct Calls {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // The whole line must match: "chat.HideChatTopRight" counts nothing, because the recorded line
    // ends in "(true)" or "(false)".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
};

template <class Panel>
struct Recorder : engine::Behaviour, Panel {
    // Borrowed from the fixture, not owned; while it is null, Say drops the line.
    Calls* calls = nullptr;
    std::string name;
    void Say(const std::string& what) const {
        if (calls) calls->Add(name + "." + what);
    }
};

struct FakeQuestLog : Recorder<QuestLogPanel> {
    void Show() override { Say("Show"); }
    void Hide() override { Say("Hide"); }
};
struct FakeEvents : Recorder<TimedEventsPanel> {
    void Show() override { Say("Show"); }
    void Hide() override { Say("Hide"); }
};
struct FakeClaim : Recorder<ClaimDropDialog> {
    void Show() override { Say("Show"); }
    void Hide() override { Say("Hide"); }
};
// The window of a stand-in that opens and closes its own, as the real panel does.
inline QuillmoorGames::Stallwend::Window* OwnWindow(const engine::Component& panel) {
    // May be null, so the callers test it before opening or closing.
    return QuillmoorGames::Stallwend::Window::On(panel.gameObject());
}
struct FakeChat : Recorder<ChatPanel> {
    void ShowChatTopRight() override { Say("ShowChatTopRight"); }
    void HideChatTopRight(bool lines) override { Say(lines ? "HideChatTopRight(true)" : "HideChatTopRight(false)"); }
    // Whether the window opens for the player (it does not under 13 or without a name).
    bool opens = true;
    // The call is recorded before its outcome is known, so a refused opening still counts as
    // "chat.ShowChatWindow". The result is false when opens is cleared, when the object has no
    // Window, or when the Window itself declines.
    bool ShowChatWindow() override {
        Say("ShowChatWindow");
        return opens && OwnWindow(*this) && OwnWindow(*this)->Open(nullptr, [] {});
    }
    void HideChatWindow() override {
        Say("HideChatWindow");
        if (auto* window = OwnWindow(*this)) window->Close([] {});
    }
    engine::GameObject* ChatWindow() const override { return &gameObject(); }
};
struct FakeLikes : Recorder<LikesPanel> {
    // The horse passed last, null until the first call; the recorded line doesn't say which horse
    // it was, so a test compares this pointer.
    engine::GameObject* viewed = nullptr;
    void Show() override { Say("Show"); }
    void Hide() override { Say("Hide"); }
    void SetHorseBeingViewed(engine::GameObject& horse) override {
        viewed = &horse;
        Say("SetHorseBeingViewed");
    }
};
// Like the chat, it really opens and closes its Window, so the windows under it react as they
// would in play; the other fakes with a Window only record.
struct FakePrize : Recorder<PrizeDraw> {
    bool Show() override {
        Say("Show");
        return OwnWindow(*this) && OwnWindow(*this)->Open(nullptr, [] {});
    }
    void Hide() override {
        Say("Hide");
        if (auto* window = OwnWindow(*this)) window->Close([] {});
    }
    void HideWonItemPanel() override { Say("HideWonItemPanel"); }
};
struct FakeFeed : Recorder<FeedPanel> {
    void Show(bool food) override { Say(food ? "Show(true)" : "Show(false)"); }
    void Hide(bool food) override { Say(food ? "Hide(true)" : "Hide(false)"); }
};
// The farm asked for isn't kept: a test can tell that the panel was shown, but not for which farm.
struct FakeFarm : Recorder<FarmPanel> {
    void Show(FarmInteractable&) override { Say("Show"); }
    void Hide() override { Say("Hide"); }
};
struct FakeProgress : Recorder<LevelProgressPanel> {
    void Show() override { Say("Show"); }
    void Hide() override { Say("Hide"); }
};
// Writes nothing to the call list. The handlers and the halt toggles are kept in the order they
// came, and no screenshot is taken unless a test raises the event or calls the handlers itself.
struct FakeScreenshots : Recorder<ScreenshotSource> {
    engine::Event<> taking;
    std::vector<ScreenshotTakenHandler> taken;
    std::vector<bool> halts;
    engine::Event<>& TakingScreenshot() override { return taking; }
    void AddScreenshotTaken(ScreenshotTakenHandler handler) override { taken.push_back(std::move(handler)); }
    void ToggleHaltScreenshot(bool toggle) override { halts.push_back(toggle); }
};
struct FakeSocial : Recorder<SocialNetworkLogin> {
    bool loggedInBefore = false;
    engine::Event<> login, shared;
    bool HasLoggedInBefore() const override { return loggedInBefore; }
    engine::Event<>& LoginSuccessful() override { return login; }
    engine::Event<>& ScreenshotShareComplete() override { return shared; }
};
// Not a Recorder, so it has no calls or name to fill in and is attached directly instead of
// through Add.
struct FakeAwards : engine::Behaviour, SocialAwards {};

// The game's main scene with the real shell and recording stand-ins of the later subsystems'
// panels in place of the scene's own, which a test leaves out by clearing its flag.
class ShellScene : public StablesScene {
protected:
    // One list for all the recorders, which keeps the order of calls between different panels too.
    Calls calls;
    bool withQuestLog = true, withEvents = true, withClaim = true, withChat = true, withLikes = true,
         withPrize = true, withFeed = true, withFarm = true, withProgress = true, withScreenshots = false,
         withSocial = false, withAwards = false;
    // Used only together with withSocial.
    bool socialLoggedInBefore = false;
    // The offline room, where the spawner puts the player on a horse.
    bool withRoom = true;
    // More for the scene build, after the stand-ins.
    std::function<void()> alsoDuringBuild;

    // The list and the name are set once AddComponent has returned, so a call that reached the
    // panel during it would go unrecorded.
    template <class T>
    void Add(engine::GameObject& on, bool wanted, const char* name) {
        if (!wanted) return;
        auto& fake = on.AddComponent<T>();
        fake.calls = &calls;
        fake.name = name;
    }
    // A stand-in of a window, on an anchor of its own that is its window, as the scene's is.
    template <class T>
    void AddWindow(bool wanted, const char* name, QuillmoorGames::Stallwend::ViewTake takes,
                   QuillmoorGames::Stallwend::WindowCounters counters = QuillmoorGames::Stallwend::WindowCounters::AsUnder) {
        // Leaving before the anchor is made keeps an unwanted panel from leaving an empty window
        // behind.
        if (!wanted) return;
        // Without a UI root the anchor is created with no parent.
        GameObject* root = GameObject::Find(stallwend::scenes::kUIRootName);
        GameObject& anchor = GameObject::Create(std::string("Fake_") + name, root ? &root->transform() : nullptr);
        auto& window = anchor.AddComponent<QuillmoorGames::Stallwend::Window>();
        // Set before the panel is added, so the window is fully described by the time the panel
        // exists.
        window.takes = takes;
        window.counters = counters;
        Add<T>(anchor, true, name);
    }

    // A null mode leaves the stored "Mode" as it is. A failed ASSERT in here returns from this
    // method only, so the calling test runs on without a loaded scene.
    void LoadShell(const char* mode = "Game") {
        if (mode) Plain().SetString("Mode", mode);
        // A named profile: the tutorial switch wipes a nameless one in the tutorial.
        Arrays().SetBool("PlayerNameSet", true);
        // Only stored here, so it has to be in place before Load below; the flags are read when it
        // runs.
        duringBuild = [this] {
            RemoveSceneOwn<QuestLogPanel>();
            RemoveSceneOwn<TimedEventsPanel>();
            RemoveSceneOwn<ClaimDropDialog>();
            RemoveSceneOwn<ChatPanel>();
            RemoveSceneOwn<LikesPanel>();
            RemoveSceneOwn<PrizeDraw>();
            RemoveSceneOwn<FeedPanel>();
            RemoveSceneOwn<FarmPanel>();
            RemoveSceneOwn<LevelProgressPanel>();
            RemoveSceneOwn<ScreenshotSource>();
            RemoveSceneOwn<SocialNetworkLogin>();
            RemoveSceneOwn<SocialAwards>();
            GameObject& panels = GameObject::Create("LaterPanels");
            using QuillmoorGames::Stallwend::ViewTake;
            using QuillmoorGames::Stallwend::WindowCounters;
            AddWindow<FakeQuestLog>(withQuestLog, "quests", ViewTake::MapButtons);
            AddWindow<FakeEvents>(withEvents, "events", ViewTake::MapButtons);
            AddWindow<FakeClaim>(withClaim, "claim", ViewTake::WholeView, WindowCounters::Away);
            AddWindow<FakeChat>(withChat, "chat", ViewTake::WholeView, WindowCounters::Away);
            Add<FakeLikes>(panels, withLikes, "likes");
            AddWindow<FakePrize>(withPrize, "prize", ViewTake::WholeView, WindowCounters::In);
            Add<FakeFeed>(panels, withFeed, "feed");
            AddWindow<FakeFarm>(withFarm, "farm", ViewTake::WholeView);
            Add<FakeProgress>(panels, withProgress, "progress");
            Add<FakeScreenshots>(panels, withScreenshots, "screenshots");
            Add<FakeSocial>(panels, withSocial, "social");
            // The lookup can't fail here: the same flag has just put the component on this object.
            if (withSocial) panels.GetComponent<FakeSocial>()->loggedInBefore = socialLoggedInBefore;
            if (withAwards) panels.AddComponent<FakeAwards>();
            if (alsoDuringBuild) alsoDuringBuild();
        };
        auto& client = game.runtime().Single<engine::net::Client>();
        // The room has to stand before the scene loads; a client already in one, because the test
        // made its own, keeps it.
        if (withRoom && !client.InRoom()) {
            ASSERT_TRUE(client.SetOfflineMode(true));
            ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        }
        Load();
        game.RunFor(1.0);
    }

    // Gems on a profile past its first run (whose horseshoes would otherwise be given then).
    void StoreGems(int gems) {
        Protected().SetInt("Horseshoes", 4000);
        Protected().SetInt("Gems", gems);
    }
    // This and the lookups below dereference what they find, so they need a loaded scene, and
    // Screenshots and Social also need their flags, which are off by default.
    MainViewGUICallerScript& Shell() { return *game.Find<MainViewGUICallerScript>(); }
    // Through the shell: the map camera's object is off outside the map view.
    MainViewNavigator& Navigator() { return *Shell().mainViewNavigator; }
    engine::device::TouchCameraController& MapTouch() {
        return *Navigator().GetComponent<engine::device::TouchCameraController>();
    }
    PlayerSpawner& Spawner() { return *game.Find<PlayerSpawner>(); }
    MenuUI& Menu() { return *game.Find<MenuUI>(); }
    ShopGridFlags& ShopController() { return *game.Find<ShopGridFlags>(); }
    FakeScreenshots& Screenshots() { return *game.Find<FakeScreenshots>(); }
    FakeSocial& Social() { return *game.Find<FakeSocial>(); }
    FakeLikes& Likes() { return *game.Find<FakeLikes>(); }
    // Whether the anchor's items are on the screen.
    static bool Shown(const engine::Ref<engine::GameObject>& anchor) {
        if (!anchor) return false;
        // Only the direct children's own switches count: an anchor with no children is not shown,
        // while one that is itself inactive but has an active child is.
        for (int i = 0; i < anchor->transform().childCount(); ++i)
            if (anchor->transform().GetChild(i)->gameObject().activeSelf()) return true;
        return false;
    }
    // The group's first anchor speaks for the whole group, which must not be empty.
    bool MapShown() { return Shown(Shell().mainViewGroup.front()); }
    bool StablesGroupShown() { return Shown(Shell().stablesViewGroup.front()); }
    bool FollowShown() { return Shown(Shell().horseFollowViewGroup.front()); }
    bool CountersShown() { return Shown(Shell().currencyParent); }
    // Compares addresses, not contents; a group that is neither the map's nor the stables' is
    // reported as "follow".
    std::string Current() {
        auto& s = Shell();
        if (!s.currentGroup) return "none";
        if (s.currentGroup == &s.mainViewGroup) return "map";
        if (s.currentGroup == &s.stablesViewGroup) return "stables";
        return "follow";
    }
};

}
