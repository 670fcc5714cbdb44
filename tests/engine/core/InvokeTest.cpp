/*
 * Checks calls made to a component by name, whether delayed, repeated or immediate. Each test gets
 * its own Panel, whose registered handlers write notes into the shared call list that the tests
 * compare with exact text. The plain handlers note a label and the frame number, so a wrong order
 * and a wrong frame both show. Delays run in scaled time, which the tests move on with Frames, of
 * 1/60 s each, or with one long Step. A refused call leaves no note.
 */
#include "tests/engine/core/CoreTest.h"

#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

// Registers two kinds of handler. A function receives the raw MethodArgs and decides itself
// whether to take them; a member method carries its parameter types, so a mismatch is refused
// before the method runs.
class Panel : public Behaviour {
public:
    Panel(World& world, std::initializer_list<const char*> names) : world_(world) {
        for (const char* name : names) {
            // The label is copied into the handler, which outlives the loop. Returning true
            // accepts the call whatever its arguments are.
            RegisterMethod(name, [this, label = std::string(name)](const MethodArgs&) {
                world_.Note(label + "@" + std::to_string(world_.rt.GetTime().frameCount()));
                if (label == onCall) onCalled();
                return true;
            });
        }
        RegisterMethod("CloseInfo", &Panel::CloseInfo);
        RegisterMethod("SetScore", &Panel::SetScore);
        RegisterMethod("MoveTo", &Panel::MoveTo);
        RegisterMethod("ShowStable", &Panel::ShowStable);
        RegisterMethod("Configure", &Panel::Configure);
        RegisterMethod("Total", &Panel::Total);
    }

    void CloseInfo() { world_.Note("CloseInfo"); }
    void SetScore(int score, const std::string& who) { world_.Note(who + "=" + std::to_string(score)); }
    void MoveTo(Vector3 where) { world_.Note("MoveTo " + std::to_string(where.x) + "," + std::to_string(where.z)); }
    void ShowStable(const std::vector<int>& slots) { world_.Note("slots " + std::to_string(slots.size())); }
    void Configure(bool on, float volume, double at) {
        world_.Note(std::string(on ? "on " : "off ") + std::to_string(volume) + " " + std::to_string(at));
    }
    int Total() const { return 3; }

    std::string onCall;
    std::function<void()> onCalled;

private:
    World& world_;
};

class Other : public Behaviour {
public:
    void Poke() {}
};

class InvokeTest : public CoreTest {
protected:
    Panel& panel = GameObject::Create("UIFramework").AddComponent<Panel>(*this, std::initializer_list<const char*>{
                                                                                     "A", "B", "C", "R", "Tick"});
};

TEST_F(InvokeTest, InvokeRunsOnceItsScaledDelayHasRunOut) {
    panel.Invoke("A", 0.5);
    // The scale is changed after the call was set, yet it counts: each frame now brings 1/30 s, so
    // 0.5 s takes 15 frames and is still pending after 14.
    rt.GetTime().SetTimeScale(2.0);
    Frames(14);
    EXPECT_TRUE(panel.IsInvoking("A"));
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"A@15"}));
    EXPECT_FALSE(panel.IsInvoking("A"));
    rt.GetTime().SetTimeScale(0.0);
    // With time stopped a delay of 0 is already due, so B runs on the next frame, 16, without any
    // scaled time passing.
    panel.Invoke("B", 0.0);
    Frames(10);
    EXPECT_EQ(*calls, (Calls{"A@15", "B@16"}));
}

TEST_F(InvokeTest, DelayedCallsAndRoutinesRunInTheOrderTheyFellDueTiesInTheOrderScheduled) {
    // The World is passed as a parameter because the coroutine keeps its parameters, while a
    // capture would go with the temporary lambda at the end of this statement.
    panel.StartCoroutine([](World* w) -> Routine {
        co_await WaitForSeconds{0.3};
        w->Note("routine");
    }(this));
    panel.Invoke("B", 0.6);
    panel.Invoke("A", 0.3);
    panel.Invoke("C", 0.3);
    // Turns fall due at 0.1, 0.5 and 0.9 s, around the three ties at 0.3 s and B at 0.6 s. The
    // next, at 1.3 s, falls in the second step, which ends at 1.4 s.
    panel.InvokeRepeating("R", 0.1, 0.4);
    // One long frame holds every one of them.
    rt.Step(1.0);
    EXPECT_EQ(*calls, (Calls{"R@1", "routine", "A@1", "C@1", "R@1", "B@1", "R@1"}));
    rt.Step(0.4);
    EXPECT_EQ(calls->back(), "R@2");
}

TEST_F(InvokeTest, InvokeRepeatingKeepsItsRateUntilCancelled) {
    panel.InvokeRepeating("Tick", 0.0, 0.5);
    Frames(61);
    // Each turn falls due a rate after the previous turn fell due (0, 0.5, 1.0 s), so the
    // first one, checked on the first frame after it was scheduled, does not shift the rest.
    EXPECT_EQ(*calls, (Calls{"Tick@1", "Tick@30", "Tick@60"}));
    EXPECT_TRUE(panel.IsInvoking("Tick"));
    panel.CancelInvoke("Tick");
    // Long enough for two more turns, at 1.5 and 2.0 s, had the cancel not held.
    Frames(60);
    EXPECT_EQ(calls->size(), 3u);
    EXPECT_FALSE(panel.IsInvoking());
}

TEST_F(InvokeTest, CalledMethodMayCancelItsOwnRepeat) {
    panel.onCall = "R";
    panel.onCalled = [&] { panel.CancelInvoke("R"); };
    panel.InvokeRepeating("R", 0.1, 0.1);
    // This step also holds the turns due at 0.2 s and later, so the cancel must stop a repeat that
    // is being worked through in the same frame.
    rt.Step(1.0);
    EXPECT_EQ(*calls, (Calls{"R@1"}));
}

TEST_F(InvokeTest, CancelInvokeByNameOrAll) {
    panel.Invoke("A", 1.0);
    panel.Invoke("B", 1.0);
    panel.Invoke("B", 2.0);
    EXPECT_TRUE(panel.IsInvoking("A"));
    panel.CancelInvoke("B");
    EXPECT_FALSE(panel.IsInvoking("B"));
    EXPECT_TRUE(panel.IsInvoking());
    panel.CancelInvoke();
    EXPECT_FALSE(panel.IsInvoking());
    Frames(130);
    EXPECT_TRUE(calls->empty());
}

TEST_F(InvokeTest, UnknownNamesAndBadRatesAreRefusedWithALogLine) {
    panel.Invoke("Missing", 0.1);
    EXPECT_FALSE(panel.IsInvoking("Missing"));
    EXPECT_TRUE(rt.Logs().Contains("no method registered as \"Missing\""));
    // Each turn falls due one rate after the last, so a rate of 0 would never move on.
    panel.InvokeRepeating("Tick", 0.0, 0.0);
    EXPECT_FALSE(panel.IsInvoking("Tick"));
    EXPECT_TRUE(rt.Logs().Contains("needs a repeat rate above 0"));
}

TEST_F(InvokeTest, InvokesGoOnWhileDisabledOrInactiveAndEndWithTheComponent) {
    panel.Invoke("A", 0.1);
    panel.Invoke("B", 0.2);
    panel.SetEnabled(false);
    panel.gameObject().SetActive(false);
    Frames(6);
    // Active again before the destroy, so B, due on frame 12, is missing because its component
    // ended and not because the object was inactive.
    panel.gameObject().SetActive(true);
    Object::Destroy(panel);
    Frames(30);
    EXPECT_EQ(*calls, (Calls{"A@6"}));
}

TEST_F(InvokeTest, CallMethodPassesTypedArguments) {
    EXPECT_TRUE(panel.CallMethod("CloseInfo"));
    EXPECT_TRUE(panel.CallMethod("SetScore", {7, std::string("Ruby")}));
    EXPECT_TRUE(panel.CallMethod("MoveTo", {Vector3(1.5f, 0.0f, -2.0f)}));
    EXPECT_TRUE(panel.CallMethod("ShowStable", {std::vector<int>{1, 2, 3}}));
    // Types must match exactly: 0.5f goes to the float and 2.25 to the double. A plain 0.5 in the
    // float's place is refused, as the next test shows.
    EXPECT_TRUE(panel.CallMethod("Configure", {true, 0.5f, 2.25}));
    EXPECT_TRUE(panel.CallMethod("Total"));
    EXPECT_EQ(*calls, (Calls{"CloseInfo", "Ruby=7", "MoveTo 1.500000,-2.000000", "slots 3",
                             "on 0.500000 2.250000"}));
}

TEST_F(InvokeTest, CallWithWrongArgumentsIsRefusedWithALogLine) {
    struct Case {
        const char* name;
        MethodArgs args;
    };
    const Case cases[] = {
        {"SetScore", {7}},
        {"SetScore", {7.0f, std::string("Ruby")}},
        {"SetScore", {std::string("Ruby"), 7}},
        {"CloseInfo", {1}},
        {"Configure", {true, 0.5, 2.25}},  // a double where a float is taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + DescribeArgs(c.args));
        rt.Logs().Clear();
        EXPECT_FALSE(panel.CallMethod(c.name, c.args));
        EXPECT_TRUE(rt.Logs().Contains("refused a call with " + DescribeArgs(c.args)));
    }
    EXPECT_TRUE(calls->empty());
    panel.CallMethod("SetScore", {1});
    EXPECT_TRUE(rt.Logs().Contains("\"SetScore\" of 'UIFramework'"));
    EXPECT_TRUE(rt.Logs().Contains("Panel) takes (int, string); refused a call with (int)"));
    EXPECT_FALSE(panel.CallMethod("Nothing"));
    EXPECT_TRUE(rt.Logs().Contains("no method registered as \"Nothing\""));
}

// What a call would meet, told beforehand without making it: the same verdict as CallMethod.
TEST_F(InvokeTest, RefusalOfTellsWhetherACallWouldBeTakenWithoutMakingIt) {
    struct Case {
        const char* name;
        MethodArgs args;
        const char* refusal;  // empty when taken
    };
    const Case cases[] = {
        {"CloseInfo", {}, ""},
        {"SetScore", {7, std::string("Ruby")}, ""},
        {"SetScore", {7}, "has \"SetScore\" taking (int, string), not (int)"},
        {"CloseInfo", {1}, "has \"CloseInfo\" taking (), not (int)"},
        {"Configure", {true, 0.5, 2.25}, "has \"Configure\" taking (bool, float, double), not (bool, double, double)"},
        {"Nothing", {}, "has no method registered as \"Nothing\""},
        // A handler registered as a function checks its arguments itself, when called.
        {"A", {1, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + DescribeArgs(c.args));
        const std::optional<std::string> refusal = panel.RefusalOf(c.name, c.args);
        EXPECT_EQ(refusal.value_or(""), c.refusal);
    }
    EXPECT_TRUE(calls->empty());
}

TEST_F(InvokeTest, DestroyedComponentTakesNoCalls) {
    // The mark is set at once, so the call is refused though no frame has run to free the
    // component.
    Object::Destroy(panel);
    EXPECT_FALSE(panel.CallMethod("CloseInfo"));
    EXPECT_TRUE(calls->empty());
}

TEST_F(InvokeTest, MethodOfAnotherTypeIsNotRegistered) {
    // The pointer's class is checked against the component when registering, not when calling.
    panel.RegisterMethod("Poke", &Other::Poke);
    EXPECT_FALSE(panel.HasMethod("Poke"));
    EXPECT_TRUE(rt.Logs().Contains("\"Poke\" is not a method of 'UIFramework'"));
}

TEST_F(InvokeTest, ListenedLambdaLeavesWithItsComponent) {
    Event<int> scored;
    panel.Listen(scored, [this](int points) { Note("scored " + std::to_string(points)); });
    scored.Raise(2);
    Object::Destroy(panel.gameObject());
    // No frame has run since the destroy, yet the lambda is already skipped. The count is checked
    // after the frame that frees the component.
    scored.Raise(3);
    Frames(1);
    EXPECT_EQ(scored.SubscriberCount(), 0u);
    EXPECT_EQ(*calls, (Calls{"scored 2"}));
}


// Ended delayed calls and destroys leave their storage to the next ones: each calls its own
// name, and a call set where a destroy was destroys nothing.
TEST_F(InvokeTest, DelayedCallsSetAsOthersEndCallTheirOwnNames) {
    GameObject& doomed = GameObject::Create("Doomed");
    Object::Destroy(doomed, 1.0 / 60);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    GameObject& kept = GameObject::Create("Kept");
    // Each call is set after the one before it has ended, so no two are pending together and the
    // storage can be taken over each time.
    for (const char* name : {"A", "B", "Tick", "C", "A"}) {
        panel.Invoke(name, 1.0 / 60);
        Frames(1);
    }
    EXPECT_EQ(*calls, (Calls{"A@2", "B@3", "Tick@4", "C@5", "A@6"}));
    EXPECT_EQ(GameObject::Find("Kept"), &kept);
    EXPECT_FALSE(panel.IsInvoking());
}

}
}
