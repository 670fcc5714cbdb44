#include "tests/ui/UISceneFixture.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "ui/DialogPanel.h"
#include "ui/WindowLine.h"
#include "ui/WindowStack.h"
#include "ui/WindowView.h"

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIScreen.h"

namespace uitest {
namespace {

using engine::Ref;
using engine::ui::UIEvents;
using QuillmoorGames::Stallwend::DialogPanel;
using QuillmoorGames::Stallwend::ViewTake;
using QuillmoorGames::Stallwend::WindowLine;
using QuillmoorGames::Stallwend::WindowStack;
using QuillmoorGames::Stallwend::WindowView;

// The view under the windows, recorded: what it was told, and whether it lets a window that
// opens by itself come.
class RecordingView : public engine::Behaviour, public WindowView {
public:
    std::vector<std::string> told;
    bool free = true;
    Ref<GameObject> live;
    void WindowsOpened(ViewTake take) override { told.push_back("opened " + std::to_string(static_cast<int>(take))); }
    void WindowsClosed() override { told.push_back("closed"); }
    void ShowCounters(bool in) override { told.push_back(in ? "counters in" : "counters away"); }
    bool FreeForAWindow() const override { return free; }
    bool LiveUnderWindows(const GameObject& control) const override { return live.Get() == &control; }
};

// Two windows over the play scene, A (taking the whole view) and B (taking nothing), each an
// anchor with a button item; a part of A beside it; a button of the view beneath them and one
// of the view's play that goes on under windows.
class WindowStackTest : public UIScene {
protected:
    Ref<GameObject> a, b, aPart, aButton, aPartButton, bButton, viewButton, playButton;
    Ref<RecordingView> view;

    GameObject& Window(const char* name, const char* button, ViewTake takes) {
        GameObject& anchor = stallwend::scenes::MakeGroup(name, UIRoot().transform());
        stallwend::scenes::MakeWindow(anchor, takes);
        stallwend::scenes::MakeButton(button, anchor.transform(), button).gameObject().SetActive(false);
        return anchor;
    }
    void SetUp() override {
        extra = [this] {
            a = Window("WindowA", "ButtonA", ViewTake::WholeView);
            b = Window("WindowB", "ButtonB", ViewTake::Nothing);
            aPart = stallwend::scenes::MakeGroup("WindowAPart", UIRoot().transform());
            stallwend::scenes::MakePartOfWindow(*aPart, *a);
            aPartButton = stallwend::scenes::MakeButton("ButtonAPart", aPart->transform(), "Part").gameObject();
            aButton = a->transform().GetChild(0)->gameObject();
            bButton = b->transform().GetChild(0)->gameObject();
            viewButton = stallwend::scenes::MakeButton("ViewButton", UIRoot().transform(), "View").gameObject();
            playButton = stallwend::scenes::MakeButton("PlayButton", UIRoot().transform(), "Play").gameObject();
            auto& recorder = GameObject::Create("View").AddComponent<RecordingView>();
            recorder.live = playButton;
            view = &recorder;
        };
        Load();
        ASSERT_NE(WindowStack::Current(), nullptr);
        WindowStack::Current()->SetView(*view);
    }
    static bool Reaches(const Ref<GameObject>& object) { return UIEvents::Current().Reaches(*object); }
    static QuillmoorGames::Stallwend::Window& W(const Ref<GameObject>& anchor) {
        return *QuillmoorGames::Stallwend::Window::On(*anchor);
    }
};

// The tap that asks for a window opens it: from that frame the view's controls answer nothing,
// though the window has not come in yet, and the view's play under windows goes on for as long
// as the view says it does.
TEST_F(WindowStackTest, AWindowIsOpenFromItsRequestUntilItsClose) {
    EXPECT_FALSE(WindowStack::AnyOpen());
    ASSERT_TRUE(W(a).Open());
    EXPECT_TRUE(WindowStack::AnyOpen()) << "open before it shows";
    EXPECT_FALSE(a->GetComponent<engine::ui::UIWorldCover>()->covering());
    EXPECT_FALSE(Reaches(viewButton));
    EXPECT_FALSE(engine::ui::UIScreen::TapButton("ViewButton")) << "the front end cannot tap it either";
    EXPECT_TRUE(Reaches(playButton));
    view->live = Ref<GameObject>();
    EXPECT_FALSE(Reaches(playButton)) << "the view is asked at each touch: its play has ended under the window";
    view->live = playButton;
    EXPECT_TRUE(WindowStack::Covered(*viewButton));
    game.RunFor(0.5);
    EXPECT_TRUE(Reaches(aButton));
    EXPECT_TRUE(Reaches(aPartButton)) << "a part of the window answers with it";
    EXPECT_FALSE(WindowStack::Covered(*aPartButton));
    W(a).Close();
    EXPECT_FALSE(WindowStack::AnyOpen());
    EXPECT_TRUE(Reaches(viewButton));
}

// From the call that closes a window nothing in it answers, its parts included, though it is still
// drawn while it moves out; the view under it answers from then on. A window under one opened from
// it answers again once that one closes.
TEST_F(WindowStackTest, FromItsCloseNothingInAWindowAnswersWhileItMovesOut) {
    ASSERT_TRUE(W(a).Open());
    game.RunFor(0.5);
    ASSERT_TRUE(Reaches(aButton));
    ASSERT_TRUE(W(b).Open(a.Get()));
    game.RunFor(0.5);
    W(b).Close();
    EXPECT_FALSE(Reaches(bButton));
    EXPECT_TRUE(Reaches(aButton)) << "the window beneath is on top again";
    W(a).Close();
    EXPECT_TRUE(aButton->activeInHierarchy()) << "still drawn on its way out";
    EXPECT_FALSE(Reaches(aButton));
    EXPECT_FALSE(Reaches(aPartButton));
    EXPECT_FALSE(engine::ui::UIScreen::TapButton("ButtonA"));
    EXPECT_TRUE(Reaches(viewButton));
    game.RunFor(2);
    aButton->SetActive(true);
    EXPECT_FALSE(Reaches(aButton)) << "closed, it answers nothing until it is open again";
    ASSERT_TRUE(W(a).Open());
    EXPECT_TRUE(Reaches(aButton));
}

// No window shows without being open: one brought in by hand, past the manager, answers nothing.
TEST_F(WindowStackTest, AWindowShownWithoutOpeningAnswersNothing) {
    Framework().MoveIn(*a, 0.0f);
    game.RunFor(0.5);
    ASSERT_TRUE(aButton->activeInHierarchy());
    EXPECT_FALSE(Reaches(aButton));
    EXPECT_FALSE(engine::ui::UIScreen::TapButton("ButtonA"));
    EXPECT_TRUE(Reaches(viewButton)) << "no window is open";
}

// The counters stand as the topmost window that says how wants them, and come back with the last
// close of a window that took them; a window that leaves them as they are moves none.
TEST_F(WindowStackTest, TheCountersFollowTheWindowOnTop) {
    W(b).counters = QuillmoorGames::Stallwend::WindowCounters::Away;
    ASSERT_TRUE(W(a).Open());
    ASSERT_TRUE(W(b).Open(a.Get()));
    W(b).Close();
    W(a).Close();
    EXPECT_EQ(view->told, (std::vector<std::string>{"opened 2", "counters away", "counters in", "closed"}));
    view->told.clear();
    W(a).counters = QuillmoorGames::Stallwend::WindowCounters::Away;
    W(b).counters = QuillmoorGames::Stallwend::WindowCounters::AsUnder;
    ASSERT_TRUE(W(a).Open());
    ASSERT_TRUE(W(b).Open(a.Get()));
    W(a).Close();
    EXPECT_EQ(view->told, (std::vector<std::string>{"opened 2", "counters away", "counters in"}))
        << "the window left takes none away";
}

// A request that answers a tap is made from the window the tap was in: the open window on top, not
// a tool kept live over it, nor the view.
TEST_F(WindowStackTest, TheTappedWindowIsTheOpenWindowTheLastTapWasIn) {
    GameObject& tool = stallwend::scenes::MakeButton("Tool", UIRoot().transform(), "Tool").gameObject();
    UIEvents::Current().KeepLive(tool);
    ASSERT_TRUE(W(a).Open());
    game.RunFor(0.5);
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("ButtonAPart"));
    EXPECT_EQ(WindowStack::TappedWindow(), a.Get()) << "a part of the window";
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Tool"));
    EXPECT_EQ(WindowStack::TappedWindow(), nullptr);
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("ButtonA"));
    W(a).Close();
    EXPECT_EQ(WindowStack::TappedWindow(), nullptr) << "closed since";
}

// One window at a time: a request from the view while one is open is refused; one opened from
// the window on top stands over it and holds it until it closes.
TEST_F(WindowStackTest, ASecondRequestFromTheViewIsRefusedAndOneFromTheWindowStandsOverIt) {
    ASSERT_TRUE(W(a).Open());
    game.RunFor(0.5);
    EXPECT_FALSE(W(b).Open()) << "from the view";
    EXPECT_FALSE(WindowStack::IsOpen(*b));
    EXPECT_TRUE(W(a).Open()) << "the same window again is no second";
    ASSERT_TRUE(W(b).Open(a.Get()));
    EXPECT_EQ(WindowStack::TopWindow(), b.Get());
    game.RunFor(0.5);
    EXPECT_TRUE(Reaches(bButton));
    EXPECT_FALSE(Reaches(aButton)) << "the window beneath answers nothing";
    W(b).Close();
    EXPECT_TRUE(Reaches(aButton));
    EXPECT_FALSE(Reaches(viewButton));
}

// The view hears of the first open, with that window's take, and of the last close; of nothing
// in between, whichever closes first.
TEST_F(WindowStackTest, TheViewIsToldOfTheFirstOpenAndTheLastCloseOnly) {
    ASSERT_TRUE(W(a).Open());
    ASSERT_TRUE(W(b).Open(a.Get()));
    W(a).Close();
    EXPECT_EQ(view->told, std::vector<std::string>{"opened 2"});
    EXPECT_TRUE(WindowStack::AnyOpen());
    W(b).Close();
    EXPECT_EQ(view->told, (std::vector<std::string>{"opened 2", "closed"}));
    ASSERT_TRUE(W(b).Open());
    EXPECT_EQ(view->told.back(), "opened 0") << "a dialog's take is none";
}

// A dialog is a window that takes nothing: it holds the view under it, the controls kept live
// everywhere answer through it, and its close, whichever way out, closes its window.
TEST_F(WindowStackTest, ADialogHoldsTheViewUntilItsClose) {
    GameObject& tool = stallwend::scenes::MakeButton("Tool", UIRoot().transform(), "Tool").gameObject();
    UIEvents::Current().KeepLive(tool);
    auto* dialog = Framework().SpawnDialog(Framework().dialog1, "Dialog_Header", "Dialog_Body", "", "Button_Yes", "");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Open());
    game.RunFor(0.5);
    EXPECT_FALSE(Reaches(viewButton));
    EXPECT_TRUE(Reaches(Ref<GameObject>(&tool)));
    ASSERT_TRUE(dialog->button1);
    EXPECT_TRUE(Reaches(Ref<GameObject>(&dialog->button1->gameObject())));
    dialog->Close();
    EXPECT_FALSE(WindowStack::AnyOpen());
    EXPECT_TRUE(Reaches(viewButton));
    EXPECT_EQ(view->told, (std::vector<std::string>{"opened 0", "closed"}));
}

// A window destroyed while open (a dialog freed after its hide) leaves as a close would.
TEST_F(WindowStackTest, AWindowDestroyedWhileOpenLeaves) {
    auto* dialog = Framework().SpawnDialog(Framework().dialog1, "Dialog_Header", "Dialog_Body", "", "Button_Yes", "");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Open());
    engine::Object::Destroy(&dialog->gameObject());
    game.RunFrames(1);
    EXPECT_FALSE(WindowStack::AnyOpen());
    EXPECT_TRUE(Reaches(viewButton));
    EXPECT_EQ(view->told.back(), "closed");
}

// A window that opens by itself waits its turn: while a window is open, while the view is not
// free, then for a moment after the last one came; a refused request from the view leaves the
// line as it is.
TEST_F(WindowStackTest, AWindowThatOpensByItselfWaitsItsTurn) {
    std::vector<std::string> opened;
    auto byItself = [&](const char* name, Ref<GameObject> window) {
        WindowStack::ShowWhenFree(name, [&opened, name, window] {
            if (!window || !W(window).Open()) return false;
            opened.push_back(name);
            return true;
        });
    };
    ASSERT_TRUE(W(a).Open());
    byItself("b", b);
    game.RunFor(2);
    EXPECT_TRUE(opened.empty()) << "a window is open";
    W(a).Close();
    view->free = false;
    game.RunFor(2);
    EXPECT_TRUE(opened.empty()) << "the view is not free";
    view->free = true;
    game.RunFrames(1);
    EXPECT_EQ(opened, std::vector<std::string>{"b"});
    W(b).Close();
    byItself("a", a);
    game.RunFor(0.5);
    EXPECT_EQ(opened.size(), 1u) << "the last one stands a moment first";
    game.RunFor(0.6);
    EXPECT_EQ(opened, (std::vector<std::string>{"b", "a"}));
}

// The line itself: first come, first shown, one at a time, a settle between two, the same
// window asked for again keeps its place, one with nothing to show passes its turn at once, and
// while the tutorial runs only the windows its steps wait for open, as soon as no window is open.
TEST(WindowLine, OneAtATimeInTheOrderAskedFor) {
    WindowLine line;
    std::vector<std::string> opened;
    auto opener = [&opened](std::string name, bool shows = true) {
        return [&opened, name, shows] {
            if (shows) opened.push_back(name);
            return shows;
        };
    };
    line.Add("offer", opener("offer"), WindowLine::Tutorial::Waits);
    line.Add("level-up", opener("level-up"), WindowLine::Tutorial::Opens);
    line.Add("offer", opener("offer again"), WindowLine::Tutorial::Waits);
    EXPECT_EQ(line.Names(), (std::vector<std::string>{"offer", "level-up"}));

    line.Step({false, false, false, 5});
    EXPECT_TRUE(opened.empty()) << "the screen is not free";
    line.Step({false, true, true, 5});
    EXPECT_EQ(opened, std::vector<std::string>{"level-up"}) << "the tutorial lets its own window through";
    line.Step({true, true, false, 5.5});
    EXPECT_EQ(opened.size(), 1u) << "the first stands a moment before the next";
    line.Step({true, true, false, 6});
    EXPECT_EQ(opened, (std::vector<std::string>{"level-up", "offer again"}));
    EXPECT_FALSE(line.Waiting());

    line.Add("gone", opener("gone", false), WindowLine::Tutorial::Waits);
    line.Add("notice", opener("notice"), WindowLine::Tutorial::Waits);
    line.Step({true, true, false, 7});
    EXPECT_EQ(opened.back(), "notice") << "nothing to show gives the turn on at once";
}

}
}
