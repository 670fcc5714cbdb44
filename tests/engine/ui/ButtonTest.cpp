/*
 * Checks what a button's onClick list does on a tap: the order of its entries, removal and
 * replacement, and its handling of targets that are destroyed or throw. Each test makes a button
 * at the centre, fills its list with lambdas, method names or member function pointers, and taps
 * Screen(0, 0). The callbacks append to the fixture's shared calls list, so one comparison shows
 * both what ran and in which order. A button from the Button helper already carries an entry that
 * logs "click:" and its name, hence the first line of many expected lists.
 */
#include "tests/engine/ui/UITestWorld.h"

#include <stdexcept>

namespace engine::uitest {
namespace {

using Calls = std::vector<std::string>;

class ButtonTest : public ::testing::Test, public UIWorld {};

// Registers its methods by name, as scene builders wire buttons to them.
class Receiver : public Behaviour {
public:
    // Registering in the constructor makes the name available as soon as AddComponent returns,
    // before the button is wired to it.
    explicit Receiver(Calls& calls) : calls_(calls) { RegisterMethod("Open", &Receiver::Open); }
    void Open() { calls_.push_back("Open"); }

private:
    // Refers to the fixture's list, which has to outlive the component.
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

// A member function checked by the compiler: the receiver need not register it by name.
class Typed : public Behaviour {
public:
    explicit Typed(Calls& calls) : calls_(calls) {}
    // The object's name is part of the entry so that two receivers of this type can be told apart.
    void Open() { calls_.push_back("Open " + gameObject().name); }
    void Fail() { throw std::runtime_error("no stable"); }

private:
    Calls& calls_;
};

TEST_F(ButtonTest, ClickListCallsBoundMemberFunctionsInOrderWithNoRegistration) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    auto& first = GameObject::Create("First").AddComponent<Typed>(calls);
    auto& second = GameObject::Create("Second").AddComponent<Typed>(calls);
    button.onClick.Add(first, &Typed::Open);
    const int id = button.onClick.Add(second, &Typed::Open);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "Open First", "Open Second"}));
    // Entries bound by member pointer do not count as named calls, so the list of names stays
    // empty.
    EXPECT_TRUE(button.onClick.NamedCalls().empty());
    EXPECT_TRUE(button.onClick.Remove(id));
    // Set drops what is left in the list, the helper's own logger and the entry for First
    // included, so the next tap logs a single line.
    button.onClick.Set(second, &Typed::Open);
    calls.clear();
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"Open Second"}));
}

TEST_F(ButtonTest, BoundMemberFunctionOfADestroyedTargetIsSkippedAndOneThatThrowsIsLogged) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    GameObject& holder = GameObject::Create("Receiver");
    button.onClick.Add(holder.AddComponent<Typed>(calls), &Typed::Open);
    auto& failing = GameObject::Create("Failing").AddComponent<Typed>(calls);
    // The failing entry sits before the last one, so that "after" shows that an exception does not
    // stop the rest of the list.
    button.onClick.Add(failing, &Typed::Fail);
    button.onClick.Add([this] { calls.push_back("after"); });
    Object::Destroy(holder);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "after"}));
    EXPECT_TRUE(rt.Logs().Contains("a callback was skipped; its target is gone"));
    EXPECT_TRUE(rt.Logs().Contains("threw: no stable"));
}

TEST_F(ButtonTest, HandlerKeepsItsStateAcrossClicks) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    // The counter lives inside the lambda, so it reaches 2 only if the click runs the stored
    // callable itself and not a fresh copy.
    button.onClick.Add([this, taps = 0]() mutable { calls.push_back("tap " + std::to_string(++taps)); });
    events.Tap(Screen(0, 0));
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "tap 1", "click:Go", "tap 2"}));
}

TEST_F(ButtonTest, DisabledButtonIgnoresTapsUntilEnabledAgain) {
    ui::UIButton& button = Button("Go", {0, 0, 0});
    button.SetIsEnabled(false);
    events.Tap(Screen(0, 0));
    // TapObject returns true here although no callback runs: the result says the tap was accepted,
    // not that the button clicked.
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
    // An id works once; the second removal finds nothing and returns false.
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
    // The list grows while it is being run. A click covers the entries present when it began, so
    // the first tap logs click:Go alone. The second tap runs the added entry and adds another,
    // which waits in turn.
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
    // The button goes away in the middle of its own click, yet the entries after this one must
    // still run.
    button.onClick.Add([&] { Object::Destroy(button.gameObject()); });
    button.onClick.Add([this] { calls.push_back("after"); });
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls, (Calls{"click:Go", "after"}));
    // After a frame the tap no longer finds the button, so the count stays at the two entries of
    // the first click.
    Frames(1);
    events.Tap(Screen(0, 0));
    EXPECT_EQ(calls.size(), 2u);
}

}
}
