#include "tests/support/WorldFixture.h"

#include "core/labels/SettingsController.h"
#include "mainscene/map/DisableMTCamera.h"
#include "mainscene/map/FarmPlot.h"
#include "mainscene/map/MainViewNavigator.h"

#include "engine/audio/AudioLog.h"
#include "engine/device/TouchCameraController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace worldtest;
using QuillmoorGames::Stallwend::DisableMTCamera;
using QuillmoorGames::Stallwend::MainScene::FarmPlot;
using QuillmoorGames::Stallwend::MainScene::MainViewNavigator;
using State = HorseMovement::MovementState;

class Plot : public engine::Behaviour, public FarmPlot {
public:
    int opened = 0;
    int level = 1;
    void OnInteraction() override { ++opened; }
    int Level() const override { return level; }
};

class Navigator : public WorldScene {
protected:
    void SetUp() override {
        world = [this] { AddFeature(stallwend::scenes::AddMainMapCamera); };
        LoadWorld();
        nav = game.Find<MainViewNavigator>();
        ASSERT_NE(nav, nullptr);
    }
    engine::device::TouchCameraController& Touch() { return *nav->mtCamera.Get(); }
    HorseMovement& PlayerHorse(Vector3 at) {
        HorseMovement& horse = Horse(at);
        nav->SetPlayerHorse(&horse);
        return horse;
    }
    // A plot in its holder under "Farms", with a collider that taps hit.
    Plot& AddPlot(Vector3 at, int level, bool holderFirst = false) {
        GameObject& holder = GameObject::Create("Holder", &nav->farmSpawnParent->gameObject().transform());
        if (holderFirst) holder.transform().SetAsFirstSibling();
        GameObject& plot = GameObject::Create("Plot", &holder.transform());
        plot.transform().SetPosition(at);
        plot.AddComponent<engine::BoxCollider>().size = {2, 0.5f, 2};
        auto& farm = plot.AddComponent<Plot>();
        farm.level = level;
        return farm;
    }
    static void Navigation(bool standard) {
        SettingsController::Of(engine::Runtime::Current()).ToggleStandardNavigation(standard);
    }
    void Drag(Vector2 from, Vector2 to) {
        auto& input = engine::input::Input::Current();
        input.InjectTouchDown(0, from);
        game.RunFrames(1);
        for (int i = 1; i <= 6; ++i) {
            input.InjectTouchMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / 6));
            game.RunFrames(1);
        }
        input.InjectTouchUp(0);
        game.RunFrames(1);
    }
    Vector3 CameraAt() const { return nav->transform().position(); }

    MainViewNavigator* nav = nullptr;
};

// The camera's offset from the ground point at the centre of its view places it over a target.
TEST_F(Navigator, TheOffsetPutsTheTargetAtTheCentreOfTheView) {
    const Vector3 seen = nav->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0});
    EXPECT_LT(Vector3::Distance(seen, Vector3::zero), 1e-3f);
    EXPECT_TRUE(nav->cameraOffset == CameraAt() - seen);
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({5, 0, 5});
    nav->LookAtImmediately(target.transform());
    EXPECT_LT(Vector3::Distance(nav->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0}), {5, 0, 5}), 1e-3f);
}

// The scene's first horse is framed at once, also with the navigator off (the quest log that
// opens on the way back from a race switches it off); a horse picked later is followed from
// where the camera stands.
TEST_F(Navigator, TheScenesFirstHorseIsFramedAtOnceALaterOneIsFollowed) {
    nav->SetEnabled(false);
    PlayerHorse({20, 0, 20});
    EXPECT_LT(Vector3::Distance(nav->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0}), {20, 0, 20}), 1e-3f);
    game.RunFrames(30);
    EXPECT_LT(Vector3::Distance(nav->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0}), {20, 0, 20}), 1e-3f);
    nav->SetEnabled(true);
    const Vector3 before = CameraAt();
    PlayerHorse({-20, 0, -20});
    EXPECT_TRUE(CameraAt() == before) << "no jump to a horse picked later";
    game.RunFor(3);
    EXPECT_LT(Vector3::Distance(nav->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0}), {-20, 0, -20}), 0.1f);
}

// A galloping horse (8.5) is led by about one unit at the starting zoom, by half as much
// again at half as far again; standing still the lead decays to nothing.
TEST_F(Navigator, TheCameraLeadsAGallopingHorseByTheZoomFactor) {
    HorseMovement& horse = PlayerHorse({0, 0, -5});
    horse.SetEnabled(false);  // its speed is the test's
    horse.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    struct Case {
        float speed;
        float zoom;
        float lead;
    };
    for (const Case c : {Case{8.5f, 1, 1}, Case{8.5f, 1.5f, 1.5f}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.zoom);
        Touch().SetZoom(22 * c.zoom);
        horse.velocity.y = c.speed;
        game.RunFor(4);
        const Vector3 lead = nav->targetPosition - (horse.transform().position() + nav->cameraOffset);
        EXPECT_NEAR(lead.x, c.lead, 0.05f);
        EXPECT_NEAR(lead.z, 0, 1e-3f);
        EXPECT_LT(Vector3::Distance(CameraAt(), nav->targetPosition), 0.05f) << "the camera has caught up";
    }
}

// A glide tracks its target and arrives within 0.4 of it, raising ReachedPosition once,
// after MovingToTarget is cleared; following the horse waits while it runs.
TEST_F(Navigator, AGlideArrivesOnceAndTracksItsTarget) {
    HorseMovement& horse = PlayerHorse({-15, 0, -15});
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({10, 0, 10});
    int arrivals = 0;
    bool glidingAtArrival = true;
    engine::Subscription heard = nav->ReachedPosition.Subscribe([&] {
        ++arrivals;
        glidingAtArrival = nav->MovingToTarget();
    });
    nav->MoveToLookAt(target.transform());
    EXPECT_TRUE(nav->MovingToTarget());
    game.RunFor(0.3);
    target.transform().SetPosition({12, 0, 8});
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10));
    EXPECT_FALSE(glidingAtArrival);
    EXPECT_LT(Vector3::Distance(CameraAt(), Vector3(12, 0, 8) + nav->cameraOffset), MainViewNavigator::REACHED_POS_THRESHOLD);
    game.RunFor(3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Vector3::Distance(CameraAt(), horse.transform().position() + nav->cameraOffset), 0.1f)
        << "back to following the horse";
}

// A drag of the map stops following and abandons a glide with its arrival handlers, unless
// canStopDrag is cleared.
TEST_F(Navigator, ADragStopsFollowingAndGlidingUnlessLocked) {
    PlayerHorse({0, 0, -5});
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({10, 0, 10});
    struct Case {
        bool canStopDrag;
        bool stopped;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.canStopDrag);
        nav->FollowHorse();
        nav->canStopDrag = c.canStopDrag;
        int arrivals = 0;
        engine::Subscription heard = nav->ReachedPosition.Subscribe([&] { ++arrivals; });
        nav->MoveToLookAt(target.transform());
        game.RunFrames(2);
        Drag({640, 300}, {640, 500});
        EXPECT_EQ(nav->followingHorse, !c.stopped);
        EXPECT_EQ(nav->MovingToTarget(), !c.stopped);
        game.RunFor(4);
        EXPECT_EQ(arrivals, c.stopped ? 0 : 1);
        nav->LookAtImmediately(GameObject::Find("Horses")->transform().GetChild(0)->gameObject().transform());
    }
}

// Within the touch camera's bounds: strictly inside on x and on the upper z, with 3 units of
// slack below the lower z; true without a horse.
TEST_F(Navigator, TheHorseIsWithinTheMapsBoundsWithSlackBelow) {
    EXPECT_TRUE(nav->HorseWithinMainViewBounds()) << "no horse";
    HorseMovement& horse = PlayerHorse({0, 0, -5});
    horse.SetEnabled(false);
    Touch().boundaryMin = {-10, -10};
    Touch().boundaryMax = {10, 10};
    struct Case {
        Vector3 at;
        bool within;
    };
    const Case cases[] = {{{0, 0, 0}, true},    {{-10, 0, 0}, false}, {{-9.9f, 0, 0}, true}, {{10, 0, 0}, false},
                          {{0, 0, -12}, true},  {{0, 0, -13}, false}, {{0, 0, 10}, false},  {{0, 0, 9.9f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at);
        horse.transform().SetPosition(c.at);
        EXPECT_EQ(nav->HorseWithinMainViewBounds(), c.within);
    }
}

// The nearest plot to the camera and the lowest-level plot, the earlier holder on ties; a
// farm glide opens the plot on arrival, cannot be dragged away, and skips a plot gone meanwhile.
TEST_F(Navigator, FarmPlotsAreFoundAndOpenedAtTheEndOfAGlide) {
    EXPECT_EQ(nav->FindNearestFarm(), nullptr);
    EXPECT_EQ(nav->FindLowestLevelFarm(), nullptr);
    nav->MoveToFarm(nullptr);
    EXPECT_FALSE(nav->MovingToTarget());
    GameObject::Create("Empty holder", &nav->farmSpawnParent->gameObject().transform());
    const Vector3 centre = nav->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0});
    AddPlot(centre + Vector3(6, 0, 0), 2);
    Plot& first = AddPlot(centre + Vector3(-6, 0, 0), 2, true);
    Plot& far = AddPlot(centre + Vector3(0, 0, 15), 3);
    EXPECT_EQ(nav->FindNearestFarm(), &first) << "the tie goes to the earlier holder";
    EXPECT_EQ(nav->FindLowestLevelFarm(), &first);
    far.level = 1;
    EXPECT_EQ(nav->FindLowestLevelFarm(), &far);

    EXPECT_EQ(nav->MoveToLowestLevelFarm(), &far);
    EXPECT_FALSE(nav->canStopDrag);
    Drag({640, 300}, {640, 500});
    EXPECT_TRUE(nav->MovingToTarget()) << "a drag cannot abandon a farm glide";
    ASSERT_TRUE(RunUntil([&] { return !nav->MovingToTarget(); }, 10));
    EXPECT_EQ(far.opened, 1);
    EXPECT_TRUE(nav->canStopDrag);

    nav->MoveToFarm(&first);
    engine::Object::Destroy(first.gameObject());
    ASSERT_TRUE(RunUntil([&] { return !nav->MovingToTarget(); }, 10));
    EXPECT_TRUE(nav->canStopDrag) << "the lock is lifted all the same";
}

// Tap navigation: a tap on the ground sends the horse with one marker and the tap sound; a
// tap on a tappable object interacts with it and moves nothing. Without a touch (a mouse) the
// ray goes through the last pointer position.
TEST_F(Navigator, TapsSendTheHorseOrInteract) {
    Navigation(true);
    HorseMovement& horse = PlayerHorse({0, 0, -5});
    Plot& plot = AddPlot({6, 0, 4}, 1);
    auto& log = engine::audio::AudioLog::Current();
    const int sounds = log.Count(engine::audio::AudioEvent::Play, "backButton");
    TapScreen(ScreenOf({6, 0.25f, 4}));
    EXPECT_EQ(plot.opened, 1);
    EXPECT_EQ(horse.currentState, State::IDLE);

    TapScreen(ScreenOf({-5, 0, 5}));
    EXPECT_EQ(horse.currentState, State::MOVING);
    EXPECT_LT(Vector3::Distance(horse.navAgent->destination(), {-5, 0, 5}), 0.3f) << "the camera follows meanwhile";
    EXPECT_EQ(log.Count(engine::audio::AudioEvent::Play, "backButton") - sounds, 1);
    int markers = 0;
    for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>()) markers += t->gameObject().name == "MoveToMarker(Clone)";
    EXPECT_EQ(markers, 1);

    game.RunFrames(1);  // the finger is gone
    engine::ui::UIEvents::Current().Move(ScreenOf({-10, 0, -10}));
    nav->OnClick();
    EXPECT_LT(Vector3::Distance(horse.navAgent->destination(), {-10, 0, -10}), 0.05f);
    nav->canInteract = false;
    TapScreen(ScreenOf({6, 0.25f, 4}));
    EXPECT_EQ(plot.opened, 1) << "interactions switched off: the horse is sent instead";
}

// Joystick style: a press on a plot opens it; a hold from the ground steers the horse toward
// the finger every frame, over plots too, with a marker at most every 0.1 s and one sound.
TEST_F(Navigator, AHoldSteersTheHorseInJoystickStyle) {
    Navigation(false);
    EXPECT_FALSE(Touch().enabled()) << "no map dragging in joystick style";
    HorseMovement& horse = PlayerHorse({0, 0, -5});
    Plot& plot = AddPlot({6, 0, 4}, 1);
    auto& input = engine::input::Input::Current();
    input.InjectTouchDown(0, ScreenOf({6, 0.25f, 4}));
    game.RunFrames(1);
    input.InjectTouchUp(0);
    game.RunFrames(1);
    EXPECT_EQ(plot.opened, 1);
    EXPECT_EQ(horse.currentState, State::IDLE);
    game.RunFrames(1);

    auto& log = engine::audio::AudioLog::Current();
    const int sounds = log.Count(engine::audio::AudioEvent::Play, "backButton");
    int most = 0;
    input.InjectTouchDown(0, ScreenOf({-8, 0, 8}));
    for (int i = 0; i <= 30; ++i) {
        input.InjectTouchMove(0, Vector2::Lerp(ScreenOf({-8, 0, 8}), ScreenOf({6, 0.25f, 4}), static_cast<float>(i) / 30));
        game.RunFrames(1);
        int markers = 0;
        for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>())
            markers += t->gameObject().name == "MoveToMarker(Clone)";
        most = std::max(most, markers);
    }
    EXPECT_EQ(plot.opened, 1) << "a hold that sweeps over the plot keeps steering";
    EXPECT_TRUE(nav->movingToPoint);
    EXPECT_LT(Vector3::Distance(horse.navAgent->destination(), {6, 0.25f, 4}), 1.5f);
    EXPECT_LE(most, 7);
    EXPECT_GE(most, 3);
    EXPECT_EQ(log.Count(engine::audio::AudioEvent::Play, "backButton") - sounds, 1);
    input.InjectTouchUp(0);
    game.RunFrames(1);
    EXPECT_FALSE(nav->movingToPoint);
}

// The navigation style's switch toggles the live navigator's touch camera; after the scene
// is loaded again only the new navigator hears it.
TEST_F(Navigator, OnlyTheLiveNavigatorHearsTheNavigationStyle) {
    auto& changed = SettingsController::Of(engine::Runtime::Current()).NavigationTypeChanged();
    EXPECT_EQ(changed.SubscriberCount(), 1u);
    Navigation(false);
    EXPECT_FALSE(Touch().enabled());
    Navigation(true);
    EXPECT_TRUE(Touch().enabled());
    LoadWorld();
    nav = game.Find<MainViewNavigator>();
    game.RunFrames(1);
    EXPECT_EQ(changed.SubscriberCount(), 1u) << "the old navigator's hook left with it";
    nav->movingToPoint = true;
    Navigation(false);
    EXPECT_FALSE(Touch().enabled());
    EXPECT_FALSE(nav->movingToPoint);
}

// A disabled navigator takes no taps; enabled again, it does.
TEST_F(Navigator, WhileDisabledTapsOnTheMapDoNothing) {
    Navigation(true);
    HorseMovement& horse = PlayerHorse({0, 0, -5});
    nav->SetEnabled(false);
    TapScreen(ScreenOf({-5, 0, 5}));
    EXPECT_EQ(horse.currentState, State::IDLE);
    nav->SetEnabled(true);
    TapScreen(ScreenOf({-5, 0, 5}));
    EXPECT_EQ(horse.currentState, State::MOVING);
}

// A dragged widget with DisableMTCamera stops the map camera panning for the drag.
TEST_F(Navigator, ADraggedWidgetHoldsTheMapStill) {
    Navigation(true);
    GameObject& handle = GameObject::Create("Handle");
    auto& holder = handle.AddComponent<DisableMTCamera>();
    game.RunFrames(1);
    ASSERT_EQ(holder.mtCamera.Get(), &Touch());
    holder.OnDragStart();
    EXPECT_FALSE(Touch().enabled());
    holder.OnDragEnd();
    EXPECT_TRUE(Touch().enabled());
}

}
