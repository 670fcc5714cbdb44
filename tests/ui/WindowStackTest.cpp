#include "tests/ui/UISceneFixture.h"

#include "scenes/SceneKit.h"
#include "ui/DialogPanel.h"
#include "ui/WindowStack.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIWorldCover.h"

namespace uitest {
namespace {

using engine::Ref;
using engine::ui::UIEvents;
using engine::ui::UIWorldCover;
using QuillmoorGames::Stallwend::WindowStack;

// Two windows over the play scene, A and B, each an anchor covering the world with a button
// item; A's button opens B, as a panel's button opens a window from it; and a button of the
// view beneath them.
class WindowStackTest : public UIScene {
protected:
    Ref<GameObject> a, b, aButton, bButton, viewButton;

    GameObject& Window(const char* name, const char* button) {
        GameObject& anchor = stallwend::scenes::MakeGroup(name, UIRoot().transform());
        anchor.AddComponent<UIWorldCover>();
        auto& item = stallwend::scenes::MakeButton(button, anchor.transform(), button);
        item.gameObject().SetActive(false);
        return anchor;
    }
    void SetUp() override {
        extra = [this] {
            a = Window("WindowA", "ButtonA");
            b = Window("WindowB", "ButtonB");
            aButton = a->transform().GetChild(0)->gameObject();
            bButton = b->transform().GetChild(0)->gameObject();
            viewButton = stallwend::scenes::MakeButton("ViewButton", UIRoot().transform(), "View").gameObject();
            aButton->GetComponent<engine::ui::UIButton>()->onClick.Add([this] { Framework().MoveIn(*b, 0.25f); });
        };
        Load();
    }
    static bool Reaches(const Ref<GameObject>& object) { return UIEvents::Current().Reaches(*object); }
    WindowStack& Stack() { return *game.Find<WindowStack>(); }
};

TEST_F(WindowStackTest, AWindowIsOpenFromTheMoveThatBringsItInUntilTheOneThatTakesItOut) {
    EXPECT_FALSE(WindowStack::AnyOpen());
    Framework().MoveIn(*a, 0.25f);
    EXPECT_TRUE(WindowStack::AnyOpen()) << "about to show: open already, before its delay";
    EXPECT_FALSE(a->GetComponent<UIWorldCover>()->covering());
    game.RunFor(0.5);
    EXPECT_TRUE(WindowStack::Open(*a->GetComponent<UIWorldCover>()));
    EXPECT_TRUE(WindowStack::Covered(*viewButton));
    EXPECT_FALSE(WindowStack::Covered(*aButton));
    Framework().MoveOut(*a);
    EXPECT_FALSE(WindowStack::AnyOpen()) << "on its way out: closed, though still drawn";
    EXPECT_TRUE(a->GetComponent<UIWorldCover>()->covering());
    game.RunFor(1);
    EXPECT_FALSE(a->GetComponent<UIWorldCover>()->covering());
}

// Opened from A's button, B stands over A: while it is up only it answers; closed, A answers again.
TEST_F(WindowStackTest, AWindowOpenedFromAnotherTakesItsTouchesUntilItCloses) {
    Framework().MoveIn(*a, 0.25f);
    game.RunFor(0.5);
    ASSERT_TRUE(Reaches(aButton));
    ASSERT_TRUE(game.Tap(*aButton));
    game.RunFor(0.5);
    EXPECT_EQ(Stack().Top(), b->GetComponent<UIWorldCover>());
    EXPECT_TRUE(Reaches(bButton));
    EXPECT_FALSE(Reaches(aButton));
    EXPECT_FALSE(Reaches(viewButton));
    EXPECT_FALSE(engine::ui::UIScreen::TapButton("ButtonA")) << "the front end cannot tap it either";
    Framework().MoveOut(*b);
    game.RunFrames(1);
    EXPECT_TRUE(Reaches(aButton));
}

// B coming in by itself over A is no window opened from it: both answer, which the crawler
// tells as two windows at once.
TEST_F(WindowStackTest, AWindowThatCameInByItselfOverAnotherTakesNoTouches) {
    Framework().MoveIn(*a, 0.25f);
    game.RunFor(3);
    Framework().MoveIn(*b, 0.25f);
    game.RunFor(0.5);
    EXPECT_EQ(Stack().Top(), b->GetComponent<UIWorldCover>());
    EXPECT_TRUE(Reaches(aButton));
    EXPECT_TRUE(Reaches(bButton));
}

// A dialog stands over what opened it, a view as much as a window: the view answers nothing
// while it is up, and the controls kept live everywhere answer through it.
TEST_F(WindowStackTest, ADialogTakesTheTouchesOfTheViewUnderIt) {
    GameObject& tool = stallwend::scenes::MakeButton("Tool", UIRoot().transform(), "Tool").gameObject();
    UIEvents::Current().KeepLive(tool);
    auto* dialog = Framework().SpawnDialog(Framework().dialog1, "Dialog_Header", "Dialog_Body", "", "Button_Yes", "");
    ASSERT_NE(dialog, nullptr);
    Framework().MoveIn(dialog->gameObject(), 0.25f);
    game.RunFor(0.5);
    EXPECT_FALSE(Reaches(viewButton));
    EXPECT_TRUE(Reaches(Ref<GameObject>(&tool)));
    ASSERT_TRUE(dialog->button1);
    EXPECT_TRUE(Reaches(Ref<GameObject>(&dialog->button1->gameObject())));
    dialog->Close();
    game.RunFrames(1);
    EXPECT_TRUE(Reaches(viewButton));
}

}
}
