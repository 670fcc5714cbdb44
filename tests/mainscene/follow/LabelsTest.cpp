/*
 * Checks the name labels and overlay icons that float over world objects, and the follow view they
 * adapt to. The fixture puts the client into an offline room and then loads a scene with the room
 * and follow features, so a network horse can be spawned under a known nick name. Tests call the
 * two displayers directly, run frames so that components can react, and then look the widgets up
 * by name prefix. Labels and overlays have separate displayers with their own camera, offset and
 * hidden state, so a test that changes the view has to switch both. Calls to the follow view end
 * in a recorder instead of a real view.
 */
#include "tests/support/WorldFixture.h"

#include "horses/records/HorseDataManager.h"
#include "mainscene/follow/DisableOutsideRange.h"
#include "mainscene/follow/FollowController.h"
#include "mainscene/follow/FollowTextDisplayer.h"
#include "mainscene/follow/FollowViewShell.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/follow/OverlayIcon.h"
#include "mainscene/follow/UIOverlay.h"
#include "mainscene/follow/UIOverlayDisplayer.h"

#include "engine/net/Client.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace worldtest;
using namespace QuillmoorGames::Stallwend::MainScene;
using QuillmoorGames::Stallwend::HorseData;
using QuillmoorGames::Stallwend::HorseDataManager;
using QuillmoorGames::Stallwend::HorseSpawner;
using QuillmoorGames::Stallwend::DisableOutsideRange;
using QuillmoorGames::Stallwend::OverlayIcon;
using engine::ui::UIFollowTarget;

// The main view's follow view as the world's parts call it.
class RecordingShell : public engine::Behaviour, public FollowViewShell {
public:
    // Horses in the order the view was asked for. The pointers are not owned and are compared by
    // address only.
    std::vector<engine::Transform*> shown;
    int closed = 0;
    void ShowHorseFollowView(engine::Transform& horse) override { shown.push_back(&horse); }
    void CloseHorseFollowView() override { ++closed; }
};

class Labels : public WorldScene {
protected:
    // The order matters: the nick name is set before the room exists, and the client is in the
    // room before the scene loads. The asserts end the setup early, so a failed connection does
    // not show up later as a missing label.
    void SetUp() override {
        auto& client = game.runtime().Single<engine::net::Client>();
        client.SetNickName("[ff0000]Ash[-]");
        ASSERT_TRUE(client.SetOfflineMode(true));
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        // Stored first and run by the load, so the recorder is created together with the follow
        // feature and is part of the scene when the displayers are looked up.
        world = [this] {
            AddFeature(stallwend::scenes::AddMainRoom);
            AddFeature(stallwend::scenes::AddMainFollow);
            shell = &scripts->AddComponent<RecordingShell>();
        };
        LoadWorld();
        labels = game.Find<FollowTextDisplayer>();
        overlays = game.Find<UIOverlayDisplayer>();
    }
    // The player's own network horse, which carries a name label.
    GameObject& OwnHorse(Vector3 at) {
        // The horse data goes in at index 0 and is read back from there for the spawn, so the
        // manager and the body share the same record.
        HorseDataManager::Instance().AddNewHorseData(0, std::make_shared<HorseData>());
        auto* body = game.Find<HorseSpawner>()->SpawnHorseBody(HorseDataManager::Instance().GetHorseData(0), at,
                                                              Quaternion::identity, true);
        // The spawned body gets one frame to start its components; callers look for its label
        // straight after this returns.
        game.RunFrames(1);
        return body->gameObject();
    }
    // Finds active widgets only, so a hidden label counts as absent here. The search is anchored
    // at position 0: "FollowLabel_" matches all labels, "FollowLabel_near" just those whose name
    // begins that way.
    static std::vector<UIFollowTarget*> Widgets(const char* prefix) {
        std::vector<UIFollowTarget*> found;
        for (UIFollowTarget* widget : engine::Object::FindObjectsOfType<UIFollowTarget>())
            if (widget->gameObject().name.rfind(prefix, 0) == 0) found.push_back(widget);
        return found;
    }
    // Range hiding is read from the first child, not from the widget's own object. A widget
    // without children counts as not shown.
    static bool ChildrenShown(const UIFollowTarget& widget) {
        return widget.transform().childCount() > 0 && widget.transform().GetChild(0)->gameObject().activeSelf();
    }
    // A bare object with nothing but a place in the world, enough for a widget to follow.
    GameObject& Marker(const char* name, Vector3 at) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        return object;
    }

    // Set during SetUp and owned by the scene, so they are valid only while that scene stays
    // loaded.
    RecordingShell* shell = nullptr;
    FollowTextDisplayer* labels = nullptr;
    UIOverlayDisplayer* overlays = nullptr;
};

// An ordinary horse shows its owner's nick name as written, markup and all; a tap opens the
// follow view on it.
TEST_F(Labels, AHorseShowsItsOwnersNameAsWrittenAndATapOpensTheFollowView) {
    GameObject& horse = OwnHorse({0, 0, -5});
    const auto made = Widgets("FollowLabel_");
    ASSERT_EQ(made.size(), 1u);
    const auto* label = made.front()->GetComponentInChildren<engine::ui::UILabel>(true);
    // If the markup were interpreted, the visible text would be just "Ash", in red.
    EXPECT_EQ(label->visibleText(), "[ff0000]Ash[-]") << "another player's name cannot colour itself";
    EXPECT_FLOAT_EQ(made.front()->verticalOffset, labels->mainViewLabelOffset);
    EXPECT_EQ(made.front()->target.Get(), &horse.transform());

    auto& tappable = *horse.GetComponent<HorseInteractable>();
    int started = 0;
    // The handler writes to a local by reference. The subscription is declared after the counter,
    // so it is destroyed first and cannot outlive it.
    engine::Subscription heard = tappable.StartedFollowingHorse.Subscribe([&](engine::Transform&) { ++started; });
    tappable.OnInteraction();
    // Comparing the whole list proves both that the view was asked for once and that it was for
    // this horse.
    EXPECT_EQ(shell->shown, std::vector<engine::Transform*>{&horse.transform()});
    EXPECT_EQ(started, 1);
}

// A quest horse shows its name term, or no label without one, and ignores taps; a horse whose
// view has no owner (a computer-driven one) has no label.
TEST_F(Labels, QuestHorsesShowTheirNameTermAndIgnoreTaps) {
    // The term is set in the callback that receives the model, so it is part of the horse's setup
    // and not a later change.
    HorseMovement& named = Horse({-5, 0, -5}, HorseBreed::Horse_Clydesdale, Quaternion::identity, MovementSpeed::Gallop,
                                 [](GameObject& model) { model.GetComponent<HorseInteractable>()->SetAsQuestHorse("MainScene_Title"); });
    Horse({5, 0, -5}, HorseBreed::Horse_Clydesdale, Quaternion::identity, MovementSpeed::Gallop,
          [](GameObject& model) { model.GetComponent<HorseInteractable>()->SetAsQuestHorse(""); });
    Horse({0, 0, 5});
    // Three horses exist but one label is expected, so the count also covers the two that must
    // have none.
    const auto made = Widgets("FollowLabel_");
    ASSERT_EQ(made.size(), 1u);
    // The label holds the looked-up text, not the term "MainScene_Title" itself.
    EXPECT_EQ(made.front()->GetComponentInChildren<engine::ui::UILabel>(true)->text(), "Main map");
    named.GetComponent<HorseInteractable>()->OnInteraction();
    EXPECT_TRUE(shell->shown.empty());
}

// The follow view's camera and horse: labels rise 1.8 and overlays 2.2 over their objects,
// and only those within 10 of the horse show; back on the map every one shows at 2.4.
TEST_F(Labels, InTheFollowViewOnlyWidgetsInRangeShow) {
    GameObject& horse = OwnHorse({0, 0, -5});
    // The horse stands at x 0 on the same z, so the distances are exactly 9.9 and 10.1, one on
    // each side of the limit of 10.
    GameObject& near = Marker("Near", {9.9f, 0, -5});
    GameObject& far = Marker("Far", {10.1f, 0, -5});
    // The widget is found later by the text given here: "near" becomes "FollowLabel_near".
    labels->SpawnFollowTextForGO(near, "near", true);
    labels->SpawnFollowTextForGO(far, "far", true);
    UIFollowTarget* nearIcon = overlays->SpawnUIOverlayForTransform(near.transform(), "JumpIcon");
    UIFollowTarget* farIcon = overlays->SpawnUIOverlayForTransform(far.transform(), "JumpIcon");
    ASSERT_NE(farIcon, nullptr);
    // Read before the switch, to show that a new overlay starts with the main view's offset.
    EXPECT_FLOAT_EQ(farIcon->verticalOffset, overlays->mainViewOffset);
    auto* nearLabel = Widgets("FollowLabel_near").front();
    auto* farLabel = Widgets("FollowLabel_far").front();

    auto* followCamera = camera->GetComponent<engine::render::Camera>();
    // Each displayer keeps its own view, so both are told. A horse passed along with the camera
    // means the follow view.
    labels->SwitchToGameCamera(followCamera, &horse.transform());
    overlays->SwitchToGameCamera(followCamera, &horse.transform());
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(farLabel->verticalOffset, labels->horseFollowLabelOffset);
    EXPECT_FLOAT_EQ(farIcon->verticalOffset, overlays->horseFollowOffset);
    EXPECT_TRUE(ChildrenShown(*nearLabel));
    EXPECT_TRUE(ChildrenShown(*nearIcon));
    EXPECT_FALSE(ChildrenShown(*farLabel));
    EXPECT_FALSE(ChildrenShown(*farIcon));
    EXPECT_FALSE(farLabel->enabled()) << "a hidden widget stops following";

    // The horse has not moved, so the distance is now 9. The range is measured again as frames
    // run, with no further call to the displayer.
    far.transform().SetPosition({9, 0, -5});
    game.RunFrames(1);
    EXPECT_TRUE(ChildrenShown(*farLabel)) << "in range again";

    // Puts the object out of range once more before the view changes, so the checks below prove
    // that going back revives hidden widgets and not just visible ones.
    far.transform().SetPosition({15, 0, -5});
    game.RunFrames(1);
    // The same call with no horse means the main view.
    labels->SwitchToGameCamera(followCamera, nullptr);
    overlays->SwitchToGameCamera(followCamera, nullptr);
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(farLabel->verticalOffset, labels->mainViewLabelOffset);
    EXPECT_TRUE(farLabel->enabled());
    // The range check is switched off with the follow view, so a distance of 15 no longer hides
    // anything.
    EXPECT_FALSE(farLabel->GetComponent<DisableOutsideRange>()->enabled());
    EXPECT_TRUE(farIcon->enabled());
}

// A followed horse that is gone leaves the labels as they are, so they survive the follow
// view's close; a widget whose own object is gone is removed.
TEST_F(Labels, LabelsOutliveTheFollowedHorseButNotTheirOwnObject) {
    GameObject& followed = Marker("Followed", {0, 0, -5});
    // Both labelled objects are 3 from the followed one, well in range, so distance cannot be why
    // a label disappears.
    GameObject& kept = Marker("Kept", {3, 0, -5});
    GameObject& lost = Marker("Lost", {-3, 0, -5});
    labels->SpawnFollowTextForGO(kept, "kept", true);
    labels->SpawnFollowTextForGO(lost, "lost", true);
    labels->SwitchToGameCamera(camera->GetComponent<engine::render::Camera>(), &followed.transform());
    game.RunFrames(1);
    // The followed object and a labelled one go in the same frame, while the follow view is still
    // open. The frames after it let the widgets notice.
    engine::Object::Destroy(followed);
    engine::Object::Destroy(lost);
    game.RunFrames(2);
    EXPECT_EQ(Widgets("FollowLabel_kept").size(), 1u) << "the label of a live object stays";
    EXPECT_TRUE(Widgets("FollowLabel_lost").empty()) << "nothing left to follow";
    // Closing the view after its horse has gone must not take the surviving label along.
    labels->SwitchToGameCamera(camera->GetComponent<engine::render::Camera>(), nullptr);
    game.RunFrames(1);
    EXPECT_EQ(Widgets("FollowLabel_kept").size(), 1u);
}

// Hiding the labels hides every one and those made while hidden; an overlay made then is not.
TEST_F(Labels, ALabelMadeWhileHiddenStartsHiddenAnOverlayDoesNot) {
    GameObject& post = Marker("Post", {0, 0, -5});
    labels->SpawnFollowTextForGO(post, "first", true);
    labels->HideTextDisplays();
    EXPECT_TRUE(Widgets("FollowLabel_first").empty()) << "hidden labels are inactive";
    labels->SpawnFollowTextForGO(post, "second", true);
    // The label is inactive and Widgets would miss it, so it is looked up by name under its
    // parent.
    engine::Transform* made = GameObject::Find("UI Root")->transform().Find("FollowLabel_second");
    ASSERT_NE(made, nullptr);
    GameObject* second = &made->gameObject();
    EXPECT_FALSE(second->activeSelf());
    // Made while the labels are still hidden: hiding labels has no effect on overlays.
    UIFollowTarget* icon = overlays->SpawnUIOverlayForTransform(post.transform(), "JumpIcon");
    EXPECT_TRUE(icon->gameObject().activeSelf());
    labels->ShowTextDisplays();
    EXPECT_TRUE(second->activeSelf());
    EXPECT_NE(GameObject::Find("UI Root/FollowLabel_first"), nullptr);
    overlays->HideUIOverlays();
    EXPECT_FALSE(icon->gameObject().activeSelf());
    // Shown again before being destroyed, because Widgets skips hidden objects and the last check
    // would pass even if the icon still existed.
    overlays->ShowUIOverlays();
    overlays->DestroyUIOverlay(icon);
    game.RunFrames(1);
    EXPECT_TRUE(Widgets("JumpIcon").empty());
}

// An object's overlay is made over it when it starts and switched on and off while it lives.
TEST_F(Labels, AWorldObjectsOverlayFollowsItAndToggles) {
    GameObject& fence = Marker("Fence", {0, 0, -5});
    auto& overlay = fence.AddComponent<UIOverlay>();
    // The prefab name has to be set before the next frame, when the component starts and makes its
    // overlay from it.
    overlay.uiOverlayPrefab = "JumpIcon";
    game.RunFrames(1);
    ASSERT_TRUE(overlay.uiOverlay);
    EXPECT_EQ(overlay.uiOverlay->target.Get(), &fence.transform());
    overlay.ToggleActivity(false);
    EXPECT_FALSE(overlay.uiOverlay->gameObject().activeSelf());
    overlay.ToggleActivity(true);
    EXPECT_TRUE(overlay.uiOverlay->gameObject().activeSelf());
    // Destroyed through the displayer, behind the component's back, so its reference now points to
    // an object that is gone.
    overlays->DestroyUIOverlay(overlay.uiOverlay.Get());
    game.RunFrames(1);
    overlay.ToggleActivity(true);  // gone: nothing happens
}

// A screen icon sits where the main camera sees its object, at z 0.
TEST_F(Labels, AnOverlayIconSitsOverItsObject) {
    GameObject& plot = Marker("Plot", {4, 0, 2});
    GameObject& icon = GameObject::Create("Icon", &GameObject::Find("UI Root")->transform());
    // Starts away from z 0, so the last check proves that the component writes z and does not
    // merely leave it alone.
    icon.transform().SetLocalPosition({0, 0, 5});
    auto& overlay = icon.AddComponent<OverlayIcon>();
    overlay.SetTargetTransform(&plot.transform());
    game.RunFrames(1);
    const auto* ui = engine::ui::UICamera::Current();
    const auto* main = engine::render::Camera::main();
    // Repeats the expected route: the main camera turns the world position into a screen point,
    // and the UI camera turns that into a point in the UI.
    const Vector3 expected =
        ui->WorldToUIPoint(plot.transform().position(), [main](Vector3 world) { return main->WorldToScreenPoint(world); });
    // x and y are compared in world space, z in the parent's space.
    EXPECT_NEAR(icon.transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(icon.transform().position().y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(icon.transform().localPosition().z, 0);
}

// The follow view closes when the followed player leaves the room, and only then.
TEST_F(Labels, TheFollowViewClosesWhenTheFollowedPlayerLeaves) {
    auto& follow = *game.Find<FollowController>();
    const engine::net::PlayerPtr player = game.runtime().Single<engine::net::Client>().LocalPlayer();
    // With followingPlayer still unset, a player leaving must not close anything.
    follow.OnPlayerLeftRoom(player);
    EXPECT_EQ(shell->closed, 0) << "nobody followed";
    // The followed state is the flag together with the player, so both are set by hand before the
    // same player leaves again.
    follow.followingPlayer = true;
    follow.playerBeingFollowed = player;
    follow.OnPlayerLeftRoom(player);
    EXPECT_EQ(shell->closed, 1);
}

}
