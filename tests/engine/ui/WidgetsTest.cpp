/*
 * Builds small object trees under the UI root of UIWorld and checks what the widgets do to layout,
 * visibility, text and events. Gestures are given in screen pixels through events or by name
 * through UIScreen, and Screen turns a UI point into such a pixel, with the middle of the screen
 * at UI (0, 0). Fixtures add what a group of tests shares: a followed horse, a shelf with items
 * and boxes, an input field that logs its submits into calls. Grids and drags show their result at
 * once, while the follow widget and injected keys need Frames before the check.
 */
#include "tests/engine/ui/UITestWorld.h"

#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/UIDragDropContainer.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITools.h"
#include "engine/ui/UIWorldCover.h"

namespace engine::uitest {
namespace {

using Calls = std::vector<std::string>;

class Widgets : public ::testing::Test, public UIWorld {};

// No frame is stepped between the rebuild and the checks, so the new rows must be laid out
// correctly while the old ones are still waiting to go.
TEST_F(Widgets, GridRepositionSeesOnlyTheNewRowsAfterDetachAndDestroyInOneFrame) {
    GameObject& gridObject = GameObject::Create("Grid", &root.transform());
    auto& grid = gridObject.AddComponent<ui::UIGrid>();
    grid.cellWidth = 50;
    std::vector<GameObject*> old;
    for (int i = 0; i < 3; ++i) old.push_back(&GameObject::Create("Old", &gridObject.transform()));
    grid.Reposition();
    // A rebuild: the old rows go, detached first, and new rows come in the same frame.
    gridObject.transform().DetachChildren();
    // The detach has already emptied the grid's child list, which is why childCount is 2 below
    // without a frame passing.
    for (GameObject* o : old) Object::Destroy(o);
    GameObject& a = GameObject::Create("A", &gridObject.transform());
    GameObject& b = GameObject::Create("B", &gridObject.transform());
    grid.Reposition();
    EXPECT_EQ(gridObject.transform().childCount(), 2);
    EXPECT_EQ(a.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(b.transform().localPosition(), Vector3(50, 0, 0));
}

TEST_F(Widgets, GridPassesOverDestroyedAndInactiveChildrenStillListed) {
    GameObject& gridObject = GameObject::Create("Grid", &root.transform());
    auto& grid = gridObject.AddComponent<ui::UIGrid>();
    grid.cellWidth = 10;
    grid.cellHeight = 20;
    grid.maxPerLine = 2;
    GameObject& gone = GameObject::Create("Gone", &gridObject.transform());
    GameObject& off = GameObject::Create("Off", &gridObject.transform());
    std::vector<GameObject*> kept;
    for (int i = 0; i < 3; ++i) kept.push_back(&GameObject::Create("Kept", &gridObject.transform()));
    // Both skipped children come before the kept ones, so a cell wrongly given to either would
    // push every kept row along. No frame passes before the layout.
    Object::Destroy(gone);
    off.SetActive(false);
    grid.Reposition();
    EXPECT_EQ(kept[0]->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(kept[1]->transform().localPosition(), Vector3(10, 0, 0));
    // With two cells to a line the third kept row opens the second line, and lines go downwards:
    // one cellHeight of 20 gives y -20.
    EXPECT_EQ(kept[2]->transform().localPosition(), Vector3(0, -20, 0));
}

TEST_F(Widgets, LabelWrapsToItsOverflowWidthAndCountsLines) {
    GameObject& o = GameObject::Create("Chat", &root.transform());
    auto& label = o.AddComponent<ui::UILabel>();
    label.SetFontSize(10);
    label.SetOverflowWidth(50);
    label.SetText("[FF0000]Ann: hello there[-]\r\nBob: hi");
    // The wrap turns the space after hello into a break, and the colour tag takes up no width. The
    // text's own carriage return and newline stay as they are and count as one break, which makes
    // three lines in all.
    EXPECT_EQ(label.processedText(), "[FF0000]Ann: hello\nthere[-]\r\nBob: hi");
    EXPECT_EQ(label.lineCount(), 3);
    EXPECT_EQ(label.visibleText(), "Ann: hello\nthere\r\nBob: hi");
    label.SetSupportEncoding(false);
    EXPECT_EQ(label.visibleText().substr(0, 8), "[FF0000]") << "typed text shows the brackets";
    // With encoding off the tags are plain characters that take up width, so the same text wraps
    // onto more lines.
    EXPECT_GT(label.lineCount(), 3);
}

TEST_F(Widgets, PanelAlphaMultipliesDownToItsWidgets) {
    GameObject& outer = GameObject::Create("Outer", &root.transform());
    outer.AddComponent<ui::UIPanel>().alpha = 0.5f;
    GameObject& inner = GameObject::Create("Inner", &outer.transform());
    auto& innerPanel = inner.AddComponent<ui::UIPanel>();
    innerPanel.alpha = 0.5f;
    auto& sprite = GameObject::Create("Sprite", &inner.transform()).AddComponent<ui::UISprite>();
    sprite.SetAlpha(0.8f);
    // The sprite's own 0.8 times 0.5 times 0.5 of the two panels gives 0.2.
    EXPECT_FLOAT_EQ(sprite.finalAlpha(), 0.2f);
    // One factor of 0 makes the whole product 0, and the sprite then counts as not visible. The
    // change is seen without a frame.
    innerPanel.alpha = 0.0f;
    EXPECT_FALSE(sprite.isVisible());
}

TEST_F(Widgets, ProgressBarClampsUnlessToldNotTo) {
    auto& bar = GameObject::Create("Bar", &root.transform()).AddComponent<ui::UIProgressBar>();
    int changes = 0;
    bar.onChange.Add([&] { ++changes; });
    bar.SetValue(1.5f);
    EXPECT_EQ(bar.value(), 1.0f);
    bar.SetValueUnclamped(1.5f);
    EXPECT_EQ(bar.value(), 1.5f);
    bar.SetValueUnclamped(1.5f);
    // The first call changes the value to 1 and the second to 1.5; setting 1.5 again is no change
    // and reports nothing.
    EXPECT_EQ(changes, 2);
}

TEST_F(Widgets, AddChildTakesTheParentsLayerAndAUnitPlacement) {
    // The template sets a position, scale and rotation of its own, so the checks below show that
    // AddChild overwrites them rather than finding defaults.
    rt.GetTemplates().Register("Row", [](GameObject& o) {
        o.transform().SetLocalPosition({5, 6, 7});
        o.transform().SetLocalScale({3, 3, 3});
        o.transform().SetLocalEulerAngles({0, 0, 45});
    });
    GameObject& parent = GameObject::Create("Parent", &root.transform());
    parent.SetLayer(5);
    // The parent's scale tells local from world placement: the row must have a local scale of one,
    // not a world scale of one.
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject* row = ui::UITools::AddChild(parent, "Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "Row(Clone)");
    EXPECT_EQ(row->transform().parent(), &parent.transform());
    EXPECT_EQ(row->layer(), 5);
    EXPECT_EQ(row->transform().localPosition(), Vector3::zero);
    EXPECT_EQ(row->transform().localScale(), Vector3::one);
    EXPECT_EQ(row->transform().localRotation(), Quaternion::identity);
    EXPECT_EQ(ui::UITools::AddChild(parent, "Missing"), nullptr);
}

// A game camera that looks down +z from the origin: one world unit is 10 pixels.
Vector3 GameCamera(Vector3 world) { return {640 + world.x * 10, 360 + world.y * 10, world.z}; }

// A name tag kept over a horse at (10, 0, 5), 100 px right of the screen's middle.
class FollowWidgets : public Widgets {
protected:
    // Runs after the members below are made. The target and both cameras are in place before a
    // test steps its first frame, which is when the widget works out its position.
    FollowWidgets() {
        horse.transform().SetPosition({10, 0, 5});
        follow.target = &horse.transform();
        follow.gameCamera = GameCamera;
        follow.uiCamera = &camera;
    }
    // The horse has no parent because it stands in the world, not in the UI tree. The order of
    // these members matters: follow is added to tagObject, so tagObject must be declared before
    // it.
    GameObject& horse = GameObject::Create("Horse");
    GameObject& tagObject = GameObject::Create("NameTag", &root.transform());
    ui::UIFollowTarget& follow = tagObject.AddComponent<ui::UIFollowTarget>();
};

TEST_F(FollowWidgets, FollowTargetStaysOverItsTargetAndHidesOffScreen) {
    follow.verticalOffset = 2;
    GameObject& text = GameObject::Create("Text", &tagObject.transform());
    Frames(1);
    EXPECT_TRUE(follow.isVisible());
    EXPECT_TRUE(text.activeSelf());
    // The offset is in world units. The game camera puts x 10 at pixel 740 and y 0 plus 2 at pixel
    // 380; less the screen's middle of (640, 360) that is UI (100, 20).
    EXPECT_EQ(Vector2(tagObject.transform().position()), Vector2(100, 20));
    horse.transform().SetPosition({100, 0, 5});  // 1640 px: off the right edge
    Frames(1);
    EXPECT_FALSE(follow.isVisible());
    EXPECT_FALSE(text.activeSelf());
    // Its x and y fall in the middle of the screen, so the negative depth from GameCamera is all
    // that tells the widget to hide.
    horse.transform().SetPosition({0, 0, -5});  // behind the camera
    Frames(1);
    EXPECT_FALSE(text.activeSelf());
    // Pixel 540 is on screen again, so hiding is not final: the child is switched back on.
    horse.transform().SetPosition({-10, 0, 5});
    Frames(1);
    EXPECT_TRUE(text.activeSelf());
    Object::Destroy(horse);
    Frames(1);
    EXPECT_FALSE(text.activeSelf()) << "a target that is gone hides the widget";
}

// A window marked as covering the world hides what stands over the world while one of its
// items is up: not listed, not tapped; once its items are down, the widget is back in place.
TEST_F(FollowWidgets, FollowTargetHidesWhatItHoldsWhileAWindowCoversTheWorld) {
    Button("Buy", Vector3::zero, 0, &tagObject.transform());
    GameObject& window = GameObject::Create("Window", &root.transform());
    window.AddComponent<ui::UIWorldCover>();
    GameObject& item = GameObject::Create("Item", &window.transform());
    // The item starts down, so that the first tap checks that a window alone, with no item up,
    // covers nothing.
    item.SetActive(false);
    const auto tapped = [] { return ui::UIScreen::TapButton("Buy"); };
    Frames(1);
    EXPECT_TRUE(tapped()) << "no item up: the window covers nothing";
    item.SetActive(true);
    // The horse moves as the cover goes up. Its new place is pixel 540, UI x -100, where the ray
    // and the later position check look for the tag.
    horse.transform().SetPosition({-10, 0, 5});
    Frames(1);
    EXPECT_FALSE(tapped());
    EXPECT_FALSE(follow.isVisible());
    // The window and its item have no collider here, so null means that the button itself can't be
    // hit, not that something in front took the ray.
    EXPECT_EQ(camera.Raycast(Screen(-100, 0)), nullptr) << "nothing to hit through the window";
    item.SetActive(false);
    Frames(1);
    EXPECT_EQ(Vector2(tagObject.transform().position()), Vector2(-100, 0)) << "it followed while hidden";
    EXPECT_TRUE(tapped());
    // The mark is switched off before the item goes up again, so the same item that hid the tag a
    // moment ago now leaves it alone.
    window.GetComponent<ui::UIWorldCover>()->SetEnabled(false);
    item.SetActive(true);
    Frames(1);
    EXPECT_TRUE(tapped()) << "a disabled mark covers nothing";
}

TEST_F(Widgets, WorldPositionToUIThroughBothCameras) {
    // The game camera gives pixel (440, 460); less the middle of the screen that is (-200, 100).
    // The depth of 30 is dropped and z comes out as 0.
    EXPECT_EQ(camera.WorldToUIPoint({-20, 10, 30}, GameCamera), Vector3(-200, 100, 0));
}

class DragDrop : public Widgets {
protected:
    // The shelf stands at the origin, so an item's local position is also the UI point a test
    // presses. A parent other than the root lets a test tell an item put back on the shelf from
    // one left elsewhere.
    GameObject& Item(const std::string& name, Vector3 at) {
        GameObject& o = GameObject::Create(name, &shelf.transform());
        o.transform().SetLocalPosition(at);
        o.AddComponent<ui::UISprite>().size = {40, 40};
        o.AddComponent<ui::UIBoxCollider>();
        o.AddComponent<ui::UIDragDropItem>();
        return o;
    }
    // The box spans 50 units each way from its centre, and its grid lays out what is dropped in,
    // so a first item ends at local zero wherever it was released.
    GameObject& Box(const std::string& name, Vector3 at) {
        GameObject& o = GameObject::Create(name, &root.transform());
        o.transform().SetLocalPosition(at);
        o.AddComponent<ui::UISprite>().size = {100, 100};
        o.AddComponent<ui::UIBoxCollider>();
        o.AddComponent<ui::UIDragDropContainer>();
        o.AddComponent<ui::UIGrid>().cellWidth = 40;
        return o;
    }
    GameObject& shelf = GameObject::Create("Shelf", &root.transform());
};

TEST_F(DragDrop, ItemReleasedOverAContainerMovesIntoIt) {
    GameObject& apple = Item("Apple", {-300, 0, 0});
    GameObject& basket = Box("Basket", {200, 0, 0});
    auto& item = *apple.GetComponent<ui::UIDragDropItem>();
    Calls seen;
    // The subscription is held in sub until the end of the test, through the drag it listens to.
    auto sub = item.released.Subscribe([&](GameObject& dragged, GameObject* surface, ui::UIDragDropContainer* box) {
        seen.push_back(dragged.name + " on " + (surface ? surface->name : "-") + (box ? " into container" : ""));
    });
    // Released 10 units off the basket's centre on both axes, so that the local position of zero
    // checked below can't come from the release point.
    events.Drag(Screen(-300, 0), Screen(210, 10));
    EXPECT_EQ(apple.transform().parent(), &basket.transform());
    EXPECT_EQ(apple.transform().localPosition(), Vector3::zero) << "the container's grid placed it";
    EXPECT_EQ(seen, (Calls{"Apple on Basket into container"}));
}

// A disabled container (a full slot) takes no drop and is no drop zone; the item goes back, and
// its release still names the surface, so that the game may say why.
TEST_F(DragDrop, ADisabledContainerTakesNothingAndIsNoDropZone) {
    GameObject& apple = Item("Apple", {-300, 0, 0});
    GameObject& basket = Box("Basket", {200, 0, 0});
    basket.GetComponent<ui::UIDragDropContainer>()->SetEnabled(false);
    auto& item = *apple.GetComponent<ui::UIDragDropItem>();
    Calls seen;
    auto sub = item.released.Subscribe([&](GameObject&, GameObject* surface, ui::UIDragDropContainer* box) {
        seen.push_back(std::string(surface ? surface->name : "-") + (box ? " into container" : ""));
    });
    // The basket is on screen but missing from the list, which holds the item alone.
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()), (Calls{"drag item Apple"}));
    events.Drag(Screen(-300, 0), Screen(200, 0));
    EXPECT_EQ(apple.transform().parent(), &shelf.transform());
    EXPECT_EQ(apple.transform().localPosition(), Vector3(-300, 0, 0));
    // The surface is named, but no container is handed over, so a listener can tell a refused drop
    // from one on empty space, where the surface is null.
    EXPECT_EQ(seen, (Calls{"Basket"}));
}

TEST_F(DragDrop, ItemReleasedOverNothingGoesBack) {
    GameObject& apple = Item("Apple", {-300, 0, 0});
    // Nothing is at (0, 300), so the item must get back both its old parent and its old place.
    events.Drag(Screen(-300, 0), Screen(0, 300));
    EXPECT_EQ(apple.transform().parent(), &shelf.transform());
    EXPECT_EQ(apple.transform().localPosition(), Vector3(-300, 0, 0));
}

TEST_F(DragDrop, CloningItemDropsACopyAndStays) {
    // The template has the same parts as an item made by the fixture. The object dropped is made
    // from it, while Apple stays on the shelf and keeps its name.
    rt.GetTemplates().Register("AppleCopy", [](GameObject& o) {
        o.AddComponent<ui::UISprite>().size = {40, 40};
        o.AddComponent<ui::UIBoxCollider>();
        o.AddComponent<ui::UIDragDropItem>();
    });
    GameObject& apple = Item("Apple", {-300, 0, 0});
    apple.GetComponent<ui::UIDragDropItem>()->cloneTemplate = "AppleCopy";
    GameObject& basket = Box("Basket", {200, 0, 0});
    events.Drag(Screen(-300, 0), Screen(200, 0));
    EXPECT_EQ(apple.transform().parent(), &shelf.transform());
    ASSERT_EQ(basket.transform().childCount(), 1);
    EXPECT_EQ(basket.transform().GetChild(0)->gameObject().name, "AppleCopy(Clone)");
    // A second drag from the same point works because the original never left it.
    events.Drag(Screen(-300, 0), Screen(0, 300));
    // The frame lets the destroy take effect before the tree is searched by name, so that the
    // search finds the copy in the basket.
    Frames(1);
    EXPECT_EQ(basket.transform().childCount(), 1) << "a copy dropped on nothing is destroyed";
    EXPECT_EQ(GameObject::Find("AppleCopy(Clone)")->transform().parent(), &basket.transform());
}

TEST_F(DragDrop, ItemWithDraggingOffStaysPut) {
    GameObject& apple = Item("Apple", {-300, 0, 0});
    Box("Basket", {200, 0, 0});
    apple.GetComponent<ui::UIDragDropItem>()->draggable = false;
    // The release is right over an enabled container, so the draggable flag alone keeps the item
    // on the shelf.
    events.Drag(Screen(-300, 0), Screen(200, 0));
    EXPECT_EQ(apple.transform().parent(), &shelf.transform());
}

TEST_F(DragDrop, FrontEndDragsByName) {
    GameObject& apple = Item("Apple", {-300, 0, 0});
    GameObject& basket = Box("Basket", {200, 0, 0});
    EXPECT_TRUE(ui::UIScreen::DragOnto("Apple", "Basket"));
    EXPECT_EQ(apple.transform().parent(), &basket.transform());
    // False here means that no item of that name was there to drag.
    EXPECT_FALSE(ui::UIScreen::DragOnto("Pear", "Basket"));
}

TEST_F(DragDrop, FrontEndAimsAtAHiddenDropZoneButNeverAtAHiddenItem) {
    GameObject& apple = Item("Apple", {-300, 0, 0});
    GameObject& basket = Box("Basket", {200, 0, 0});
    basket.SetActive(false);
    // The result tells that the drag was made, not that the drop was taken: it is true here
    // although the apple ends on the shelf again.
    EXPECT_TRUE(ui::UIScreen::DragOnto("Apple", "Basket")) << "a zone that a drag would show is aimed at";
    EXPECT_EQ(apple.transform().parent(), &shelf.transform()) << "still hidden, it takes nothing";
    basket.SetActive(true);
    apple.SetActive(false);
    EXPECT_FALSE(ui::UIScreen::DragOnto("Apple", "Basket"));
}

// An item whose drag shows a drop zone that stays hidden until then.
class ZoneShowingItem : public ui::UIDragDropItem {
public:
    Ref<GameObject> zone;
    // The screen list reads this to name a hidden zone, and does so while the item itself is on
    // screen.
    GameObject* dropZoneShownByDrag() const override { return zone.Get(); }
};

// The screen names what can be dragged and where it can be dropped, so that a player reads the
// names for a drag off it: a hidden zone only while an item whose drag shows it is on screen.
TEST_F(DragDrop, TheScreenNamesTheDragItemsAndTheirDropZones) {
    Item("Apple", {-300, 0, 0});
    // An item that can't be dragged stays in the list, marked as disabled, so its name can still
    // be read.
    Item("Pear", {-200, 0, 0}).GetComponent<ui::UIDragDropItem>()->draggable = false;
    GameObject& carrot = GameObject::Create("Carrot", &shelf.transform());
    carrot.AddComponent<ui::UISprite>().size = {40, 40};
    carrot.AddComponent<ui::UIBoxCollider>();
    GameObject& trough = Box("Trough", {0, 200, 0});
    trough.SetActive(false);
    // Carrot is built by hand because Item would add a plain drag component; this one takes its
    // place and points at the hidden trough.
    carrot.AddComponent<ZoneShowingItem>().zone = &trough;
    Box("Basket", {200, 0, 0});
    // Takes a new snapshot at each call, so a SetActive shows in the next list without a frame.
    const auto lines = [] { return ui::UIScreen::Lines(ui::UIScreen::Snapshot()); };
    EXPECT_EQ(lines(), (Calls{"drag item Apple", "drag item Pear (disabled)", "drag item Carrot",
                              "drop zone Trough (shows while an item is dragged)", "drop zone Basket"}));
    trough.SetActive(true);
    EXPECT_EQ(lines(), (Calls{"drag item Apple", "drag item Pear (disabled)", "drag item Carrot", "drop zone Trough",
                              "drop zone Basket"}))
        << "a shown zone is listed once";
    // With the carrot hidden too, no listed item shows the trough any more, so it leaves the list,
    // while the basket, which is visible by itself, stays.
    trough.SetActive(false);
    carrot.SetActive(false);
    EXPECT_EQ(lines(), (Calls{"drag item Apple", "drag item Pear (disabled)", "drop zone Basket"}));
}

TEST_F(Widgets, ScrollViewDragsAlongItsAxisAndResets) {
    GameObject& view = GameObject::Create("List", &root.transform());
    view.AddComponent<ui::UISprite>().size = {200, 200};
    view.AddComponent<ui::UIBoxCollider>();
    auto& panel = view.AddComponent<ui::UIPanel>();
    auto& scroll = view.AddComponent<ui::UIScrollView>();
    events.Drag(Screen(0, 0), Screen(30, 40));
    // The view moves along y here, so the 30 pixels of x in the drag are dropped and the 40 of y
    // are kept.
    EXPECT_EQ(scroll.position(), Vector3(0, 40, 0));
    // The clip offset is the position negated, which keeps the clipped area in place on the screen
    // while the content moves.
    EXPECT_EQ(panel.clipOffset, Vector2(0, -40));
    scroll.ResetPosition();
    EXPECT_EQ(scroll.position(), Vector3::zero);
    EXPECT_EQ(panel.clipOffset, Vector2::zero);
}

class InputFieldTest : public Widgets {
protected:
    ui::UIInputField& Field() {
        GameObject& o = GameObject::Create("ChatInput", &root.transform());
        o.AddComponent<ui::UISprite>().size = {300, 40};
        o.AddComponent<ui::UIBoxCollider>();
        auto& input = o.AddComponent<ui::UIInputField>();
        input.placeholder = "Say something";
        // The child label is where the field shows its value or, while that is empty, its
        // placeholder; input.label() gives it to the tests.
        GameObject::Create("Text", &o.transform()).AddComponent<ui::UILabel>();
        // The entry holds the value at the moment of the submit, so a test can check what was sent
        // and how often.
        input.onSubmit.Add([this, &input] { calls.push_back("submit:" + input.value()); });
        return input;
    }
};

TEST_F(InputFieldTest, TypingGoesToTheSelectedFieldUpToItsLimitAndEnterSubmits) {
    auto& input = Field();
    input.characterLimit = 5;
    Frames(1);
    EXPECT_EQ(input.label()->text(), "Say something");
    EXPECT_FALSE(ui::UIScreen::TypeText("lost"));
    events.Tap(Screen(0, 0));
    EXPECT_TRUE(input.isSelected());
    EXPECT_TRUE(ui::UIScreen::TypeText("[FF0000]hello"));
    // The limit of 5 counts the brackets as typed characters: the first five of the string are
    // kept and the rest is dropped.
    EXPECT_EQ(input.value(), "[FF00");
    // With encoding off, a colour tag that a player types shows as text instead of colouring the
    // label.
    EXPECT_FALSE(input.label()->supportEncoding());
    EXPECT_TRUE(ui::UIScreen::TypeText("\n"));
    EXPECT_EQ(calls, (Calls{"submit:[FF00"}));
    EXPECT_FALSE(input.isSelected());
}

// The return key submits the selected field as Enter typed into it, and only that field.
TEST_F(InputFieldTest, TheReturnKeySubmitsTheSelectedFieldOnly) {
    auto& input = Field();
    Frames(1);
    auto& keys = rt.Single<input::Input>();
    // The key goes down and up before a frame is stepped; the two frames after it give the field
    // time to react to both.
    keys.InjectKeyDown("return");
    keys.InjectKeyUp("return");
    Frames(2);
    EXPECT_TRUE(calls.empty()) << "no field is selected";
    events.Tap(Screen(0, 0));
    ASSERT_TRUE(ui::UIScreen::TypeText("hi"));
    // The key event adds no blank to the text either: the value submitted below is still hi.
    keys.InjectKeyDown("space");
    keys.InjectKeyUp("space");
    Frames(2);
    EXPECT_TRUE(calls.empty()) << "another key submits nothing";
    keys.InjectKeyDown("return");
    keys.InjectKeyUp("return");
    Frames(2);
    EXPECT_EQ(calls, (Calls{"submit:hi"}));
    EXPECT_FALSE(input.isSelected());
    events.Tap(Screen(0, 0));
    // The tap has just selected the field again, so this return would submit a second time if
    // being hidden did not stop it.
    input.gameObject().SetActive(false);
    keys.InjectKeyDown("return");
    Frames(1);
    EXPECT_EQ(calls.size(), 1u) << "a hidden field submits nothing";
}

// The caret stands after the last character: backspace (the key, as the front end presses it)
// deletes the character before it, a whole code point, and does nothing in an empty field.
TEST_F(InputFieldTest, BackspaceDeletesTheCharacterBeforeTheCaret) {
    auto& input = Field();
    Frames(1);
    auto& keys = rt.Single<input::Input>();
    const auto backspace = [&] {
        keys.InjectKeyDown("backspace");
        keys.InjectKeyUp("backspace");
        Frames(2);
    };
    events.Tap(Screen(0, 0));
    // The last letter takes two bytes in UTF-8. Taking off a single byte would leave a broken
    // character behind instead of Zo.
    ASSERT_TRUE(ui::UIScreen::TypeText("Zoé"));
    backspace();
    EXPECT_EQ(input.value(), "Zo");
    ASSERT_TRUE(ui::UIScreen::TypeText("e"));
    EXPECT_EQ(input.value(), "Zoe");
    // One more press than the three letters of Zoe, so the last one meets an empty field, which
    // must stay selected and show its placeholder again.
    for (int i = 0; i < 4; ++i) backspace();
    EXPECT_EQ(input.value(), "");
    EXPECT_EQ(input.label()->text(), "Say something");
    EXPECT_TRUE(input.isSelected());
}

// A rename: the field starts with the old name, selected when tapped, so what is typed replaces
// it rather than growing it ("Name MeStarlight"); backspace on the selection clears it.
TEST_F(InputFieldTest, AFieldThatSelectsItsTextOnSelectIsReplacedByWhatIsTyped) {
    auto& input = Field();
    // Set before the tap, because the text is selected at the moment the field is.
    input.selectTextOnSelect = true;
    input.SetValue("Name Me");
    Frames(1);
    events.Tap(Screen(0, 0));
    EXPECT_TRUE(input.textSelected());
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()).back(), "input ChatInput: Name Me [typing, all selected]");
    ASSERT_TRUE(ui::UIScreen::TypeText("Star"));
    // The first piece replaces the selected name and ends the selection, so the second piece is
    // added after it.
    ASSERT_TRUE(ui::UIScreen::TypeText("light"));
    EXPECT_EQ(input.value(), "Starlight");
    EXPECT_FALSE(input.textSelected());
    // A tap on an empty spot deselects the field; the tap after it is then a new selection and
    // selects the whole text again.
    events.Tap(Screen(0, 300));
    events.Tap(Screen(0, 0));
    EXPECT_TRUE(input.textSelected()) << "selected again on the next tap";
    input.DeleteBackward();
    EXPECT_EQ(input.value(), "");
}

TEST_F(InputFieldTest, SubmitOnDeselectSubmitsOnceWhenTheTapGoesElsewhere) {
    auto& input = Field();
    input.submitOnDeselect = true;
    std::vector<bool> selection;
    auto sub = input.selectionChanged.Subscribe([&](bool s) { selection.push_back(s); });
    events.Tap(Screen(0, 0));
    // Types straight into the field, past the check for a selected field that TypeText makes.
    input.Type("hi");
    events.Tap(Screen(0, 300));
    EXPECT_EQ(calls, (Calls{"submit:hi"}));
    // One change for each tap: the submit on the way out causes no further change of selection.
    EXPECT_EQ(selection, (std::vector<bool>{true, false}));
}

// Return on such a field submits and deselects it: one submit, not one for each.
TEST_F(InputFieldTest, SubmitOnDeselectSubmitsOnceOnReturn) {
    auto& input = Field();
    input.submitOnDeselect = true;
    Frames(1);
    events.Tap(Screen(0, 0));
    // The letters go into the value before the break submits it. That submit also deselects the
    // field, which must not count as a second reason to submit.
    ASSERT_TRUE(ui::UIScreen::TypeText("hi\n"));
    EXPECT_EQ(calls, (Calls{"submit:hi"}));
    EXPECT_FALSE(input.isSelected());
    events.Tap(Screen(0, 300));
    EXPECT_EQ(calls.size(), 1u) << "nothing left to submit once it is deselected";
}

}
}
