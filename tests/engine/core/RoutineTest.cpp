/*
 * Drives coroutines owned by a Host component and checks when they resume, in what order, what
 * stops them and when their frames are freed. Routines append labels to the call log, most of them
 * stamped with "@" and the frame count, while the tests step the runtime with Frames() and compare
 * the log as a whole. The count starts at 0, so "@0" marks code that ran before any frame. Frames
 * last a sixtieth of a second, and the expected stamps of timed waits depend on that. Where
 * freeing matters, a shared flag set by a guard inside the routine outlives the routine and tells
 * the test.
 */
#include "tests/engine/core/CoreTest.h"

#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

class Host : public Behaviour {};

std::string At(World* w) { return "@" + std::to_string(w->rt.GetTime().frameCount()); }

// The label is taken by value because a coroutine copies its parameters into its frame; a
// reference to the caller's temporary string would dangle after the first wait.
Routine NoteAfter(World* w, std::string label, double seconds, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime{seconds};
    else co_await WaitForSeconds{seconds};
    w->Note(label + At(w));
}

// Has no end of its own, so its notes stop only when something from outside stops the routine.
Routine EveryFrame(World* w, std::string label) {
    for (;;) {
        co_await NextFrame{};
        w->Note(label + At(w));
    }
}

// Sets its flag when its frame is destroyed, to show that stopped routines are freed.
struct FrameGuard {
    std::shared_ptr<bool> freed;
    ~FrameGuard() { *freed = true; }
};

Routine Child(World* w, std::shared_ptr<bool> freed) {
    // As a local of the coroutine the guard lives in its frame, so it fires both when the routine
    // runs to its end and when it is destroyed at a wait.
    FrameGuard guard{freed};
    w->Note("child begins" + At(w));
    co_await NextFrame{};
    w->Note("child ends" + At(w));
}

Routine Parent(World* w, std::shared_ptr<bool> childFreed) {
    w->Note("parent begins" + At(w));
    // The child runs at once up to its own first wait, and the parent goes on in the same frame in
    // which the child ends.
    co_await Child(w, childFreed);
    w->Note("parent resumes" + At(w));
    co_await NextFrame{};
    w->Note("parent ends" + At(w));
}

Routine LongWait(std::shared_ptr<bool> freed) {
    FrameGuard guard{freed};
    // Ten seconds are 600 frames at normal time scale, far more than the tests using this run, so
    // the flag can only be set by destroying the waiting routine.
    co_await WaitForSeconds{10};
}

// Two guards in two frames, the outer one suspended on the inner, show whether destruction reaches
// both levels.
Routine NestedLongWait(std::shared_ptr<bool> outerFreed, std::shared_ptr<bool> innerFreed) {
    FrameGuard guard{outerFreed};
    co_await LongWait(innerFreed);
}

// The wait comes first so that the exception is thrown while a frame runs, not inside
// StartCoroutine.
Routine Failing() {
    co_await NextFrame{};
    throw std::runtime_error("lost a shoe");
}

Routine FailingChild() {
    co_await NextFrame{};
    throw std::runtime_error("thrown below");
}

Routine Catching(World* w) {
    try {
        co_await FailingChild();
    } catch (const std::exception& e) {
        w->Note(std::string("caught ") + e.what());
    }
}

// Holds N values over two frames and says whether they were still its own.
template <std::size_t N>
Routine Holding(World* w, std::string label, int seed) {
    // The array is used again after the waits, so it must be kept in the coroutine's frame; N
    // thereby sets the size of that frame.
    std::array<int, N> values;
    for (std::size_t i = 0; i < N; ++i) values[i] = seed + static_cast<int>(i);
    co_await NextFrame{};
    co_await NextFrame{};
    bool intact = true;
    // The values are worked out anew from the seed, so any that another routine overwrote during
    // the two waits show up as "changed".
    for (std::size_t i = 0; i < N; ++i) intact = intact && values[i] == seed + static_cast<int>(i);
    w->Note(label + (intact ? " intact" : " changed") + At(w));
}

class RoutineTest : public CoreTest {
protected:
    // The base class is built before this member, so the runtime exists by the time the object is
    // created.
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, CodeBeforeTheFirstWaitRunsInsideStartCoroutine) {
    auto freed = std::make_shared<bool>(false);
    host.StartCoroutine(Parent(this, freed));
    EXPECT_EQ(*calls, (Calls{"parent begins@0", "child begins@0"}));
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
    auto freed = std::make_shared<bool>(false);
    host.StartCoroutine(Parent(this, freed));
    Frames(3);
    // "child ends" and "parent resumes" share frame 1: returning to the caller costs no extra
    // frame. The parent's own wait then ends in frame 2, and the third frame adds nothing.
    EXPECT_EQ(*calls, (Calls{"parent begins@0", "child begins@0", "child ends@1", "parent resumes@1", "parent ends@2"}));
    EXPECT_TRUE(*freed);
}

TEST_F(RoutineTest, ExceptionFromANestedRoutineReachesItsCaller) {
    host.StartCoroutine(Catching(this));
    Frames(2);
    EXPECT_EQ(*calls, (Calls{"caught thrown below"}));
}

TEST_F(RoutineTest, UncaughtExceptionIsLoggedAndEndsTheRoutine) {
    host.StartCoroutine(Failing());
    // The routine throws in frame 1; the four frames after it show that it is not resumed and the
    // error not logged again.
    Frames(5);
    std::size_t errors = 0;
    for (const LogLine& line : rt.Logs().Lines())
        if (line.level == LogLevel::Error && line.text.find("lost a shoe") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
}

TEST_F(RoutineTest, WaitOfOneSecondResumesOnTheSixtiethFrameAfterItBegan) {
    host.StartCoroutine(NoteAfter(this, "outside", 1.0, false));
    Frames(5);
    host.StartCoroutine(NoteAfter(this, "after five", 1.0, false));
    Frames(70);
    // One second is 60 frames, counted from where the wait began: from 0 it ends at 60, from 5 at
    // 65.
    EXPECT_EQ(*calls, (Calls{"outside@60", "after five@65"}));
}

TEST_F(RoutineTest, WaitTimingFollowsTheTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        double timeScale;
        Calls expected;
    };
    // At scale 2 each frame adds a thirtieth of a second of scaled time, so one second takes 30
    // frames; at scale 0 scaled time stands still and that wait never ends.
    const Case cases[] = {
        {1.0, {"scaled@60", "realtime@60"}},
        {2.0, {"scaled@30", "realtime@60"}},
        {0.0, {"realtime@60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // A fresh World for each case restarts the frame count at 0 and gives the case its own
        // log.
        World w;
        Host& h = GameObject::Create("Host").AddComponent<Host>();
        w.rt.GetTime().SetTimeScale(c.timeScale);
        h.StartCoroutine(NoteAfter(&w, "scaled", 1.0, false));
        h.StartCoroutine(NoteAfter(&w, "realtime", 1.0, true));
        w.Frames(120);
        EXPECT_EQ(*w.calls, c.expected);
    }
}

TEST_F(RoutineTest, TimeReportsScaledAndUnscaledClocks) {
    Time& time = rt.GetTime();
    time.SetTimeScale(0.5);
    Frames(60);
    // The clocks are sums of sixty steps and get a wider tolerance than the single-step deltas: 60
    // frames at scale 0.5 make 0.5 scaled seconds and 1.0 unscaled.
    EXPECT_NEAR(time.time(), 0.5, 1e-9);
    EXPECT_NEAR(time.deltaTime(), kFrame * 0.5, 1e-12);
    EXPECT_NEAR(time.unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(time.unscaledDeltaTime(), kFrame, 1e-12);
    EXPECT_NEAR(time.realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(time.frameCount(), 60);
    // A negative scale is not taken; the earlier 0.5 stays in force.
    time.SetTimeScale(-1.0);
    EXPECT_EQ(time.timeScale(), 0.5);
    EXPECT_EQ(&Time::Current(), &time);
}

TEST_F(RoutineTest, WaitsResumeInTheRoutinePhaseBetweenUpdateAndLateUpdate) {
    test::CallLog& log = Logged(host.gameObject(), true);
    bool ready = false;
    log.on["Update"] = [&] {
        if (rt.GetTime().frameCount() == 1) {
            // The lambda has no captures and gets its data as parameters. Captures would live in
            // the temporary lambda object, which is gone once this statement ends, while
            // parameters are copied into the coroutine's frame. Being started in the Update of
            // frame 1, the routine resumes in frame 2, not later in frame 1.
            host.StartCoroutine([](World* w) -> Routine {
                co_await NextFrame{};
                w->Note("next frame" + At(w));
                // Awaited in the routine phase of frame 2, this resumes in that same frame, after
                // LateUpdate.
                co_await EndOfFrame{};
                w->Note("end of frame" + At(w));
            }(this));
        }
        // Set during Update, the flag is seen by the routine phase that follows, so "until" is
        // stamped 3 and not 4.
        if (rt.GetTime().frameCount() == 3) ready = true;
    };
    host.StartCoroutine([](World* w, bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        w->Note("until" + At(w));
        co_await WaitWhile{[flag] { return *flag; }};
        w->Note("while" + At(w));
    }(this, &ready));
    // Drops what the log gathered while the component was being added, so the comparison starts
    // with Start.
    calls->clear();
    Frames(4);
    ready = false;
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Start:Host", "Update:Host", "LateUpdate:Host", "Update:Host", "next frame@2",
                             "LateUpdate:Host", "end of frame@2", "Update:Host", "until@3", "LateUpdate:Host",
                             "Update:Host", "LateUpdate:Host", "Update:Host", "while@5", "LateUpdate:Host"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
    host.StartCoroutine(EveryFrame(this, "tick"));
    Frames(1);
    host.SetEnabled(false);
    Frames(1);
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    host.SetEnabled(true);
    // The tick of frame 2 came while the component was disabled; frames 3 and 4 stay silent
    // because reactivating the object does not bring a stopped routine back.
    Frames(2);
    EXPECT_EQ(*calls, (Calls{"tick@1", "tick@2"}));
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesBelowIt) {
    GameObject& parent = GameObject::Create("Parent");
    host.transform().SetParent(&parent.transform());
    host.StartCoroutine(EveryFrame(this, "tick"));
    // Only the parent is switched off and on, before the first wait is over, so not even one tick
    // may appear.
    parent.SetActive(false);
    parent.SetActive(true);
    Frames(2);
    EXPECT_TRUE(calls->empty());
}

TEST_F(RoutineTest, StartCoroutineOnAnInactiveObjectIsRefused) {
    host.gameObject().SetActive(false);
    RoutineHandle handle = host.StartCoroutine([](World* w) -> Routine {
        w->Note("ran");
        co_return;
    }(this));
    // A refused routine gives an empty handle, and not even the code before its first wait runs.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(calls->empty());
    EXPECT_TRUE(rt.Logs().Contains("inactive"));
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyTheGivenRoutineOfThisComponent) {
    RoutineHandle a = host.StartCoroutine(EveryFrame(this, "a"));
    RoutineHandle b = host.StartCoroutine(EveryFrame(this, "b"));
    Host& other = GameObject::Create("Other").AddComponent<Host>();
    other.StopCoroutine(b);  // not its routine
    Frames(1);
    host.StopCoroutine(a);
    Frames(1);
    host.StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"a@1", "b@1", "b@2"}));
}

TEST_F(RoutineTest, RoutineMayStopItselfAndItsCodeRunsToItsNextWait) {
    // The handle is passed by address because it exists only after StartCoroutine returns. By then
    // the routine is at its first wait, so the handle is filled in before frame 1 reads it.
    RoutineHandle self;
    self = host.StartCoroutine([](World* w, Host* h, RoutineHandle* me) -> Routine {
        co_await NextFrame{};
        h->StopCoroutine(*me);
        w->Note("after stop");
        co_await NextFrame{};
        w->Note("never");
    }(this, &host, &self));
    Frames(3);
    EXPECT_EQ(*calls, (Calls{"after stop"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesItsRoutinesAtOnceEvenMidWait) {
    auto outer = std::make_shared<bool>(false);
    auto inner = std::make_shared<bool>(false);
    host.StartCoroutine(NestedLongWait(outer, inner));
    Frames(1);
    EXPECT_FALSE(*outer);
    // The flags are checked right after this call, with no frame in between: the routines are
    // freed by Destroy itself. The extra frame at the end shows the runtime can go on without
    // them.
    Object::Destroy(host.gameObject());
    EXPECT_TRUE(*outer);
    EXPECT_TRUE(*inner);
    Frames(1);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
    host.StartCoroutine([](World* w, Host* h) -> Routine {
        co_await NextFrame{};
        // The routine is running when its owner goes, so it cannot be freed here; it carries on to
        // the next wait and ends there.
        Object::Destroy(h->gameObject());
        w->Note("still running");
        co_await NextFrame{};
        w->Note("never");
    }(this, &host));
    Frames(3);
    EXPECT_EQ(*calls, (Calls{"still running"}));
}

Routine DestroyOwnerBelow(World* w, Host* h, std::shared_ptr<bool> freed) {
    FrameGuard guard{freed};
    co_await NextFrame{};
    Object::Destroy(h->gameObject());
    co_await NextFrame{};
    w->Note("never");
}

TEST_F(RoutineTest, OwnerDestroyedFromANestedRoutineEndsTheWholeChain) {
    auto childFreed = std::make_shared<bool>(false);
    host.StartCoroutine([](World* w, Host* h, std::shared_ptr<bool> freed) -> Routine {
        co_await DestroyOwnerBelow(w, h, freed);
        w->Note("never either");
    }(this, &host, childFreed));
    Frames(1);
    // The child dies at its second wait, still within frame 1. Its caller is not resumed by that,
    // as the empty log shows two frames later.
    EXPECT_TRUE(*childFreed);
    Frames(2);
    EXPECT_TRUE(calls->empty());
}

TEST_F(RoutineTest, RuntimeTeardownFreesWaitingRoutines) {
    auto freed = std::make_shared<bool>(false);
    {
        // The inner World ends with the block, one frame into the ten-second wait; the flag is
        // held outside so that it can still be read.
        World other;
        Host& h = GameObject::Create("Host").AddComponent<Host>();
        h.StartCoroutine(LongWait(freed));
        other.Frames(1);
    }
    EXPECT_TRUE(*freed);
}


// Ended routines leave their storage to the next ones: each new one waits its own wait, keeps
// its own locals (small frames and large), and answers to no old handle.
TEST_F(RoutineTest, RoutinesStartedAsOthersEndKeepTheirOwnWaitsLocalsAndHandles) {
    std::vector<RoutineHandle> ended;
    Calls expected;
    for (int round = 0; round < 4; ++round) {
        const std::string r = std::to_string(round);
        // Each round lasts three frames, so rounds begin at 0, 3, 6 and 9; round 1 expects its
        // short wait at 4 and both holders at 5.
        const int begin = static_cast<int>(rt.GetTime().frameCount());
        const RoutineHandle shortWait = host.StartCoroutine(NoteAfter(this, "short " + r, 1.0 / 60, false));
        const RoutineHandle small = host.StartCoroutine(Holding<100>(this, "small " + r, round * 1000));
        const RoutineHandle large = host.StartCoroutine(Holding<1500>(this, "large " + r, round * 7000));
        // The old handles are used only after the new routines have started, when storage may have
        // been taken over; a stale handle that still matched would stop a new routine and its note
        // would be missing.
        for (const RoutineHandle& old : ended) host.StopCoroutine(old);
        Frames(3);
        ended.insert(ended.end(), {shortWait, small, large});
        expected.push_back("short " + r + "@" + std::to_string(begin + 1));
        expected.push_back("small " + r + " intact@" + std::to_string(begin + 2));
        expected.push_back("large " + r + " intact@" + std::to_string(begin + 2));
    }
    EXPECT_EQ(*calls, expected);
}

}
}
