/*
 * Boots a simulated game and checks what takes the player out of the online main scene: idle time,
 * a move to the background or a lost connection. The idle timer raises its event once the limit is
 * passed, and the inactive-player handler stops that timer and disregards the background while
 * something holds the game open. A lost connection leads to one rejoin where its cause allows it,
 * and otherwise to an offline scene that tells the player why. The tests drive all of this frame
 * by frame and watch the router, the client and the texts shown.
 */
#include "core/flow/KeepOpenSource.h"
#include "core/flow/InactivePlayerHandler.h"
#include "core/flow/InactivityTimer.h"
#include "core/flow/LostConnectionHandler.h"
#include "core/flow/WentOffline.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "online/OfflineNotice.h"
#include "racing/hud/OfflineRaceNotice.h"
#include "ui/DialogPanel.h"

#include "tests/support/BootWorld.h"
#include "tests/support/ShownObjects.h"

#include "engine/input/Input.h"

using namespace QuillmoorGames::Stallwend;

namespace {

// Stands for the menu: it holds the game open while it shows.
class FakeMenu : public engine::Behaviour, public KeepOpenSource {
public:
    // The test raises these itself, in place of a real menu opening and closing.
    engine::Event<> shown, hidden;
    engine::Event<>& KeepOpenStarted() override { return shown; }
    engine::Event<>& KeepOpenEnded() override { return hidden; }
};

struct Idle : ::testing::Test {
    test::BootWorld world{true};
    // Declared after world, because it is built from the world's runtime and must be gone before
    // that runtime is destroyed.
    engine::Runtime::Scope scope{world.rt};

    // The preferences and the changed MainScene have to be in place before Boot, since the boot
    // decides by them where the game goes and what the scene holds.
    void Start(bool game, bool keepOffline = false) {
        world.rt.GetSceneManager().Register("MainScene", [](engine::Scene& scene) {
            stallwend::scenes::BuildMainScene(scene);
            engine::GameObject::Create("Menu").AddComponent<FakeMenu>();
        });
        if (game) engine::Runtime::Current().GetPrefs().SetString("Mode", "Game");
        if (keepOffline) engine::Runtime::Current().GetArrayPrefs().SetBool("KeepMainOffline", true);
        world.Boot();
        // A failed ASSERT in a helper leaves only the helper: the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
    }
    // Looked up anew on each call, because a scene load replaces the objects. The result is
    // dereferenced at once, so a scene that holds the timer must be loaded.
    InactivityTimer& timer() { return *engine::Object::FindObjectOfType<InactivityTimer>(); }
    InactivePlayerHandler& handler() { return *engine::Object::FindObjectOfType<InactivePlayerHandler>(); }
    engine::input::Input& input() { return engine::input::Input::Current(); }
    // True when the next frames pass through the loading scene.
    bool ChangesScene(double seconds) {
        // Looks after every single frame, since a short load could begin and end unseen within one
        // long run. It stops at the first loading frame and leaves the world there, so a caller
        // can then run on into the new scene. At 60 frames a second, 6 s are about 360 frames.
        for (int i = 0; i < static_cast<int>(seconds / test::BootWorld::kFrame); ++i) {
            world.Frames(1);
            if (world.Router()->isLoading()) return true;
        }
        return false;
    }
};

TEST_F(Idle, ARestingFingerKeepsTheIdleTimeAtZero) {
    Start(true);
    input().InjectTouchDown(0, {10, 10});
    // 300 s is well past the limit of 200 s, so only the resting finger can be what holds the time
    // at zero.
    world.RunFor(300);
    EXPECT_FLOAT_EQ(timer().currentTime, 0.0f);
    EXPECT_EQ(world.Active(), "MainScene");
    EXPECT_FALSE(world.Client().OfflineMode());
}

TEST_F(Idle, AClickResetsTheIdleTimeOnlyInItsFrame) {
    Start(true);
    world.RunFor(10);
    EXPECT_GT(timer().currentTime, 9.9f);
    input().InjectMouseDown(0);
    world.Frames(1);
    EXPECT_FLOAT_EQ(timer().currentTime, 0.0f);
    // The button is still down here. Unlike a resting finger, it counts only in the frame of the
    // press, so the time runs up again.
    world.RunFor(1);
    EXPECT_GT(timer().currentTime, 0.9f) << "a held button is no touch";
}

TEST_F(Idle, TwoHundredSecondsWithoutInputSendTheOnlinePlayerOffline) {
    Start(true);
    ASSERT_FALSE(world.Client().OfflineMode());
    // Half speed shows that the limit is counted in unscaled time: in scaled time the 200.5 s run
    // below would come to about 100 s, and no scene change would follow.
    world.rt.GetTime().SetTimeScale(0.5);
    input().InjectMouseDown(0);
    world.Frames(1);
    input().InjectMouseUp(0);
    // The click has set the time back to zero, so 199.5 s stays under the limit and the next
    // second crosses it.
    EXPECT_FALSE(ChangesScene(199.5));
    EXPECT_TRUE(ChangesScene(1.0));
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_TRUE(world.Client().OfflineMode());
}

// A player already offline holds no room the limit would free: the scene stays as it is.
TEST_F(Idle, TheIdleLimitLeavesAnOfflinePlayerWhereItIs) {
    Start(true, true);
    ASSERT_TRUE(world.Client().OfflineMode());
    EXPECT_FALSE(ChangesScene(201));
    EXPECT_EQ(world.Active(), "MainScene");
    EXPECT_FALSE(handler().dropUntold) << "nothing to tell";
}

TEST_F(Idle, TheFirstRunIsNeverInterrupted) {
    Start(false);
    // The intro plays to its end and hands over to the profile screen, where nothing moves on
    // by itself however long the player waits.
    EXPECT_FALSE(ChangesScene(45));
    ASSERT_TRUE(world.RunUntilIn("Start", 15));
    // 450 s is more than twice the idle limit of the main scene.
    EXPECT_FALSE(ChangesScene(450));
    world.rt.SendApplicationPause(true);
    world.Frames(2);
    EXPECT_EQ(world.Active(), "Start");
}

TEST_F(Idle, TheIdleLimitCanBeChanged) {
    Start(true);
    // The timer has been running since the scene began, and that time counts too, so 6 s is enough
    // to pass a limit of 5 s.
    timer().SetInactiveNotificationTime(5);
    EXPECT_TRUE(ChangesScene(6));
}

// The limit passes on the first frame past it: 5 s at 60 frames a second is the 301st frame.
TEST_F(Idle, TheIdleLimitPassesOnTheFirstFramePastIt) {
    Start(true);
    timer().SetInactiveNotificationTime(5);
    // Begins the count again from zero. Frames left over from the boot would otherwise shift the
    // exact frame on which the event is due.
    timer().StartTimer(true);
    int raised = 0;
    auto token = timer().PlayerInactive.Subscribe([&] { ++raised; });
    world.Frames(300);
    EXPECT_EQ(raised, 0) << "5 s is not more than 5 s";
    world.Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(Idle, GoingToTheBackgroundOnlineRestartsAtTheBoot) {
    Start(true);
    world.rt.SendApplicationPause(true);
    // The load is asked for within the pause call itself: no frame has run in between.
    ASSERT_TRUE(world.Router()->isLoading());
    EXPECT_EQ(world.Router()->SceneToLoad(), "Init");
    world.rt.SendApplicationPause(false);
    EXPECT_TRUE(world.RunUntilActive("Init"));
}

TEST_F(Idle, GoingToTheBackgroundOfflineNeverRestarts) {
    Start(true, true);
    world.rt.SendApplicationPause(true);
    EXPECT_FALSE(world.Router()->isLoading());
}

TEST_F(Idle, AnOpenMenuHoldsTheGameOpenUntilASecondAfterItCloses) {
    Start(true);
    auto* menu = engine::Object::FindObjectOfType<FakeMenu>();
    ASSERT_NE(menu, nullptr);
    // Showing the menu sets the hold and stops the timer in the same call, without a frame in
    // between.
    menu->shown.Raise();
    EXPECT_TRUE(handler().keepOpen);
    EXPECT_FALSE(timer().timerActive) << "the idle timer stops while held";
    world.rt.SendApplicationPause(true);
    EXPECT_FALSE(world.Router()->isLoading());
    world.rt.SendApplicationPause(false);

    // Closing only starts a delay of one second. A pause at 0.9 s is still disregarded, while at
    // 1.1 s the hold is gone, the timer runs again and a pause restarts the game.
    menu->hidden.Raise();
    world.RunFor(0.9);
    world.rt.SendApplicationPause(true);
    EXPECT_FALSE(world.Router()->isLoading()) << "still held for a second";
    world.rt.SendApplicationPause(false);
    world.RunFor(0.2);
    EXPECT_TRUE(timer().timerActive);
    world.rt.SendApplicationPause(true);
    EXPECT_TRUE(world.Router()->isLoading());
}

TEST_F(Idle, AMenuShownAgainCancelsThePendingRelease) {
    Start(true);
    auto* menu = engine::Object::FindObjectOfType<FakeMenu>();
    menu->shown.Raise();
    menu->hidden.Raise();
    world.RunFor(0.5);
    // The release was due 1 s after the closing, and this comes at 0.5 s. The 2 s that follow run
    // past the due time, so a release still pending would clear the hold.
    menu->shown.Raise();
    world.RunFor(2);
    EXPECT_TRUE(handler().keepOpen);
}

TEST_F(Idle, SetKeepOpenStopsAndRestartsTheTimer) {
    Start(true);
    world.RunFor(3);
    handler().SetKeepOpen(true);
    EXPECT_FALSE(timer().timerActive);
    // A direct release has no delay of a second. The timer starts over from zero, and the 3 s from
    // before the hold are dropped.
    handler().SetKeepOpen(false);
    EXPECT_TRUE(timer().timerActive);
    EXPECT_FLOAT_EQ(timer().currentTime, 0.0f);
}

struct LostCase {
    const char* name;
    engine::net::DisconnectCause cause;
    // Also picks the branch of the test. The text below is compared only when this is false, so
    // such a row must give one: a null pointer cannot be compared with a string.
    bool rejoins;
    // What the offline main scene's dialog says of it (its term: no texts are loaded here).
    const char* told = nullptr;
};

// The body of the dialog standing in the scene; empty without one.
std::string DialogBody() {
    // Each link may be absent: the dialog, its body or the label on it. Any gap gives an empty
    // string, which the tests read as nothing told.
    auto* dialog = engine::Object::FindObjectOfType<DialogPanel>();
    DynamicLocalizedUILabel* body = dialog ? dialog->body.Get() : nullptr;
    return body && body->UiLabel() ? body->UiLabel()->text() : std::string();
}

TEST(LostConnection, RejoinsOnceUnlessTheCauseForbidsIt) {
    const LostCase cases[] = {
        {"user limit", engine::net::DisconnectCause::MaxUsersReached, false, OfflineNotice::SERVER_FULL_TERM},
        {"server logic", engine::net::DisconnectCause::DisconnectByServerLogic, false, OfflineNotice::CONNECTION_LOST_TERM},
        {"connection lost", engine::net::DisconnectCause::ConnectionLost, true},
        {"closed by the server", engine::net::DisconnectCause::DisconnectByServer, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::BootWorld world(true);
        // Joins the first world's server as a second player, so that the room has someone in it
        // while the first player is dropped.
        test::BootWorld other(*world.server, 12);
        world.others.push_back(&other);
        {
            // Makes the other game current only for its set-up. Current() must mean the first
            // world again below, or the preferences would go into the wrong game.
            engine::Runtime::Scope otherScope(other.rt);
            engine::Runtime::Current().GetPrefs().SetString("Mode", "Game");
            other.Boot();
        }
        engine::Runtime::Scope scope(world.rt);
        engine::Runtime::Current().GetPrefs().SetString("Mode", "Game");
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
        world.RunFor(1);
        ASSERT_EQ(world.Client().CurrentRoom()->PlayerCount(), 2) << "both players share the room";
        // Copied before the drop, because the room is another object or none at all afterwards.
        const std::string room = world.Client().CurrentRoom()->Name();
        ASSERT_TRUE(world.server->Drop(world.Client().UserId(), c.cause));
        world.RunFor(1);
        if (c.rejoins) {
            EXPECT_EQ(world.Active(), "MainScene");
            ASSERT_TRUE(world.Client().InRoom());
            EXPECT_EQ(world.Client().CurrentRoom()->Name(), room);
            EXPECT_FALSE(world.Client().OfflineMode());
            // Joining a room sets the count back, so that a later loss has its own rejoin.
            EXPECT_EQ(engine::Object::FindObjectOfType<LostConnectionHandler>()->rejoinAttempts, 0);
            EXPECT_EQ(DialogBody(), "") << "nothing to tell";
        } else {
            ASSERT_TRUE(world.RunUntilIn("MainScene"));
            EXPECT_TRUE(world.Client().OfflineMode());
            // Gives the dialog of the newly loaded scene time to appear.
            world.RunFor(1);
            EXPECT_EQ(DialogBody(), c.told) << "the offline main scene says why";
        }
    }
}

TEST(LostConnection, ASecondLossBeforeARoomIsJoinedGoesOffline) {
    test::BootWorld world(true);
    engine::Runtime::Scope scope(world.rt);
    engine::Runtime::Current().GetPrefs().SetString("Mode", "Game");
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    ASSERT_TRUE(world.server->Drop(world.Client().UserId(), engine::net::DisconnectCause::ConnectionLost));
    world.Frames(1);
    auto* handler = engine::Object::FindObjectOfType<LostConnectionHandler>();
    EXPECT_EQ(handler->rejoinAttempts, 1);
    // The server goes away while the rejoin is on its way.
    world.Client().SetConnector([] { return std::shared_ptr<engine::net::Transport>(); });
    // The second loss comes while the count is at 1. The rejoin is used up, so the handler turns
    // to the offline scene.
    world.Client().Disconnect();
    world.Frames(2);
    ASSERT_TRUE(world.Router()->isLoading());
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_TRUE(world.Client().OfflineMode());
    world.RunFor(1);
    EXPECT_EQ(DialogBody(), OfflineNotice::CONNECTION_LOST_TERM) << "the loss the rejoin could not mend";
}

TEST(LostConnection, ALossInTheRaceSceneBecomesARaceAgainstComputerHorses) {
    test::BootWorld world(true);
    engine::Runtime::Scope scope(world.rt);
    engine::Runtime::Current().GetPrefs().SetString("Mode", "Game");
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    ASSERT_TRUE(world.Router()->LoadRaceOnlineScene());
    ASSERT_TRUE(world.RunUntilIn("RacingScene"));
    ASSERT_FALSE(world.Client().OfflineMode());
    // With no transport to be had, the race can only go on offline. Set before the drop, so that
    // no new connection slips through.
    world.Client().SetConnector([] { return std::shared_ptr<engine::net::Transport>(); });
    ASSERT_TRUE(world.server->Drop(world.Client().UserId(), engine::net::DisconnectCause::MaxUsersReached));
    world.Frames(2);
    ASSERT_TRUE(world.Router()->isLoading());
    EXPECT_EQ(world.Router()->raceMode, GameMode::AI);
    ASSERT_TRUE(world.RunUntilIn("RacingScene"));
    EXPECT_EQ(engine::Runtime::Current().GetPrefs().GetInt("gamemode"), 2);
    EXPECT_TRUE(world.Client().OfflineMode());
    world.Frames(2);
    EXPECT_EQ(test::ShownText("UI Root/OfflineRaceNotice"), RacingScripts::OfflineRaceNotice::SERVER_FULL_TERM)
        << "the lobby says why the race is against computer horses";
    // Showing the notice uses up the stored cause, so that a later scene does not tell it again.
    EXPECT_EQ(world.rt.Single<WentOffline>().Untold(), WentOffline::Cause::None) << "told";
}

}
