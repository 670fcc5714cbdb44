/*
 * Checks that each Runtime keeps its own single instances, random generator, objects, layers and
 * frame hooks, and in what order a frame and a teardown run. Static calls such as GameObject::Find
 * and Random::Current act on the current runtime, so the plain tests make one current with a
 * Runtime::Scope before using them. The CoreTest ones work on the fixture's rt and let Frames
 * drive it. Order is proved by a shared list of calls: components, hooks and destructors add
 * labels, and the test compares the whole list.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"

#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

struct Counter {
    int value = 0;
};

// Notes its destruction in a list that outlives the runtime.
struct Noted {
    // Single<T>() can build a type that takes the runtime, like this one, as well as a plain one
    // such as Counter.
    explicit Noted(Runtime&) {}
    ~Noted() {
        // The list is set only after construction, so an instance that was not given one goes
        // silently.
        if (calls) calls->push_back(label);
    }
    // Shared ownership keeps the list alive for the destructor, whichever of the test and the
    // runtime lets go first.
    std::shared_ptr<test::CallList> calls;
    std::string label;
};
// Single instances are told apart by type, so a second type is needed to have two noted ones in
// one runtime. The inherited destructor does the noting.
struct NotedToo : Noted {
    using Noted::Noted;
};

class WhoIsCurrent : public Behaviour {
public:
    // Keeps the runtime that was current during the update, for the test to read once Step has
    // returned.
    void Update() override { seen = Runtime::CurrentOrNull(); }
    Runtime* seen = nullptr;
};

TEST(Runtime, TwoRuntimesShareNoSinglesRandomnessOrObjects) {
    Runtime a(RuntimeOptions{.seed = 42});
    Runtime b(RuntimeOptions{.seed = 42});
    a.Single<Counter>().value = 5;
    EXPECT_EQ(b.Single<Counter>().value, 0);

    // Runtime a draws twice before b draws at all. With a shared generator b would get the third
    // number, not the first.
    const int first = a.GetRandom().Range(0, 1000000);
    a.GetRandom().Range(0, 1000000);
    EXPECT_EQ(b.GetRandom().Range(0, 1000000), first);

    {
        Runtime::Scope scope(a);
        GameObject::Create("OnlyInA").tag = "Player";
    }
    // The scope on a has ended, so the name and tag lookups below run against b, where nothing was
    // created.
    Runtime::Scope scope(b);
    EXPECT_EQ(GameObject::Find("OnlyInA"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(&Random::Current(), &b.GetRandom());
}

TEST(Runtime, StepMakesItsRuntimeCurrent) {
    Runtime a;
    Runtime b;
    WhoIsCurrent* probe = nullptr;
    {
        Runtime::Scope scope(a);
        // The component belongs to runtime a and stays alive when the scope ends, so the pointer
        // is still good after the step.
        probe = &GameObject::Create("Probe").AddComponent<WhoIsCurrent>();
    }
    Runtime::Scope scope(b);
    // Called while b is current: the step has to switch to a for the update and put b back before
    // it returns.
    a.Step(kFrame);
    EXPECT_EQ(probe->seen, &a);
    EXPECT_EQ(Runtime::CurrentOrNull(), &b);
}

TEST(Runtime, DropSinglesDropsEveryInstanceNewestFirst) {
    Runtime rt;
    auto calls = test::MakeCallList();
    Noted& first = rt.Single<Noted>();
    first.calls = calls;
    first.label = "~first";
    NotedToo& second = rt.Single<NotedToo>();
    second.calls = calls;
    second.label = "~second";
    // Made last and so dropped first, but it notes nothing; the list shows just the two labelled
    // instances.
    rt.Single<Counter>().value = 3;
    rt.DropSingles();
    EXPECT_EQ(*calls, (Calls{"~second", "~first"}));
    // FindSingle only looks, whereas Single makes what is missing. Asking with Single here would
    // hide a failed drop.
    EXPECT_EQ(rt.FindSingle<Noted>(), nullptr);
    EXPECT_EQ(rt.Single<Counter>().value, 0);
}

// Looks another single instance up while it goes, as a service's destructor may.
struct LooksUpOnTheWayOut {
    Runtime* rt = nullptr;
    ~LooksUpOnTheWayOut() {
        if (rt) rt->Single<Counter>().value += 1;
    }
};

TEST(Runtime, ADroppedSingleIsMadeAfreshWhateverLookedItUpBefore) {
    Runtime rt;
    rt.Single<Counter>().value = 3;
    rt.DropSingle<Counter>();
    EXPECT_EQ(rt.FindSingle<Counter>(), nullptr);
    EXPECT_EQ(rt.Single<Counter>().value, 0);
    // Removes the counter just made, so that the next one is younger than LooksUpOnTheWayOut. An
    // older counter would still be there when that destructor runs, and nothing would be made
    // anew.
    rt.DropSingle<Counter>();
    // Made before the counter, so dropped after it: its destructor makes a counter anew,
    // which the reset drops too.
    rt.Single<LooksUpOnTheWayOut>().rt = &rt;
    rt.Single<Counter>().value = 5;
    // The counter holding 5 goes first, then the destructor makes another and raises it to 1. The
    // final read of 0 shows that neither was left behind.
    rt.DropSingles();
    EXPECT_EQ(rt.FindSingle<Counter>(), nullptr);
    EXPECT_EQ(rt.FindSingle<LooksUpOnTheWayOut>(), nullptr);
    EXPECT_EQ(rt.Single<Counter>().value, 0);
}

TEST(Runtime, TeardownDestroysEveryObjectCleanlyBeforeDroppingSingles) {
    // Declared outside the block so that the notes can be read after the runtime is gone.
    auto calls = test::MakeCallList();
    {
        Runtime rt;
        // Declared after the runtime, so it ends first: the teardown runs when this scope no
        // longer makes rt current.
        Runtime::Scope scope(rt);
        Noted& single = rt.Single<Noted>();
        single.calls = calls;
        single.label = "~single";
        GameObject::Create("Scene object").AddComponent<test::CallLog>(calls);
        GameObject& kept = GameObject::Create("Kept");
        kept.AddComponent<test::CallLog>(calls);
        Object::DontDestroyOnLoad(kept);
        rt.Step(kFrame);
        // Drops the notes of waking and starting, which leaves only what the teardown adds.
        calls->clear();
    }
    // Scene objects go before kept ones and single instances go last, so a component can still
    // reach a service from OnDisable or OnDestroy.
    EXPECT_EQ(*calls, (Calls{"OnDisable:Scene object", "OnDestroy:Scene object", "OnDisable:Kept", "OnDestroy:Kept",
                             "~single"}));
}

TEST(Runtime, TargetFrameRateIsNoneUntilSetAndANonPositiveOneClearsIt) {
    Runtime rt;
    EXPECT_EQ(rt.TargetFrameRate(), 0);
    rt.SetTargetFrameRate(30);
    EXPECT_EQ(rt.TargetFrameRate(), 30);
    // Zero stands for no target, so a negative rate reads back as 0 and not as the value given.
    rt.SetTargetFrameRate(-1);
    EXPECT_EQ(rt.TargetFrameRate(), 0);
    rt.SetTargetFrameRate(60);
    rt.SetTargetFrameRate(0);
    EXPECT_EQ(rt.TargetFrameRate(), 0);
    EXPECT_EQ(Runtime().TargetFrameRate(), 0) << "each runtime has its own";
}

TEST_F(CoreTest, PhaseHooksRunInFrameOrderInTheOrderTheyWereAdded) {
    Logged(GameObject::Create("X"), true);
    std::vector<Subscription> hooks;
    // Listed in an order unlike the frame's, so the result must come from the phase. Only the two
    // Input hooks depend on the order of adding.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "end of frame"}, {FramePhase::LateUpdate, "late update"},
        {FramePhase::Animation, "animation"},     {FramePhase::Navigation, "navigation"},
        {FramePhase::Routines, "routines"},       {FramePhase::Update, "update"},
        {FramePhase::Start, "start"},             {FramePhase::Physics, "physics"},
        {FramePhase::Network, "network"},         {FramePhase::Input, "input"},
        {FramePhase::Input, "input, second hook"},
    };
    for (const auto& [phase, label] : phases)
        hooks.push_back(rt.OnPhase(phase, [this, label = std::string(label)] { Note(label); }));
    calls->clear();
    Frames(1);
    // Within a phase the components come before the hooks: Start:X precedes "start", and
    // LateUpdate:X precedes "late update".
    EXPECT_EQ(*calls, (Calls{"input", "input, second hook", "network", "physics", "navigation", "Start:X", "start",
                             "Update:X", "update", "routines", "animation", "LateUpdate:X", "late update",
                             "end of frame"}));
    // Letting a Subscription go removes its hook, so the next frame holds only the component's own
    // calls.
    hooks.clear();
    calls->clear();
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Update:X", "LateUpdate:X"}));
}

TEST_F(CoreTest, StepDuringAFrameIsRefused) {
    int frames = 0;
    // The hook steps the runtime that is running it. If that were allowed, each inner frame would
    // run the hook again without end.
    Subscription hook = rt.OnPhase(FramePhase::Update, [&] {
        ++frames;
        rt.Step(kFrame);
    });
    Frames(1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(rt.GetTime().frameCount(), 1);
    EXPECT_TRUE(rt.Logs().Contains("during a frame"));
}

TEST(Random, DrawsStayInTheirRanges) {
    Random random(1);
    bool sawMin = false;
    bool sawTop = false;
    // With four possible whole numbers, 3 to 6, this many draws meet both ends, and the fixed seed
    // makes each run the same.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(3, 7);
        ASSERT_GE(v, 3);
        // Whole-number ranges leave out their upper end, while the float draws below may reach
        // theirs.
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawTop |= v == 6;
        const float f = random.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const float u = random.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    // An empty or reversed whole-number range gives its first argument back.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The width of this range does not fit in an int, so computing it as max - min in int would
    // overflow.
    EXPECT_EQ(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) <
                  std::numeric_limits<int>::max(),
              true);
    const float reversed = random.Range(2.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 2.0f);
}

TEST(Random, SameSeedSameDrawsAndInitStateStartsOver) {
    Random a(99);
    Random b(99);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(a.Range(0, 100));
    for (int v : first) EXPECT_EQ(b.Range(0, 100), v);
    // Starts the sequence over after five draws, so the same five values must come again.
    a.InitState(99);
    for (int v : first) EXPECT_EQ(a.Range(0, 100), v);
}

TEST(Random, ScriptedDrawsComeFirstClampedToEachRangeThenTheGeneratorGoesOn) {
    Random scripted(5);
    Random plain(5);
    // Each value answers one draw: 7 fits, 12.9 becomes 9 in a range that ends before 10, 0.25
    // fits, -3 rises to 0 and 2 falls to 1.
    scripted.Script({7, 12.9, 0.25, -3, 2});
    EXPECT_EQ(scripted.Range(0, 10), 7);
    EXPECT_EQ(scripted.Range(0, 10), 9);  // clamped below max
    EXPECT_EQ(scripted.Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(scripted.value(), 0.0f);
    EXPECT_EQ(scripted.value(), 1.0f);
    // Scripted draws take nothing from the generator, so the sixth draw here equals the first of
    // the plain one.
    EXPECT_EQ(scripted.Range(0, 1000000), plain.Range(0, 1000000));
}

TEST_F(CoreTest, LayersHaveTheBuiltInNamesAndMoreCanBeNamed) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Horses"), -1);
    // Default is bit 0 and Water bit 4, which gives 1 + 16. The unknown name adds no bit and does
    // not spoil the rest.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nowhere"}), 1 | 16);
    EXPECT_TRUE(rt.GetLayers().SetName(8, "Horses"));
    // A name set at run time counts at once: layer 8 gives 1 << 8 = 256 and layer 5 gives 32.
    EXPECT_EQ(LayerMask::GetMask({"Horses", "UI"}), 256 | 32);
    EXPECT_EQ(LayerMask::LayerToName(8), "Horses");
    // Layers run from 0 to 31, one for each bit of a mask, so 32 is refused. The next call is
    // refused because UI already names layer 5.
    EXPECT_FALSE(rt.GetLayers().SetName(32, "Beyond"));
    EXPECT_FALSE(rt.GetLayers().SetName(9, "UI"));
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask mask = LayerMask::GetMask({"Horses"});
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(31));
}

}
}
