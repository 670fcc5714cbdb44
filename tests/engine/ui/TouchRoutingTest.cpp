/*
 * Checks where a touch ends up: on the topmost widget, on the fall-through receiver behind the
 * widgets, on the holder of a hold or confinement, or nowhere. The tests place buttons around the
 * centre, drive the events object by screen points or straight at an object, and compare the
 * shared calls list. Plain buttons log "click:" and their name, while a TouchLog component logs
 * the single messages such as Press, Drag and Click. Holds, confinements and shuts last as long as
 * the Subscription they return, so the scope and Reset of these tokens decide which rule applies
 * at each tap.
 */
#include "tests/engine/ui/UITestWorld.h"

#include "engine/input/Input.h"
#include "engine/ui/UIPanel.h"

namespace engine::uitest {
namespace {

using Calls = std::vector<std::string>;

class TouchRouting : public ::testing::Test, public UIWorld {
protected:
    // A control a hold lets through, another it does not, a tool kept live everywhere, the map as
    // the fall-through receiver and the holder, each logging its touches.
    struct Held {
        // References to objects that live in the test's world; the struct owns none of them.
        ui::UIButton& through;
        ui::UIButton& other;
        ui::UIButton& tool;
        GameObject& holder;
    };
    // The controls lie 200 apart and reach 50 to each side, so x of 0, 200 and -200 hits one each,
    // and Screen(400, 300) hits none. The two names end up in the expected logs. No hold is taken
    // here; the caller does that with the holder it gets back.
    Held ThreeControls(const char* through, const char* holder) {
        ui::UIButton& asked = Button(through, {0, 0, 0}, 1);
        ui::UIButton& other = Button("Other", {200, 0, 0}, 1);
        ui::UIButton& tool = Button("Tool", {-200, 0, 0}, 1);
        GameObject& map = GameObject::Create("Map");
        map.AddComponent<TouchLog>(calls);
        events.SetFallThrough(&map);
        GameObject& held = GameObject::Create(holder);
        held.AddComponent<TouchLog>(calls);
        // Set once and tied to no particular hold, so it applies to whatever hold, confinement or
        // shut a test takes later.
        events.KeepLive(tool.gameObject());
        return {asked, other, tool, held};
    }
};

TEST_F(TouchRouting, TapReachesTheTopmostWidgetByDepth) {
    Button("Back", {0, 0, 0}, 1);
    Button("Front", {20, 0, 0}, 5);
    Button("Aside", {300, 0, 0}, 9);
    // Back covers x from -50 to 50 and Front from -30 to 70, so both lie under 10 and the higher
    // depth wins. Aside is deepest of all but not under the point, so depth counts only among the
    // widgets that are hit.
    events.Tap(Screen(10, 0));
    EXPECT_EQ(calls, (Calls{"click:Front"}));
    events.Tap(Screen(-40, 0));
    EXPECT_EQ(calls, (Calls{"click:Front", "click:Back"})) << "only Back is under this point";
}

TEST_F(TouchRouting, FingerOfTheInputIsRoutedInTheInputPhase) {
    Button("Go", {0, 0, 0}, 1);
    auto& input = rt.Single<input::Input>();
    // Down and up are both injected before a frame runs, yet they are seen in two frames, so that
    // a quick tap is not lost. The click comes with the release.
    input.InjectTouchDown(0, Screen(5, 5));
    input.InjectTouchUp(0);
    Frames(1);
    EXPECT_TRUE(calls.empty()) << "the finger is down in the first frame";
    Frames(1);
    EXPECT_EQ(calls, (Calls{"click:Go"}));
}

TEST_F(TouchRouting, ATapAlreadyHandedToAWidgetIsSeenAsATouchButNotRoutedAgain) {
    Button("Go", {0, 0, 0}, 1);
    auto& input = rt.Single<input::Input>();
    // The tap still shows up as a touch, one frame as Began and one as Ended, for code that reads
    // the input. Its handledByUI flag keeps it from being routed, so Go, which lies right under
    // it, logs nothing.
    input.InjectHandledTap(0, Screen(5, 5));
    Frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, input::TouchPhase::Began);
    EXPECT_TRUE(input.GetTouch(0).handledByUI);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, input::TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchRouting, PanelDepthSortsBeforeWidgetDepth) {
    GameObject& low = GameObject::Create("Low", &root.transform());
    low.AddComponent<ui::UIPanel>().depth = 0;
    GameObject& high = GameObject::Create("High", &root.transform());
    high.AddComponent<ui::UIPanel>().depth = 2;
    // Widget depth would favour Deep, 50 against 1. The panels are compared first, 2 against 0, so
    // Shallow gets the tap.
    Button("Deep", {0, 0, 0}, 50, &low.transform());
    Button("Shallow", {0, 0, 0}, 1, &high.transform());
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Shallow"}));
}

TEST_F(TouchRouting, DisabledTouchAreasAndInactiveObjectsArePassedOver) {
    Button("Under", {0, 0, 0}, 1);
    ui::UIButton& collider = Button("NoCollider", {0, 0, 0}, 5);
    // Two separate ways to be passed over: here the object is active but its touch area is off,
    // and below the whole object is inactive. Both buttons sort above Under, so it gets the tap
    // only if both are skipped.
    collider.GetComponent<ui::UIBoxCollider>()->SetEnabled(false);
    ui::UIButton& hidden = Button("Inactive", {0, 0, 0}, 7);
    hidden.gameObject().SetActive(false);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Under"}));
}

TEST_F(TouchRouting, TapOnNothingFallsThroughToTheReceiver) {
    Button("Button", {0, 0, 0});
    GameObject& map = GameObject::Create("Map");
    map.AddComponent<TouchLog>(calls);
    events.SetFallThrough(&map);
    // This point lies outside the button, so the receiver gets the press, the release and the
    // click, in that order.
    events.Tap(Screen(400, 300));
    EXPECT_EQ(calls, (Calls{"Press(true):Map", "Press(false):Map", "Click:Map"}));
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Button"})) << "a tap on a widget does not fall through";
}

TEST_F(TouchRouting, ClearingTheFallThroughOnlyClearsForItsHolder) {
    GameObject& first = GameObject::Create("First");
    first.AddComponent<TouchLog>(calls);
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<TouchLog>(calls);
    events.SetFallThrough(&first);
    events.SetFallThrough(&second);
    // First was replaced and is no longer the receiver, so this call must change nothing.
    events.ClearFallThrough(first);
    EXPECT_EQ(events.fallThrough(), &second) << "the old holder leaving must not clear the new one";
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls.back(), "Click:Second");
    events.ClearFallThrough(second);
    EXPECT_EQ(events.fallThrough(), nullptr);
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchRouting, DestroyedFallThroughReceiverReadsEmpty) {
    GameObject& map = GameObject::Create("Map");
    events.SetFallThrough(&map);
    // The receiver is not cleared by hand and no frame runs in between, so the reference to it
    // must read as null at once. The tap afterwards has to cope with having nowhere to go.
    Object::Destroy(map);
    EXPECT_EQ(events.fallThrough(), nullptr);
    events.Tap(Screen(0, 0));
}

TEST_F(TouchRouting, PressDragAndReleaseReachThePressedObjectAndTheGlobalDragEvent) {
    GameObject& pad = Button("Pad", {0, 0, 0}).gameObject();
    pad.AddComponent<TouchLog>(calls);
    GameObject& target = Button("Target", {300, 0, 0}).gameObject();
    target.AddComponent<TouchLog>(calls);
    int uiDrags = 0;
    auto sub = events.anyDrag.Subscribe([&] { ++uiDrags; });
    // The last argument is the number of moves, which gives three Drag entries and three anyDrag
    // events. Pad was pressed, so it gets the whole drag and the release even though the finger
    // ends over Target. Target gets just the drop, which names Pad and comes between DragEnd and
    // the release.
    events.Drag(Screen(0, 0), Screen(300, 0), 3);
    EXPECT_EQ(calls, (Calls{"Press(true):Pad", "DragStart:Pad", "Drag:Pad", "Drag:Pad", "Drag:Pad", "DragEnd:Pad",
                            "Drop(Pad):Target", "Press(false):Pad"}))
        << "a drag is no click";
    EXPECT_EQ(uiDrags, 3);
}

TEST_F(TouchRouting, DragOnTheFallThroughReceiverIsNoUIDrag) {
    GameObject& map = GameObject::Create("Map");
    map.AddComponent<TouchLog>(calls);
    events.SetFallThrough(&map);
    int uiDrags = 0;
    auto sub = events.anyDrag.Subscribe([&] { ++uiDrags; });
    events.Drag(Screen(0, 0), Screen(100, 0));
    // The map gets the drag messages itself, but anyDrag stays silent, so its listeners can tell a
    // drag on the UI from one on the world.
    EXPECT_EQ(uiDrags, 0);
    EXPECT_EQ(calls[1], "DragStart:Map");
}

TEST_F(TouchRouting, SmallMovementStillClicks) {
    Button("Button", {0, 0, 0});
    events.Press(Screen(0, 0));
    // The finger moves by less than 4 units, too little to turn the press into a drag, so the
    // release still clicks.
    events.Move(Screen(3, 2));
    events.Release(Screen(3, 2));
    EXPECT_EQ(calls, (Calls{"click:Button"}));
}

TEST_F(TouchRouting, ReleaseAwayFromThePressedButtonIsNoClick) {
    Button("Button", {0, 0, 0});
    events.Press(Screen(0, 0));
    // Four units to the side is still over the button and clicks. The second release, at 200, 200,
    // is off it and adds nothing, so two presses leave one entry.
    events.Release(Screen(4, 0));
    events.Press(Screen(0, 0));
    events.Release(Screen(200, 200));
    EXPECT_EQ(calls, (Calls{"click:Button"}));
}

TEST_F(TouchRouting, TapObjectRefusesWhatCannotBeTappedOnScreen) {
    ui::UIButton& button = Button("Button", {0, 0, 0});
    EXPECT_TRUE(events.TapObject(button.gameObject()));
    button.GetComponent<ui::UIBoxCollider>()->SetEnabled(false);
    // The refusal is reported through the return value and the log, and no click is added. With
    // the touch area on, the same call succeeded.
    EXPECT_FALSE(events.TapObject(button.gameObject()));
    EXPECT_EQ(calls, (Calls{"click:Button"}));
    EXPECT_TRUE(rt.Logs().Contains("'Button' cannot be tapped now"));
}

// While an overlay holds the touches, a tap on a widget, on nothing or straight on an object
// reaches the holder alone; the hold ends with its token or its holder, and of two the later
// rules until it ends.
TEST_F(TouchRouting, HeldTouchesReachTheHolderAloneUntilTheHoldEnds) {
    Button("Under", {0, 0, 0}, 1);
    GameObject& map = GameObject::Create("Map");
    map.AddComponent<TouchLog>(calls);
    events.SetFallThrough(&map);
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<TouchLog>(calls);
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<TouchLog>(calls);

    Subscription hold = events.HoldTouches(box);
    EXPECT_EQ(events.touchHolder(), &box);
    events.Tap(Screen(0, 0));
    events.Tap(Screen(400, 300));
    // Returns true although the tap goes to the box and not to Under.
    EXPECT_TRUE(events.TapObject(*GameObject::Find("Under")));
    // One tap as the holder sees it. The three taps above, on a widget, on nothing and straight at
    // an object, must each give this same sequence.
    const Calls toTheBox{"Press(true):Box", "Press(false):Box", "Click:Box"};
    EXPECT_EQ(calls, (Calls{toTheBox[0], toTheBox[1], toTheBox[2], toTheBox[0], toTheBox[1], toTheBox[2],
                            toTheBox[0], toTheBox[1], toTheBox[2]}));
    {
        // Taken while the first hold is still alive. When the scope ends this token, the box rules
        // again without a new call.
        const Subscription later = events.HoldTouches(second);
        calls.clear();
        events.Tap(Screen(0, 0));
        EXPECT_EQ(calls, (Calls{"Press(true):Second", "Press(false):Second", "Click:Second"}));
    }
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, toTheBox) << "the later hold ended with its token";

    // Ending the hold brings back the usual routing, to the widget under the point and to the map
    // where there is none.
    hold.Reset();
    calls.clear();
    events.Tap(Screen(0, 0));
    events.Tap(Screen(400, 300));
    EXPECT_EQ(calls, (Calls{"click:Under", "Press(true):Map", "Press(false):Map", "Click:Map"}));

    ui::UIButton& skip = Button("Skip", {0, 0, 0}, 9);
    {
        // The list names the objects let through. Skip lies above Under at the same point, so the
        // tap there clicks it, as does the one aimed at it. Under is not listed, so its tap goes
        // to the box: two clicks, then one sequence of the holder.
        const Subscription withSkip = events.HoldTouches(box, {Ref<GameObject>(&skip.gameObject())});
        calls.clear();
        events.Tap(Screen(0, 0));
        EXPECT_TRUE(events.TapObject(skip.gameObject()));
        EXPECT_TRUE(events.TapObject(*GameObject::Find("Under")));
        EXPECT_EQ(calls, (Calls{"click:Skip", "click:Skip", toTheBox[0], toTheBox[1], toTheBox[2]}))
            << "a control let through stays live over the overlay";
    }
    // Taken away because it would cover Under in the last tap below.
    skip.gameObject().SetActive(false);

    // The token stays alive to the end of the test, so it is the destruction of the holder that
    // ends this hold.
    const Subscription gone = events.HoldTouches(box);
    Object::Destroy(&box);
    EXPECT_EQ(events.touchHolder(), nullptr);
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Under"})) << "a holder that is gone holds nothing";
}

// What a hold lets through may be asked at each touch, up the aimed object's tree, and may let a
// touch on nothing go on to the world; the controls kept live answer under every hold. Reaches
// says where a tap aimed at an object goes, as the screen lists it.
TEST_F(TouchRouting, AHoldLetsThroughWhatItsTestPassesTheWorldWhenAskedAndTheControlsKeptLive) {
    // The bindings name the references inside the struct, so const here does not stop the test
    // from changing the objects.
    const auto [step, other, tool, box] = ThreeControls("Step", "Box");
    // The test below captures this by reference, so changing it later alters the routing without a
    // new hold.
    bool stepLive = true;
    ui::UIEvents::LetThrough through;
    through.passes = [&](const GameObject& object) { return stepLive && object.name == "Step"; };
    through.worldLive = true;
    const Subscription hold = events.HoldTouches(box, std::move(through));
    EXPECT_TRUE(events.Reaches(step.gameObject()));
    EXPECT_FALSE(events.Reaches(other.gameObject()));
    EXPECT_TRUE(events.Reaches(tool.gameObject()));
    // Step passes the test, Tool is kept live, and the point with no widget goes on to the map
    // because worldLive is set. The box gets none of the three taps.
    events.Tap(Screen(0, 0));
    events.Tap(Screen(-200, 0));
    events.Tap(Screen(400, 300));
    EXPECT_EQ(calls, (Calls{"click:Step", "click:Tool", "Press(true):Map", "Press(false):Map", "Click:Map"}));
    calls.clear();
    stepLive = false;
    EXPECT_FALSE(events.Reaches(step.gameObject())) << "asked again at each touch";
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"Press(true):Box", "Press(false):Box", "Click:Box"}));
    EXPECT_EQ(events.lastClick().object.Get(), &box) << "the click that reached the holder";
}

// A confinement rules over every hold, taken before it or after: a dialog that holds the touches
// for itself lets through its own controls, and of those only what the confinement lets through;
// a tap on nothing reaches the world only when both let it. A tap the confinement keeps goes to
// its holder, whichever hold sent it on; the controls kept live answer throughout.
TEST_F(TouchRouting, AConfinementKeepsTheTouchesToWhatItLetsThroughWhicheverHoldRules) {
    // The binding called step is the holder in this test, not the control let through as in the
    // test before.
    const auto [asked, other, tool, step] = ThreeControls("Asked", "Step");
    GameObject& dialog = GameObject::Create("Dialog");
    dialog.AddComponent<TouchLog>(calls);
    // Both buttons are children of the dialog, so a rule that names the dialog covers them too.
    ui::UIButton& ok = Button("Ok", {0, 200, 0}, 1, &dialog.transform());
    ui::UIButton& share = Button("Share", {200, 200, 0}, 1, &dialog.transform());

    ui::UIEvents::LetThrough through;
    // Compares addresses, so another object with the same name would not pass. The pointers are
    // captured by value and the buttons have to outlive the confinement.
    through.passes = [askedObject = &asked.gameObject(), okObject = &ok.gameObject()](const GameObject& object) {
        return &object == askedObject || &object == okObject;
    };
    Subscription confine = events.ConfineTouches(step, std::move(through));
    EXPECT_EQ(events.touchHolder(), &step) << "the holder when no hold rules";
    EXPECT_TRUE(events.Reaches(asked.gameObject()));
    EXPECT_FALSE(events.Reaches(other.gameObject()));
    EXPECT_TRUE(events.Reaches(tool.gameObject()));
    // Asked passes the test and Tool is kept live, so both click. Other and the point with no
    // widget go to Step, as this confinement did not set worldLive; that makes two clicks and two
    // sequences of the holder.
    events.Tap(Screen(0, 0));
    events.Tap(Screen(200, 0));
    events.Tap(Screen(-200, 0));
    events.Tap(Screen(400, 300));
    const Calls toTheStep{"Press(true):Step", "Press(false):Step", "Click:Step"};
    EXPECT_EQ(calls, (Calls{"click:Asked", toTheStep[0], toTheStep[1], toTheStep[2], "click:Tool", toTheStep[0],
                            toTheStep[1], toTheStep[2]}))
        << "the other control and the world are kept";

    // A dialog opens and holds the touches for itself, the world included.
    ui::UIEvents::LetThrough inDialog;
    // Naming the dialog is enough, because the check goes up the tree from the aimed object. Ok
    // and Share therefore both pass this hold, and what separates them is the confinement.
    inDialog.controls = {Ref<GameObject>(&dialog)};
    inDialog.worldLive = true;
    const Subscription dialogHold = events.HoldTouches(dialog, std::move(inDialog));
    EXPECT_TRUE(events.Reaches(ok.gameObject()));
    EXPECT_FALSE(events.Reaches(share.gameObject())) << "the dialog's own control the confinement keeps";
    EXPECT_FALSE(events.Reaches(asked.gameObject())) << "the dialog keeps what lies under it";
    calls.clear();
    // Share passes the hold but not the confinement, so its tap goes to Step, the holder of the
    // confinement, and not to the dialog. Ok passes both. For the tap on nothing the dialog would
    // let the world answer, but the confinement does not, so Step gets that one too.
    EXPECT_TRUE(events.TapObject(share.gameObject()));
    EXPECT_TRUE(events.TapObject(ok.gameObject()));
    events.Tap(Screen(400, 300));
    EXPECT_EQ(calls, (Calls{toTheStep[0], toTheStep[1], toTheStep[2], "click:Ok", toTheStep[0], toTheStep[1], toTheStep[2]}));

    // The dialog's hold is still in force, so Share now clicks on the strength of that hold alone.
    confine.Reset();
    calls.clear();
    EXPECT_TRUE(events.TapObject(share.gameObject()));
    EXPECT_EQ(calls, (Calls{"click:Share"})) << "the confinement ended with its token";
}

// A shut panel (a window that has closed, on its way out) answers nothing while it is still drawn:
// a tap on its button stops there, reaching neither the button, the one under it nor the world; a
// drag is dropped on none of it; a tap straight on it is refused and Reaches says no. A tool kept live
// inside it still answers, and the panel answers again once the shut ends.
TEST_F(TouchRouting, AShutPanelAnswersNothingAndPassesNoTouchToWhatLiesUnder) {
    const auto [under, other, tool, world] = ThreeControls("Under", "World");
    // Replaces the map that ThreeControls set. World takes the holder's place in that helper, but
    // no hold is taken in this test, so it acts as the plain receiver behind the widgets.
    events.SetFallThrough(&world);
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    // Lies over Under at the same point with a higher depth, so a tap that passed through the shut
    // panel would show up as click:Under.
    ui::UIButton& buy = Button("Buy", {0, 0, 0}, 5, &panel.transform());
    GameObject& zone = GameObject::Create("Zone", &panel.transform());
    zone.transform().SetLocalPosition({200, 0, 0});
    // A sprite with a touch area and a log could take a drop, and it sorts above Other at the same
    // place. A missing Drop entry thus shows that the shut kept it out.
    zone.AddComponent<ui::UISprite>().depth = 5;
    zone.AddComponent<ui::UIBoxCollider>();
    zone.AddComponent<TouchLog>(calls);
    // Moves Tool into the panel that is about to be shut, to show that being kept live outranks
    // the shut.
    tool.transform().SetParent(&panel.transform());
    // The test matches the panel object alone; its children are shut with it, as the check goes up
    // the tree from the object aimed at.
    Subscription shut = events.Shut([&panel](const GameObject& object) { return &object == &panel; });

    EXPECT_FALSE(events.Reaches(buy.gameObject()));
    EXPECT_FALSE(events.Reaches(zone));
    EXPECT_TRUE(events.Reaches(tool.gameObject())) << "kept live everywhere";
    EXPECT_TRUE(events.Reaches(under.gameObject()));
    events.Tap(Screen(0, 0));
    EXPECT_FALSE(events.TapObject(buy.gameObject()));
    // Starts where there is no widget, so World is pressed and owns the drag, and ends over Zone,
    // where no Drop may follow. With no count given the drag takes four moves, hence four Drag
    // entries.
    events.Drag(Screen(300, 300), Screen(200, 0));
    events.Tap(Screen(-200, 0));
    EXPECT_EQ(calls, (Calls{"Press(true):World", "DragStart:World", "Drag:World", "Drag:World", "Drag:World",
                            "Drag:World", "DragEnd:World", "Press(false):World", "click:Tool"}))
        << "the button, the one under it and the drop zone get nothing; the world only its own drag";

    // The panel has not moved or been hidden, so Buy is the topmost widget at the centre again.
    shut.Reset();
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Buy"}));
}

TEST_F(TouchRouting, ScaledParentsScaleTheTouchArea) {
    GameObject& big = GameObject::Create("Big", &root.transform());
    big.transform().SetLocalScale({2, 2, 1});
    // The parent's scale of 2 doubles both the offset, from 50 to 100, and the half width, from 50
    // to 100, so the area covers x from 0 to 200. The tap at 190 would miss if either one were
    // left unscaled.
    Button("Button", {50, 0, 0}, 0, &big.transform());
    events.Tap(Screen(190, 0));
    EXPECT_EQ(calls, (Calls{"click:Button"})) << "centre at 100, half width 100";
}

}
}
