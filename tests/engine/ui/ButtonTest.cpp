#include "tests/engine/ui/UITestWorld.h"

namespace engine::uitest {
namespace {

using Calls = std::vector<std::string>;

class ButtonTest : public ::testing::Test, public UIWorld {};

// Registers its methods by name, as scene builders wire buttons to them.
class Receiver : public Behaviour {
public:
    explicit Receiver(Calls& calls) : calls_(calls) { RegisterMethod("Open", &Receiver::Open); }
    void Open() { calls_.push_back("Open"); }

private:
    Calls& calls_;
};

TEST_F(ButtonTest, ClickListRunsInTheOrderAddedWithHandlersAndMethodsByName) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    auto& receiver = GameObject::Create("Receiver").AddComponent<Receiver>(calls);
    button.onClick.Add(receiver, "Open");
    button.onClick.Add([this] { calls.push_back("third"); });
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "Open", "third"}));
}

TEST_F(ButtonTest, HandlerKeepsItsStateAcrossClicks) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    button.onClick.Add([this, taps = 0]() mutable { calls.push_back("tap " + std::to_string(++taps)); });
    events.Tap(Screen(0, 0));
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "tap 1", "click:Go", "tap 2"}));
}

TEST_F(ButtonTest, DisabledButtonIgnoresTapsUntilEnabledAgain) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    button.SetIsEnabled(false);
    events.Tap(Screen(0, 0));
    EXPECT_TRUE(events.TapObject(button.gameObject()));
    EXPECT_TRUE(calls.empty());
    button.SetIsEnabled(true);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go"}));
}

TEST_F(ButtonTest, RemoveAndReplaceAll) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    auto& receiver = GameObject::Create("Receiver").AddComponent<Receiver>(calls);
    const int second = button.onClick.Add([this] { calls.push_back("second"); });
    button.onClick.Add(receiver, "Open");
    EXPECT_TRUE(button.onClick.Remove(second));
    EXPECT_FALSE(button.onClick.Remove(second));
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "Open"}));
    EXPECT_TRUE(button.onClick.Remove(receiver, "Open"));
    button.onClick.Set([this] { calls.push_back("only"); });
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"only"}));
}

TEST_F(ButtonTest, CallbackAddedDuringAClickWaitsForTheNextClick) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    button.onClick.Add([&] { button.onClick.Add([this] { calls.push_back("later"); }); });
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go"}));
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "click:Go", "later"}));
}

TEST_F(ButtonTest, CallbackWhoseTargetIsDestroyedIsSkipped) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    GameObject& holder = GameObject::Create("Receiver");
    button.onClick.Add(holder.AddComponent<Receiver>(calls), "Open");
    Object::Destroy(holder);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go"}));
}

TEST_F(ButtonTest, ButtonDestroyedByItsOwnCallbackRunsTheRestOfThatClick) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    button.onClick.Add([&] { Object::Destroy(button.gameObject()); });
    button.onClick.Add([this] { calls.push_back("after"); });
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "after"}));
    Frames(1);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls.size(), 2u);
}

}
}
