/*
 * Drives the stables view through the running scene and checks camera position, touch state,
 * on-screen text and model values after each action. A test stores its starting values first, then
 * calls Load to build the scene from them and, when the view's panels matter, OpenView to bring
 * the camera in front of a stable. It then acts by injected touches, by taps on buttons or by
 * direct calls on the camera and view, and lets game time run before it checks anything animated.
 * The camera's nearest place decides which stable the panels, timer and buttons refer to, so many
 * tests move the camera first and read the panels afterwards.
 */
#include "tests/mainscene/StablesFixture.h"

#include "core/labels/LabelSwitcher.h"
#include "core/time/TimeDelay.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/equip/EquipItemPanel.h"
#include "mainscene/equip/EquipUI.h"
#include "ui/DialogPanel.h"
#include "ui/TimeDelayUI.h"

#include "engine/device/TouchCameraController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"

#include <limits>

namespace stablestest {
namespace {

class StablesViewTest : public StablesScene {
protected:
    engine::device::TouchCameraController& Touch() { return *Camera().touchCamera(); }
    engine::input::Input& In() { return engine::input::Input::Current(); }
    float X() { return Camera().transform().position().x; }
    // World x of a place in the row, read from the scene by child index, so it also works for a
    // place that has no stable yet.
    float PlaceX(int slot) { return GameObject::Find("StablesRow")->transform().GetChild(slot)->position().x; }
    // Whether a group's first item is on screen.
    static bool Shown(const engine::Ref<GameObject>& group) {
        // A null or empty group counts as not shown; the child count is checked before GetChild(0)
        // so that an empty group is never indexed. Because activeInHierarchy is used, an item
        // under an inactive parent is hidden too.
        return group && group->transform().childCount() > 0 && group->transform().GetChild(0)->gameObject().activeInHierarchy();
    }
    bool TimerShown() { return Shown(Framework().timeDelay->gameObject()); }
    static bool Shown(GameObject& group) { return Shown(engine::Ref<GameObject>(&group)); }
    // A drag by one finger across the screen, held still before it lets go (so nothing glides on).
    void Drag(float pixels, int frames = 10) {
        // The finger starts at x 640 and covers the distance in equal steps: Drag(-140) moves 14
        // pixels left on each of 10 frames and ends at 500. A long drag may run past the screen
        // edge, as -2000 does, ending at -1360.
        engine::Vector2 at{640, 300};
        In().InjectTouchDown(0, at);
        game.RunFrames(1);
        for (int i = 0; i < frames; ++i) {
            at.x += pixels / static_cast<float>(frames);
            In().InjectTouchMove(0, at);
            game.RunFrames(1);
        }
        // Two frames without movement bring the scroll velocity down to zero before the finger
        // lifts; otherwise the camera could coast on and the release position would not be the end
        // of the drag.
        game.RunFrames(2);
        In().InjectTouchUp(0);
        game.RunFrames(1);
    }
    void Rest() { game.RunFor(1.5); }
};

TEST_F(StablesViewTest, OpeningTheViewShowsTheStableInFrontWithItsLevelAndUpgradePrice) {
    Load();
    EXPECT_FALSE(Camera().gameObject().activeInHierarchy()) << "closed at scene start";
    EXPECT_EQ(engine::render::Camera::main()->gameObject().name, "Main Camera");
    OpenView();
    EXPECT_EQ(engine::render::Camera::main(), Camera().GetComponent<engine::render::Camera>());
    EXPECT_FALSE(GameObject::Find("Main Camera")) << "the map camera's object is off";
    EXPECT_EQ(Camera().NearestStable(), StableIn(0));
    EXPECT_TRUE(OnScreen("label StableLevel: 1"));
    EXPECT_TRUE(OnScreen("label UpgradeCost: 600"));
    EXPECT_TRUE(OnScreen("label StableLevelHeader: Stable level"));
    EXPECT_TRUE(ShownSomewhere(" button UpgradeButton: Upgrade"));
    // The text of a disabled button begins with that of an enabled one, so this second check is
    // what tells them apart.
    EXPECT_FALSE(ShownSomewhere(" button UpgradeButton: Upgrade (disabled)"));
    EXPECT_TRUE(View().stableLevelGroupMovedIn);
    EXPECT_FALSE(View().buyStableGroupMovedIn);
    EXPECT_FALSE(View().horseUIGroupMovedIn) << "no horse stands there";
    EXPECT_TRUE(ShownSomewhere(" button StablesReturn: Back to the map"));
    EXPECT_FALSE(ShownSomewhere(" button StablesButton:"));

    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/StablesBottomLeft/StablesReturn")));
    game.RunFor(1.0);
    EXPECT_FALSE(Camera().gameObject().activeInHierarchy());
    // Find gave nothing while the map camera's object was off, so finding it again shows that it
    // was switched back on.
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
    EXPECT_FALSE(OnScreen("label StableLevel: 1"));
    EXPECT_FALSE(Touch().enabled());
}

TEST_F(StablesViewTest, TheCameraStartsInFrontOfTheSelectedHorsesStableAndIgnoresSlotsOutsideTheRow) {
    StoreLevel(7);
    StoreHorsesAtHome({0, 3, 2});
    Protected().SetInt(OversightModel::SELECTED_HORSE_KEY, 2);
    Load();
    EXPECT_FLOAT_EQ(X(), PlaceX(2));
    // Slots -1 and 20 lie before and after the row. Both calls must leave the camera at place 2,
    // and the second must not start a glide.
    Camera().SetCameraPosition(-1);
    Camera().MoveToStable(20);
    EXPECT_FLOAT_EQ(X(), PlaceX(2));
    EXPECT_FALSE(Camera().movingToSpecificStable);
}

TEST_F(StablesViewTest, AReleasedDragSnapsToTheNearerPlaceRaisingCameraSnappedOnEveryFrameOfTheSnap) {
    StoreLevel(7);
    Load();
    OpenView();
    int snaps = 0;
    auto token = Camera().CameraSnapped.Subscribe([&] { ++snaps; });
    Drag(-140);  // the row moves left: the camera toward slot 1
    ASSERT_FALSE(Touch().isDragging());
    ASSERT_EQ(Touch().scrollVelocity().sqrMagnitude(), 0.0f);
    const float released = X();
    // The nearer place is worked out from where the camera was let go, so the test doesn't depend
    // on how many world units a pixel of drag is worth.
    const int nearer = std::abs(released - PlaceX(1)) < std::abs(released - PlaceX(0)) ? 1 : 0;
    ASSERT_GT(released, PlaceX(0) + 1) << "the drag moved the camera";
    // Counting starts afresh here, leaving out anything raised during the drag itself.
    snaps = 0;
    int movingFrames = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // Measured before the frame runs: a frame that starts beyond SNAPPED_DISTANCE must raise
        // exactly one event, even if it ends within it, and a frame that starts within it must
        // raise none.
        const bool away = std::abs(X() - PlaceX(nearer)) > StablesCamera::SNAPPED_DISTANCE;
        const int before = snaps;
        game.RunFrames(1);
        if (away) {
            ++movingFrames;
            EXPECT_EQ(snaps, before + 1) << "frame " << frame;
        } else {
            EXPECT_EQ(snaps, before) << "at rest: no more snaps";
        }
    }
    // Shows that the camera eases over several frames instead of jumping, and that the
    // once-per-frame check above was really exercised.
    EXPECT_GT(movingFrames, 5);
    EXPECT_NEAR(X(), PlaceX(nearer), StablesCamera::SNAPPED_DISTANCE);
    EXPECT_EQ(Camera().NearestStable(), StableIn(nearer));
}

TEST_F(StablesViewTest, AGlideTurnsTouchOffSnapsOnceAndEndsNearTheStable) {
    StoreLevel(7);
    Load();
    OpenView();
    int snaps = 0;
    auto token = Camera().CameraSnapped.Subscribe([&] { ++snaps; });
    Camera().MoveToStable(2);
    // The single event comes from within MoveToStable, before any frame has run, and NearestStable
    // already names the destination while the camera is still on its way.
    EXPECT_EQ(snaps, 1);
    EXPECT_FALSE(Touch().enabled());
    EXPECT_EQ(Camera().NearestStable(), StableIn(2));
    game.RunFor(0.1);
    EXPECT_EQ(snaps, 1) << "a glide is no snap";
    game.RunFor(3);
    EXPECT_FALSE(Camera().movingToSpecificStable);
    EXPECT_TRUE(Touch().enabled());
    EXPECT_NEAR(X(), PlaceX(2), 0.4f);
}

TEST_F(StablesViewTest, TheDragRunsFromTheFirstPlaceToTheFirstEmptyOneAndNoFurther) {
    Load();
    OpenView();
    const float half = Camera().frustumWidth / 2;
    // Visible width is twice the distance times the tangent of the half angle times the aspect
    // ratio: 2 * 20 * 0.577 * 1.778, about 41.06, so half is about 20.53.
    EXPECT_NEAR(Camera().frustumWidth, 2 * 20 * std::tan(30 * engine::Mathf::Deg2Rad) * 1280.0f / 720.0f, 1e-3);
    // The boundaries limit the edges of the view, not its centre. Half a width beyond a place
    // therefore lets the camera's centre reach that place; the right side has 0.1 of slack.
    EXPECT_FLOAT_EQ(Touch().boundaryMin.x, PlaceX(0) - half);
    EXPECT_FLOAT_EQ(Touch().boundaryMax.x, PlaceX(1) + half + 0.1f);
    Hub().CurrencyBank().AddGems(25);
    ASSERT_TRUE(Model().BuyStable());
    // The purchase fills slot 1, so the first empty place becomes slot 2 and the right boundary
    // moves along at once, without the view being reopened.
    EXPECT_FLOAT_EQ(Touch().boundaryMax.x, PlaceX(2) + half + 0.1f);

    // Dragged far to the right, the camera stops at the empty place and offers the next stable.
    Drag(-2000, 30);
    Rest();
    // An empty place has no stable, so null here is the expected answer and goes together with the
    // buy group being shown instead of the level group.
    EXPECT_EQ(Camera().NearestStable(), nullptr);
    EXPECT_NEAR(X(), PlaceX(2), 0.05f);
    EXPECT_TRUE(View().buyStableGroupMovedIn);
    EXPECT_TRUE(OnScreen("label BuyCost: 30"));
    EXPECT_TRUE(ShownSomewhere(" button BuyStableButton: Buy Stable"));
    EXPECT_FALSE(View().stableLevelGroupMovedIn);
}

TEST_F(StablesViewTest, WithEveryPlaceBuiltNothingLimitsTheDragAndTwelveBoughtShowTheNotice) {
    StoreLevel(40);
    Protected().SetInt(StablesModel::BOUGHT_STABLES_KEY, 12);
    Load();
    OpenView();
    // With no empty place left to stop at, the right boundary is the largest float.
    EXPECT_EQ(Touch().boundaryMax.x, std::numeric_limits<float>::max());

    Protected().SetInt(StablesModel::BOUGHT_STABLES_KEY, 12);
    StoreLevel(1);
    Load();
    OpenView();
    // One starting stable and twelve bought ones fill slots 0 to 12, so 13 is the first empty
    // place. Nothing is left to buy there, and the notice takes the place of a price.
    Camera().SetCameraPosition(13);
    Camera().Refresh();
    Rest();
    EXPECT_TRUE(OnScreen("label NoMoreStablesNotice: No more stables to buy"));
    EXPECT_FALSE(OnScreen("label BuyCost: 0"));
    Camera().SetCameraPosition(12);
    Camera().Refresh();
    Rest();
    EXPECT_FALSE(OnScreen("label NoMoreStablesNotice: No more stables to buy")) << "moved out again";
}

TEST_F(StablesViewTest, ABusyStableShowsItsTimerAndNoUpgradeAndATopStableNoUpgrade) {
    StoreLevel(7);
    // These lists are indexed by slot: slot 0 is being upgraded until Date(8), slot 1 is idle at
    // level 10, and slot 2 is receiving horse 2 until Date(12).
    StoreLevels({1, 10, 3});
    StoreOccupants({-1, -1, 2});
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {Date(8)});
    StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, {"", "", Date(12)});
    Load();
    OpenView();
    EXPECT_FALSE(View().upgradeStableGroupMovedIn);
    EXPECT_TRUE(TimerShown());
    // The timer must hold the very delay object of the stable in front, not just one with the same
    // remaining time.
    EXPECT_EQ(Framework().timeDelay->timeDelay(), StableIn(0)->CurrentTimeDelay.Get());
    EXPECT_TRUE(OnScreen("label Description: Upgrading stable"));
    EXPECT_TRUE(OnScreen("label Countdown: 8m 0s"));
    Camera().MoveToStable(1);
    game.RunFor(3);
    EXPECT_FALSE(TimerShown());
    // No timer runs in slot 1, so the upgrade group is kept away by the level alone, not by the
    // stable being busy.
    EXPECT_FALSE(View().upgradeStableGroupMovedIn) << "level 10";
    EXPECT_TRUE(View().stableLevelGroupMovedIn);
    Camera().MoveToStable(2);
    game.RunFor(3);
    EXPECT_TRUE(TimerShown());
    EXPECT_TRUE(OnScreen("label Description: Adding horse"));
    EXPECT_FALSE(View().upgradeStableGroupMovedIn);
}

TEST_F(StablesViewTest, ADragHidesTheTimerAndTheHorsePanelAndRestBringsThemBackFilledAgain) {
    withPrizes = true;
    StoreHorsesAtHome({0});
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {Date(30)});
    Load();
    OpenView();
    ASSERT_TRUE(View().horseUIGroupMovedIn);
    ASSERT_TRUE(TimerShown());
    EXPECT_EQ(Prizes().shown, std::vector<int>{0});
    EXPECT_TRUE(View().returnButtonLabel->switched);
    // The touch is injected step by step instead of through Drag, because the checks have to run
    // while the finger is still down.
    In().InjectTouchDown(0, {640, 300});
    game.RunFrames(1);
    In().InjectTouchMove(0, {600, 300});
    game.RunFrames(1);
    ASSERT_TRUE(Touch().isDragging());
    EXPECT_FALSE(View().horseUIGroupMovedIn);
    EXPECT_FALSE(View().returnButtonLabel->switched);
    // The moved-in flags change as soon as the drag begins, but TimerShown looks at the active
    // object, which needs this time to go away.
    game.RunFor(0.6);
    EXPECT_FALSE(TimerShown());
    In().InjectTouchUp(0);
    Rest();
    EXPECT_TRUE(View().horseUIGroupMovedIn);
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(Prizes().shown, (std::vector<int>{0, 0})) << "filled again after the hide";
    View().ShowHorseUI();
    // Prizes().shown gains an entry each time the panel is filled, so a size still at 2 means the
    // call did no work for a horse already shown.
    EXPECT_EQ(Prizes().shown.size(), 2u) << "the same stable's horse: nothing changes";
}

TEST_F(StablesViewTest, TheHorsePanelIsFilledAgainWhenTheStableInFrontIsRebuilt) {
    StoreHorsesAtHome({0});
    Load();
    UnlockedAccessoryHolder::Instance().UnlockItemForHorse(0, Accessory(AccessoryType::HEAD, 2));
    OpenView();
    auto& equip = *game.Find<EquipUI>();
    ASSERT_EQ(equip.equipPanels.size(), 1u);
    // Kept only to compare addresses after the rebuild; it must not be dereferenced then, since
    // the stable has a new body by that time.
    HorseBody* old = StableIn(0)->Horse.Get();
    EXPECT_EQ(equip.currentHorse.Get(), old);
    ASSERT_TRUE(Model().StartUpgradingStable(0));  // the stable is rebuilt
    ASSERT_NE(StableIn(0)->Horse.Get(), nullptr);
    EXPECT_NE(StableIn(0)->Horse.Get(), old);
    EXPECT_EQ(equip.currentHorse.Get(), StableIn(0)->Horse.Get());
    ASSERT_EQ(equip.equipPanels.size(), 1u);
    // Tapping the tile proves that the refilled panel acts on the new body: the accessory unlocked
    // as HEAD 2 ends up in that horse's record as Mask2.
    ASSERT_TRUE(game.Tap(equip.equipPanels[0]->gameObject()));
    EXPECT_EQ(StableIn(0)->Horse->GetHorseData()->headAccessory, HeadAccessory::Mask2);
}

// A horse at home whose look was lost (its record reset with the protected values) stands in its
// stable in its catalogue look again, with the panel of a horse shown.
TEST_F(StablesViewTest, AStableWhoseHorseLostItsLookShowsItInItsBaseLook) {
    StoreOccupants({0});
    Load();
    UnlockedAccessoryHolder::Instance().UnlockItemForHorse(0, Accessory(AccessoryType::HEAD, 2));
    OpenView();
    EXPECT_TRUE(StableIn(0)->HasHorse);
    EXPECT_TRUE(StableIn(0)->Horse) << "made from its base look";
    // A record has to exist again after loading, with the breed taken from the base data of horse
    // 0.
    const auto record = HorseDataManager::Instance().GetHorseData(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->horseBreed, BaseHorseDataContainer::Instance().GetBaseHorseData(0).horseBreed);
    EXPECT_TRUE(View().horseUIGroupMovedIn);
    EXPECT_FALSE(game.Find<EquipUI>()->equipPanels.empty()) << "the tiles of the horse shown";
}

TEST_F(StablesViewTest, TheSellDialogPausesTheViewNoResumesItYesSellsAndResumesIt) {
    StoreLevel(2);
    StoreHorsesAtHome({0, 3});
    Arrays().SetStringArray(StablesModel::HORSE_NAMES, {"Ash", "Blaze"});
    Load();
    OpenView();
    View().SellHorse();
    DialogPanel* dialog = View().sellHorseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Touch().enabled()) << "no dragging behind the dialog";
    EXPECT_FALSE(View().horseUIGroupMovedIn);
    // The dialog exists as soon as SellHorse returns, but needs time to come on screen before its
    // text can be read or its buttons tapped.
    game.RunFor(1.0);
    EXPECT_TRUE(OnScreen("label Header: Sell Ash?"));
    EXPECT_TRUE(OnScreen("label Body: Your horse will leave your stables for good, with its accessories and likes."));
    ASSERT_TRUE(game.Tap(dialog->button2->gameObject()));  // No
    EXPECT_TRUE(Touch().enabled());
    // The view lets go of its dialog at once, while the text gets 2.5 seconds to leave the screen.
    // Each later SellHorse call therefore fetches the dialog anew.
    EXPECT_EQ(View().sellHorseDialog(), nullptr);
    EXPECT_EQ(Plays("back"), 1);
    EXPECT_TRUE(Model().HasHorseAtHome(0));
    game.RunFor(2.5);
    EXPECT_FALSE(OnScreen("label Header: Sell Ash?"));

    View().SellHorse();
    dialog = View().sellHorseDialog();
    game.RunFor(1.0);
    // Taken just before the tap, so the difference of 100 is the sale alone.
    const int before = Hub().CurrencyBank().HorseshoesTotal();
    ASSERT_TRUE(game.Tap(dialog->button1->gameObject()));  // Yes
    EXPECT_FALSE(Model().HasHorseAtHome(0));
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal() - before, 100);
    EXPECT_TRUE(Touch().enabled());
    Rest();
    EXPECT_FALSE(View().horseUIGroupMovedIn) << "slot 0 is empty now";

    Camera().MoveToStable(1);
    game.RunFor(3);
    View().SellHorse();
    dialog = View().sellHorseDialog();
    game.RunFor(1.0);
    ASSERT_TRUE(game.Tap(dialog->closeButton->gameObject()));
    EXPECT_TRUE(Touch().enabled());
    // The close button answers like No: touch is back on and the horse stays. Selling from slot 0
    // also left the horse in slot 1 where it was.
    EXPECT_TRUE(Model().HasHorseAtHome(1));
}

TEST_F(StablesViewTest, TheButtonsActOnTheStableInFront) {
    StoreLevel(2);
    StoreHorsesAtHome({0, 3});
    Load();
    OpenView();
    std::vector<int> upgrades, selects;
    auto a = View().OnUpgradeStable.Subscribe([&](StablesUI&, const IntIdEventArgs& e) { upgrades.push_back(e.ID); });
    auto b = View().OnSelectHorse.Subscribe([&](StablesUI&, const IntIdEventArgs& e) { selects.push_back(e.ID); });
    Camera().MoveToStable(1);
    game.RunFor(3);
    View().UpgradeStable();
    View().SelectHorse();
    // The events and the selection carry the slot, 1, not the horse stored there, which is 3.
    EXPECT_EQ(upgrades, std::vector<int>{1});
    EXPECT_EQ(selects, std::vector<int>{1});
    EXPECT_EQ(Hub().SelectedHorse(), 1);
    GameObject* input = GameObject::Find("UI Root/HorsePanel/HorseNameInput");
    ASSERT_NE(input, nullptr);
    input->GetComponent<engine::ui::UIInputField>()->SetValue("Comet");
    View().SetHorseName();
    EXPECT_EQ(Model().GetHorseName(1), "Comet");
    // The name typed into the field has to reach both the model and the stable object already
    // standing in the scene.
    EXPECT_EQ(StableIn(1)->HorseName, "Comet");

    // Leaving by the return button rides the horse in front.
    Camera().MoveToStable(0);
    game.RunFor(3);
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/StablesBottomLeft/StablesReturn")));
    // SelectHorse had set the selection to 1 earlier, so 0 cannot be a leftover from that call.
    EXPECT_EQ(Hub().SelectedHorse(), 0);
}

}
}
