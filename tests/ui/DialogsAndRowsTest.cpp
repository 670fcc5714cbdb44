/*
 * Checks the dialogs, reward rows, tabs, flying icons and input fields of the UI on a loaded
 * scene. Tests act through the framework's calls or by tapping widgets, then run the game long
 * enough for tweens to finish before looking at what is active. Objects expected to disappear are
 * held through Ref, which turns false once its object is destroyed, where a plain pointer would
 * dangle. Sounds are counted in the audio log, cleared just before the action under test.
 */
#include "tests/ui/UISceneFixture.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/audio/AudioLog.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/DestroyUIObject.h"
#include "ui/DialogPanel.h"
#include "ui/SubmitInputOnDeselect.h"
#include "ui/TabUI.h"

#include <string>
#include <vector>

namespace uitest {
namespace {

using engine::Ref;
using QuillmoorGames::Stallwend::DestroyUIObject;
using QuillmoorGames::Stallwend::DialogPanel;
using QuillmoorGames::Stallwend::TabUI;

// Finds the label even on a hidden object, since the search includes inactive children. There is
// no null check, so the object must have a label below it.
std::string LabelOf(engine::GameObject& o) { return o.GetComponentInChildren<engine::ui::UILabel>(true)->text(); }

class DialogTest : public UIScene {
protected:
    void SetUp() override { Load(); }
    // The empty optional stands for the header's parameter and the last argument is the body's,
    // which is how "Misty" gets into the body text.
    DialogPanel* Spawn(const char* templateName) {
        return Framework().SpawnDialog(templateName, "Dialog_Header", "Dialog_Body", "horse_pic", "Button_Yes",
                                       "Button_No", std::nullopt, engine::l10n::Parameter{"NAME", "Misty"});
    }
};

TEST_F(DialogTest, SpawnFillsTextsPictureAndButtonsUnderTheUIRoot) {
    DialogPanel* dialog = Spawn(UIFramework::DIALOG_TEMPLATES[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->transform().parent(), &UIRoot().transform());
    EXPECT_EQ(dialog->header->UiLabel()->text(), "Hello");
    EXPECT_EQ(dialog->body->UiLabel()->text(), "Body of Misty");
    EXPECT_EQ(dialog->image->spriteName, "horse_pic");
    EXPECT_EQ(LabelOf(dialog->button1->gameObject()), "Yes");
    EXPECT_EQ(LabelOf(dialog->button2->gameObject()), "No");
    EXPECT_EQ(dialog->UIFrameworkRef(), &Framework());
    // Asking for the same template again must make a new dialog instead of handing back the open
    // one.
    DialogPanel* second = Spawn(UIFramework::DIALOG_TEMPLATES[0]);
    EXPECT_NE(second, dialog);
}

TEST_F(DialogTest, HeaderWithParameterAndMissingTermKeepsItsText) {
    // Neither text is a known term. The header comes with a parameter and the body without one,
    // which takes them through the two different forms.
    DialogPanel* dialog = Framework().SpawnDialog(UIFramework::DIALOG_TEMPLATES[0], "No_Such_Term", "Raw body",
                                                  "", "Button_Yes", "Button_No", engine::l10n::Parameter{"A", "1"});
    EXPECT_EQ(dialog->header->UiLabel()->text(), "") << "the parameter form shows nothing new";
    EXPECT_EQ(dialog->body->UiLabel()->text(), "Raw body") << "the plain form shows the text itself";
}

TEST_F(DialogTest, TemplateWithoutSecondButtonIgnoresItsOperations) {
    DialogPanel* dialog = Spawn(UIFramework::DIALOG_TEMPLATES[1]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->button2);
    // Both calls have no button to work on and must pass quietly.
    dialog->AddCallbackToButton2([] {});
    dialog->SetButton2Text("Button_No");
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_FALSE(game.runtime().Logs().Contains("rror"));
}

TEST_F(DialogTest, CloseButtonRunsTheCreatorsCallbacksFirstThenHidesAndDestroysTheDialog) {
    DialogPanel* dialog = Spawn(UIFramework::DIALOG_TEMPLATES[0]);
    Ref<DialogPanel> ref(dialog);
    std::vector<std::string> calls;
    // Records whether the close button was still active when the callback ran: "creator" means it
    // ran before the hiding began, "late" that it came after.
    dialog->AddCallbackToCloseButton([&] { calls.push_back(ref->closeButton->gameObject().activeSelf() ? "creator" : "late"); });
    ASSERT_TRUE(dialog->Open());
    // Lets the opening tweens finish before the tap.
    game.RunFor(1.0);
    engine::audio::AudioLog::Current().Clear();
    ASSERT_TRUE(game.Tap(dialog->closeButton->gameObject()));
    EXPECT_EQ(calls, std::vector<std::string>{"creator"});
    EXPECT_EQ(engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "backButton"), 1);
    // Six items with scale tweens: 0.3 s of stagger, then 0.25 + 0.3 s, then 0.1 s.
    game.RunFor(0.9);
    // The steps above put the hiding at 0.3 + 0.55 = 0.85 s and the destruction at 0.95 s. At 0.9
    // s the dialog is therefore hidden but alive, and at 1.0 s it is gone.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->header->gameObject().activeSelf());
    game.RunFor(0.1);
    EXPECT_FALSE(ref) << "destroyed 0.1 s after its items were deactivated";
}

// Whatever waits for a dialog's end hears it once, by its close button as by an answer that
// closes it; a close of a closed dialog does nothing more.
TEST_F(DialogTest, EveryWayOutRaisesClosedOnce) {
    const struct {
        const char* way;
        bool byAnswer;
    } ways[] = {{"close button", false}, {"answer", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        DialogPanel* dialog = Spawn(UIFramework::DIALOG_TEMPLATES[0]);
        Ref<DialogPanel> ref(dialog);
        // The answer has no closing of its own here; the dialog closes because the callback asks
        // for it, which is the second way out.
        dialog->AddCallbackToButton1([ref] {
            if (ref) ref->Close();
        });
        int closed = 0;
        auto heard = dialog->Closed.Subscribe([&] { ++closed; });
        ASSERT_TRUE(dialog->Open());
        game.RunFor(1.0);
        engine::audio::AudioLog::Current().Clear();
        ASSERT_TRUE(game.Tap((way.byAnswer ? dialog->button1 : dialog->closeButton)->gameObject()));
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(dialog->closed());
        // Closing again must neither raise the event nor play the sound a second time, so both
        // counts stay at 1.
        dialog->Close();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "backButton"), 1);
        game.RunFor(1.5);
        EXPECT_FALSE(ref) << "gone once hidden";
    }
}

// A dialog button given no label stays hidden through the dialog's show, on either template
// with two answers; a labelled one shows, and the close button carries its own label.
TEST_F(DialogTest, AButtonGivenNoLabelStaysHidden) {
    struct Case {
        const char* button1;
        const char* button2;
        bool shows1, shows2;
    } cases[] = {{"Button_Yes", "", true, false}, {"", "Button_No", false, true}, {"Button_Yes", "Button_No", true, true}};
    // The template at index 1 is left out because it has no second button to check.
    for (const char* dialogTemplate : {UIFramework::DIALOG_TEMPLATES[0], UIFramework::DIALOG_TEMPLATES[2]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dialogTemplate) + " [" + c.button1 + "|" + c.button2 + "]");
            DialogPanel* dialog =
                Framework().SpawnDialog(dialogTemplate, "Dialog_Header", "Dialog_Body", "", c.button1, c.button2);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->Open());
            // The wait matters: the opening tweens activate items, and a button without a label
            // must not be brought up along with them.
            game.RunFor(1.5);
            EXPECT_EQ(dialog->button1->gameObject().activeInHierarchy(), c.shows1);
            EXPECT_EQ(dialog->button2->gameObject().activeInHierarchy(), c.shows2);
            ASSERT_TRUE(dialog->closeButton->gameObject().activeInHierarchy());
            EXPECT_EQ(LabelOf(dialog->closeButton->gameObject()), "Close");
            // Closed and given time to go, so the next case does not start with this dialog still
            // on screen.
            dialog->Close();
            game.RunFor(1.5);
        }
    }
}

TEST_F(DialogTest, DialogWithPanelSitsAtDepthFiveInFront) {
    DialogPanel* dialog = Framework().SpawnDialogWithPanel(UIFramework::DIALOG_TEMPLATES[0], "Dialog_Header", "x",
                                                           "", "Button_Yes", "Button_No");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetComponent<engine::ui::UIPanel>(), nullptr);
    EXPECT_EQ(dialog->GetComponent<engine::ui::UIPanel>()->depth, 5);
    // The z is 5 less than the root's, the same number as the panel's depth.
    EXPECT_FLOAT_EQ(dialog->transform().position().z, UIRoot().transform().position().z - 5);
}

class RewardRowsTest : public UIScene {
protected:
    void SetUp() override { Load(); }
    // The rows sit under the reward object's first child, so that child's count is the number of
    // rows.
    engine::Transform& Grid() { return *Framework().reward->transform().GetChild(0); }
};

// The amounts 100, 0, 50, -3 and 7 give three rows, as zero and negative ones are skipped. The
// rows keep the order of the arguments, so energy comes last.
TEST_F(RewardRowsTest, OneRowPerPositiveAmountInKindOrder) {
    Framework().SetReward(*Framework().reward, 100, 0, 50, -3, 7);
    ASSERT_EQ(Grid().childCount(), 3);
    EXPECT_EQ(Grid().GetChild(0)->gameObject().name, "RewardRow_Horseshoes(Clone)");
    EXPECT_EQ(LabelOf(Grid().GetChild(0)->gameObject()), "100");
    EXPECT_EQ(Grid().GetChild(1)->gameObject().name, "RewardRow_GlobalXP(Clone)");
    EXPECT_EQ(Grid().GetChild(2)->gameObject().name, "RewardRow_Energy(Clone)");
    EXPECT_EQ(LabelOf(Grid().GetChild(2)->gameObject()), "7");
}

TEST_F(RewardRowsTest, RebuildReplacesTheRowsInTheSameFrame) {
    Framework().SetReward(*Framework().reward, 100, 0, 50, 0, 7);
    // No frame runs between the two calls. Old rows that stayed in the grid until the end of the
    // frame would make the count 4 instead of 1.
    Framework().SetReward(*Framework().reward, 0, 5, 0, 0, 0);
    ASSERT_EQ(Grid().childCount(), 1);
    EXPECT_EQ(Grid().GetChild(0)->gameObject().name, "RewardRow_Gems(Clone)");
    EXPECT_EQ(LabelOf(Grid().GetChild(0)->gameObject()), "5");
    // With nothing to show, the old row still has to go.
    Framework().SetReward(*Framework().reward, 0, 0, 0, 0, 0);
    EXPECT_EQ(Grid().childCount(), 0);
}

// Builds a tab holder with three pages and a row of three switch buttons. The fixture keeps its
// own references to the row and pages so that tests can check them directly.
class TabTest : public UIScene {
protected:
    Ref<TabUI> tabs;
    Ref<GameObject> row;
    std::vector<Ref<GameObject>> pages;

    void SetUp() override {
        // Set before Load, which builds the scene, so the tab component has its pages and buttons
        // by the time it starts.
        extra = [this] {
            GameObject& holder = GameObject::Create("Shop", &UIRoot().transform());
            auto& t = holder.AddComponent<TabUI>();
            GameObject& r = GameObject::Create("Switcher", &holder.transform());
            row = r;
            t.tabSwitcherParent = r;
            for (int i = 0; i < 3; ++i) {
                GameObject& page = GameObject::Create("Tab" + std::to_string(i), &holder.transform());
                // Each page needs a child, because Up judges a page by its first child.
                GameObject::Create("Item", &page.transform());
                t.tabs.emplace_back(page);
                pages.emplace_back(page);
                GameObject& button = GameObject::Create("Switch" + std::to_string(i), &r.transform());
                // The collider gives the button an area that a tap can hit. Buttons and pages are
                // added in the same order, so button i belongs to page i.
                button.AddComponent<engine::ui::UIBoxCollider>().size = {10, 10};
                t.tabSwitchButtons.emplace_back(button.AddComponent<engine::ui::UIButton>());
            }
            tabs = t;
        };
        Load();
    }
    // A panel counts as up when its first child is active. The tabs show and hide a panel's items,
    // so the state of the panel object itself would not tell.
    bool Up(const Ref<GameObject>& panel) { return panel->transform().GetChild(0)->gameObject().activeSelf(); }
};

// Although nothing is shown, the first page is already the current one, so a plain Show has a tab
// to bring up.
TEST_F(TabTest, StartsHiddenOnTheFirstTab) {
    EXPECT_FALSE(Up(row));
    for (auto& page : pages) EXPECT_FALSE(Up(page));
    EXPECT_EQ(tabs->currentTab(), pages[0].Get());
    EXPECT_FALSE(tabs->showing());
}

TEST_F(TabTest, ShowTabWhileHiddenBringsUpSwitcherAndTabAndAgainOnlyPlaysTheSound) {
    tabs->ShowTab(2);
    game.RunFor(0.5);
    EXPECT_TRUE(Up(row));
    EXPECT_TRUE(Up(pages[2]));
    EXPECT_FALSE(Up(pages[0]));
    engine::audio::AudioLog::Current().Clear();
    // The tab is already up, so this call may play the sound but must not hide the page or start
    // it over; the check a second later would catch a page that went away.
    tabs->ShowTab(2);
    EXPECT_EQ(engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "forwardButton"), 1);
    game.RunFor(1);
    EXPECT_TRUE(Up(pages[2]));
}

TEST_F(TabTest, SwitchButtonMovesToItsTab) {
    tabs->Show(true);
    game.RunFor(0.5);
    // Show brought up the first tab, so tapping the button at index 1 is a real change of tab.
    ASSERT_TRUE(game.Tap(row->transform().GetChild(1)->gameObject()));
    game.RunFor(1);
    EXPECT_FALSE(Up(pages[0]));
    EXPECT_TRUE(Up(pages[1]));
    EXPECT_EQ(tabs->currentTab(), pages[1].Get());
}

TEST_F(TabTest, ShowWithoutSwitcherAfterChangingTabWhileHidden) {
    // Changing the tab while hidden just picks the page that the next Show brings up. Show(false)
    // then leaves the switcher row down.
    tabs->ChangeTabWhileHidden(1);
    tabs->Show(false);
    game.RunFor(0.5);
    EXPECT_FALSE(Up(row));
    EXPECT_TRUE(Up(pages[1]));
    tabs->Hide();
    game.RunFor(1);
    EXPECT_FALSE(Up(pages[1]));
    EXPECT_FALSE(tabs->showing());
}

TEST_F(DialogTest, IconEndWithNobodyListeningStillDestroysTheIcon) {
    GameObject* icon = Framework().SetAndFlyCollectItem(Framework().collectGem, {0, 0, 0}, {100, 0, 0}, true, false);
    ASSERT_NE(icon, nullptr);
    Ref<GameObject> ref(icon);
    // Nobody has subscribed to the icon's end, so raising it must cope with no listeners. The
    // reference is checked without running a frame, which means the icon has to be gone when the
    // call returns.
    icon->GetComponent<DestroyUIObject>()->Destroy();
    EXPECT_FALSE(ref);
}

TEST_F(DialogTest, IconFliesToItsTargetAndEndsOnArrival) {
    GameObject* icon = Framework().SetAndFlyCollectItem(Framework().collectGem, {0, 0, 0}, {100, 0, 0}, true, false);
    Ref<GameObject> ref(icon);
    int arrived = 0;
    // Counts arrivals, so that an icon ending twice would show as 2.
    auto token = icon->GetComponent<DestroyUIObject>()->ObjectDestroyed.Subscribe([&](DestroyUIObject&, const QuillmoorGames::Stallwend::EventArgs&) { ++arrived; });
    EXPECT_EQ(icon->GetComponent<engine::ui::UISprite>()->depth, 10);
    game.RunFor(1.0);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(ref);
}

TEST_F(DialogTest, DeselectingAnInputSubmitsItOnceAndMakesItTappableAgain) {
    GameObject& field = GameObject::Create("Name", &UIRoot().transform());
    auto& collider = field.AddComponent<engine::ui::UIBoxCollider>();
    collider.size = {100, 20};
    auto& input = field.AddComponent<engine::ui::UIInputField>();
    field.AddComponent<SubmitInputOnDeselect>();
    int submits = 0;
    input.onSubmit.Add([&] { ++submits; });
    // One frame lets the new components start before the field is selected.
    game.RunFrames(1);
    // Selecting the field switches its collider off. Deselecting must switch it on again, or the
    // field could not be tapped a second time.
    game.runtime().Single<engine::ui::UIEvents>().Select(&field);
    EXPECT_FALSE(collider.enabled());
    game.runtime().Single<engine::ui::UIEvents>().Select(nullptr);
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(collider.enabled());
}

}
}
