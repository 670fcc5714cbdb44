/*
 * Checks the order of lifecycle callbacks and what destroying does, by having components write
 * into a shared call list that is compared whole. The longer sequences are rows of a table, each
 * arranged and acted out in its own World; the others are tests on the CoreTest fixture. Where
 * calls from the setup would get in the way, the list is cleared first. Object::Destroy marks its
 * target at once, while OnDisable, OnDestroy and freeing wait for the end of the frame.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

struct OrderCase {
    const char* name;
    std::function<void(World&)> arrange;
    std::function<void(World&)> act;
    Calls expected;
};

// Waking waits until the builder has finished, then goes depth first. That is why B can be made
// inactive and C disabled after their objects are made: B and B1 never wake, and C gets Awake
// without OnEnable.
void RegisterOldAndLevel(World& w) {
    SceneManager& scenes = w.rt.GetSceneManager();
    scenes.Register("Old", [&w](Scene&) { w.Logged(GameObject::Create("O")); });
    scenes.Register("Level", [&w](Scene&) {
        GameObject& a = GameObject::Create("A");
        w.Logged(a);
        GameObject& b = GameObject::Create("B");
        w.Logged(b);
        b.SetActive(false);
        w.Logged(GameObject::Create("B1", &b.transform()));
        // Made after B but under A: depth first puts it before B.
        w.Logged(GameObject::Create("A1", &a.transform()));
        w.Logged(GameObject::Create("C")).SetEnabled(false);
    });
}

// Lives in the kept scene, so its listener outlasts a load and can note sceneLoaded between the
// last waking and the first Start.
GameObject& MakeKept(World& w) {
    GameObject& kept = GameObject::Create("K");
    kept.AddComponent<SceneListener>(w.calls);
    Object::DontDestroyOnLoad(kept);
    return kept;
}

const OrderCase kOrderCases[] = {
    {"LoadScene",
     [](World& w) {
         // Old's object is disabled and destroyed before anything in Level wakes. Start is
         // expected though act runs no frame, so LoadScene runs the first Starts itself before it
         // returns.
         RegisterOldAndLevel(w);
         w.rt.GetSceneManager().LoadScene("Old");
         MakeKept(w);
     },
     [](World& w) { w.rt.GetSceneManager().LoadScene("Level"); },
     {"OnDisable:O", "OnDestroy:O", "Awake:A", "OnEnable:A", "Awake:A1", "OnEnable:A1", "Awake:C",
      "sceneLoaded(Level):K", "Start:A", "Start:A1"}},
    {"Instantiate",
     [](World& w) {
         // The root's name gets (Clone) added, its children's names do not. Awake and OnEnable run
         // before Instantiate returns, Start waits for the frame, and the inactive Bag gets no
         // call.
         w.rt.GetTemplates().Register("Horse", [&w](GameObject& root) {
             w.Logged(root);
             w.Logged(GameObject::Create("Saddle", &root.transform()));
             GameObject& bag = GameObject::Create("Bag", &root.transform());
             bag.SetActive(false);
             w.Logged(bag);
         });
     },
     [](World& w) {
         Object::Instantiate("Horse");
         w.Note("returned");
         w.Frames(1);
     },
     {"Awake:Horse(Clone)", "OnEnable:Horse(Clone)", "Awake:Saddle", "OnEnable:Saddle", "returned",
      "Start:Horse(Clone)", "Start:Saddle"}},
    {"SetActive",
     [](World& w) {
         GameObject& p = GameObject::Create("P");
         // Inactive before the logs are added, so nothing wakes until act; then P goes before its
         // child Q.
         p.SetActive(false);
         w.Logged(p);
         w.Logged(GameObject::Create("Q", &p.transform()));
         w.subject = &p;
     },
     [](World& w) {
         w.subject->SetActive(true);
         w.Note("frame");
         w.Frames(1);
         // Turning it off and on again repeats OnDisable and OnEnable, but neither Awake nor
         // Start, even with a frame after it.
         w.subject->SetActive(false);
         w.subject->SetActive(true);
         w.Frames(1);
     },
     {"Awake:P", "OnEnable:P", "Awake:Q", "OnEnable:Q", "frame", "Start:P", "Start:Q", "OnDisable:P", "OnDisable:Q",
      "OnEnable:P", "OnEnable:Q"}},
    {"ObjectThatStartsInactiveInAScene",
     [](World& w) {
         w.rt.GetSceneManager().Register("Level", [&w](Scene&) {
             GameObject& r = GameObject::Create("R");
             w.Logged(r);
             GameObject& s = GameObject::Create("S", &r.transform());
             s.SetActive(false);
             w.Logged(s);
             w.subject = &s;
         });
         w.rt.GetSceneManager().LoadScene("Level");
         w.Frames(1);
     },
     [](World& w) {
         // S missed the waking and the Start of its scene load. It gets them now, Awake at once
         // and Start in the next frame.
         w.subject->SetActive(true);
         w.Note("frame");
         w.Frames(1);
     },
     {"Awake:S", "OnEnable:S", "frame", "Start:S"}},
    {"KeptObjectAcrossTwoLoads",
     [](World& w) {
         SceneManager& scenes = w.rt.GetSceneManager();
         scenes.Register("First", [&w](Scene&) { w.Logged(GameObject::Create("X")); });
         scenes.Register("Second", [&w](Scene&) { w.Logged(GameObject::Create("Y")); });
         // K carries a log as well as its listener, and has started before act. The loads bring it
         // no call but sceneLoaded, which shows that it is neither disabled nor woken again.
         w.Logged(MakeKept(w));
         w.Frames(1);
     },
     [](World& w) {
         w.rt.GetSceneManager().LoadScene("First");
         w.Frames(1);
         w.rt.GetSceneManager().LoadScene("Second");
         w.Frames(1);
     },
     {"Awake:X", "OnEnable:X", "sceneLoaded(First):K", "Start:X", "OnDisable:X", "OnDestroy:X", "Awake:Y",
      "OnEnable:Y", "sceneLoaded(Second):K", "Start:Y"}},
};

TEST(Lifecycle, OrderOfCalls) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        World w;
        c.arrange(w);
        w.calls->clear();
        c.act(w);
        EXPECT_EQ(*w.calls, c.expected);
    }
}

// Writes "~:<name>" when freed, to show that freeing comes after the callbacks.
class Freed : public Behaviour {
public:
    explicit Freed(std::shared_ptr<test::CallList> calls) : calls_(std::move(calls)) {}
    // Reads the object's name while being freed, so a component has to be freed before the object
    // that holds it.
    ~Freed() override { calls_->push_back("~:" + gameObject().name); }
    void OnDisable() override { calls_->push_back("OnDisable:" + gameObject().name); }
    void OnDestroy() override { calls_->push_back("OnDestroy:" + gameObject().name); }

private:
    std::shared_ptr<test::CallList> calls_;
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("saddle strap snapped"); }
};

class Subscriber : public Behaviour {
public:
    Subscriber(Event<int>& event, std::shared_ptr<test::CallList> calls) : calls_(std::move(calls)) {
        Listen(event, &Subscriber::OnValue);
    }
    void OnValue(int value) {
        calls_->push_back(gameObject().name + "=" + std::to_string(value));
        if (onValue) onValue();
    }
    std::function<void()> onValue;

private:
    std::shared_ptr<test::CallList> calls_;
};

TEST_F(CoreTest, ObjectMadeDuringAFrameStartsOnTheNextOne) {
    GameObject& spawner = GameObject::Create("Spawner");
    // Passing true adds Update and LateUpdate to the notes; without it those are left out.
    Logged(spawner, true).on["Update"] = [&] {
        // New wakes at once, in the middle of the Update pass, but is left out of that frame's
        // LateUpdate too. Its Start and first Update come in frame 2.
        if (rt.GetTime().frameCount() == 1) Logged(GameObject::Create("New"), true);
    };
    calls->clear();
    Frames(2);
    EXPECT_EQ(*calls, (Calls{"Start:Spawner", "Update:Spawner", "Awake:New", "OnEnable:New", "LateUpdate:Spawner",
                             "Start:New", "Update:Spawner", "Update:New", "LateUpdate:Spawner", "LateUpdate:New"}));
}

TEST_F(CoreTest, SiblingDestroyedDuringUpdateGetsNoLaterCallbackAndItsRefReadsEmpty) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    test::CallLog& firstLog = Logged(first, true);
    Ref<test::CallLog> secondRef = &Logged(second, true);
    Frames(1);
    calls->clear();
    bool refEmptyAtOnce = false;
    firstLog.on["Update"] = [&] {
        // Second would be updated next in this very pass. It gets no Update or LateUpdate, and its
        // OnDisable and OnDestroy come after First's LateUpdate.
        Object::Destroy(second);
        refEmptyAtOnce = !secondRef;
        firstLog.on.erase("Update");
    };
    Frames(2);
    EXPECT_TRUE(refEmptyAtOnce);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(*calls, (Calls{"Update:First", "LateUpdate:First", "OnDisable:Second", "OnDestroy:Second",
                             "Update:First", "LateUpdate:First"}));
}

TEST_F(CoreTest, DestroyIsMarkedAtOnceAndFreedAtTheEndOfTheFrameAfterOnDisableAndOnDestroy) {
    GameObject& horse = GameObject::Create("Horse");
    Ref<GameObject> horseRef = &horse;
    horse.AddComponent<Freed>(calls);
    const std::size_t live = rt.Objects().LiveCount();

    Object::Destroy(horse);
    EXPECT_FALSE(horseRef);
    EXPECT_TRUE(horse.IsDestroyed());
    EXPECT_EQ(GameObject::Find("Horse"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Freed>(), nullptr);
    EXPECT_TRUE(calls->empty());
    // The count still includes the marked objects, which is why the reference to horse could be
    // used above.
    EXPECT_EQ(rt.Objects().LiveCount(), live);

    Frames(1);
    EXPECT_EQ(*calls, (Calls{"OnDisable:Horse", "OnDestroy:Horse", "~:Horse"}));
    // The object, its Transform and its component.
    EXPECT_EQ(rt.Objects().LiveCount(), live - 3);
}

TEST_F(CoreTest, DestroyWithDelayMarksWhenTheScaledDelayHasRunOut) {
    GameObject& flag = GameObject::Create("Flag");
    Ref<GameObject> flagRef = &flag;
    Logged(flag);
    Object::Destroy(flag, 1.0);
    calls->clear();
    // These are 59 of the 60 frames that make 1 s. The ten frames at time scale 0 add nothing, so
    // the single frame after them completes the delay, and the callbacks come in that same frame.
    Frames(59);
    EXPECT_TRUE(flagRef);
    rt.GetTime().SetTimeScale(0.0);
    Frames(10);
    EXPECT_TRUE(flagRef);
    rt.GetTime().SetTimeScale(1.0);
    Frames(1);
    EXPECT_FALSE(flagRef);
    EXPECT_EQ(*calls, (Calls{"Start:Flag", "OnDisable:Flag", "OnDestroy:Flag"}));
}

TEST_F(CoreTest, DestroyingAParentDestroysItsChildren) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    Logged(parent);
    Ref<test::CallLog> childLog = &Logged(child);
    calls->clear();
    Object::Destroy(parent);
    EXPECT_FALSE(childLog);
    EXPECT_EQ(GameObject::Find("Parent/Child"), nullptr);
    Frames(1);
    // The whole tree is disabled before any of it is destroyed, parent before child in both
    // passes.
    EXPECT_EQ(*calls, (Calls{"OnDisable:Parent", "OnDisable:Child", "OnDestroy:Parent", "OnDestroy:Child"}));
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
    GameObject& horse = GameObject::Create("Horse");
    Ref<test::CallLog> log = &Logged(horse);
    calls->clear();
    Object::Destroy(*log);
    EXPECT_EQ(horse.GetComponent<test::CallLog>(), nullptr);
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"OnDisable:Horse", "OnDestroy:Horse"}));
    EXPECT_FALSE(horse.IsDestroyed());
    EXPECT_EQ(horse.GetComponents<Component>().size(), 1u);  // only its Transform
}

TEST_F(CoreTest, ATransformCannotBeDestroyedOnItsOwn) {
    GameObject& horse = GameObject::Create("Horse");
    Object::Destroy(horse.transform());
    Frames(1);
    EXPECT_FALSE(horse.IsDestroyed());
    EXPECT_TRUE(rt.Logs().Contains("cannot be destroyed on its own"));
}

TEST_F(CoreTest, DestroyedChildStaysListedUntilFreedWhileDetachChildrenActsAtOnce) {
    GameObject& list = GameObject::Create("List");
    GameObject& row0 = GameObject::Create("Row0", &list.transform());
    GameObject::Create("Row1", &list.transform());
    Object::Destroy(row0);
    // Code that counts children or walks them by index still meets the destroyed row until the
    // frame ends.
    EXPECT_EQ(list.transform().childCount(), 2);
    Frames(1);
    EXPECT_EQ(list.transform().childCount(), 1);

    // The detached row becomes a root and lives on, so Row2 takes index 0 at once instead of
    // following Row1.
    list.transform().DetachChildren();
    GameObject::Create("Row2", &list.transform());
    EXPECT_EQ(list.transform().childCount(), 1);
    EXPECT_EQ(list.transform().GetChild(0)->gameObject().name, "Row2");
    ASSERT_NE(GameObject::Find("Row1"), nullptr);
    EXPECT_EQ(GameObject::Find("Row1")->transform().parent(), nullptr);
}

TEST_F(CoreTest, SubscriberDestroyedInTheMiddleOfARaiseIsSkipped) {
    Event<int> changed;
    Subscriber& a = GameObject::Create("A").AddComponent<Subscriber>(changed, calls);
    Subscriber& b = GameObject::Create("B").AddComponent<Subscriber>(changed, calls);
    GameObject::Create("C").AddComponent<Subscriber>(changed, calls);
    a.onValue = [&] {
        Object::Destroy(b.gameObject());
        a.onValue = nullptr;
    };
    // A destroys B before its turn comes; B is passed over, and C, further on, is still reached.
    changed.Raise(1);
    Frames(1);  // b is freed, and its subscription with it
    changed.Raise(2);
    EXPECT_EQ(*calls, (Calls{"A=1", "C=1", "A=2", "C=2"}));
    EXPECT_EQ(changed.SubscriberCount(), 2u);
}

TEST_F(CoreTest, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
    GameObject& horse = GameObject::Create("Horse");
    horse.SetActive(false);
    test::CallLog& log = Logged(horse, true);
    // The object is inactive, so adding the log woke nothing, and the behaviour is disabled before
    // it could get OnEnable.
    log.SetEnabled(false);
    horse.SetActive(true);
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Awake:Horse"}));
    EXPECT_FALSE(log.isActiveAndEnabled());

    calls->clear();
    log.SetEnabled(true);
    EXPECT_TRUE(log.isActiveAndEnabled());
    Frames(1);
    log.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"OnEnable:Horse", "Start:Horse", "Update:Horse", "LateUpdate:Horse", "OnDisable:Horse"}));
}

TEST_F(CoreTest, BehaviourDisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    GameObject& horse = GameObject::Create("Horse");
    test::CallLog& log = Logged(horse);
    // Awake and OnEnable ran when the log was added to the active object. Start is held back
    // through both frames and comes with the first frame after enabling; Awake is not repeated.
    log.SetEnabled(false);
    Frames(2);
    log.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Awake:Horse", "OnEnable:Horse", "OnDisable:Horse", "OnEnable:Horse", "Start:Horse"}));
}

TEST_F(CoreTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("Faulty").AddComponent<Thrower>();
    // Made after Faulty, so its Update comes after the throw and shows that the rest of the pass
    // still runs.
    Logged(GameObject::Create("Sound"), true);
    calls->clear();
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Start:Sound", "Update:Sound", "LateUpdate:Sound"}));
    EXPECT_TRUE(rt.Logs().Contains("Update of 'Faulty'"));
    EXPECT_TRUE(rt.Logs().Contains("saddle strap snapped"));
}

TEST_F(CoreTest, ApplicationPauseReachesAwakeComponentsOfActiveObjects) {
    Logged(GameObject::Create("Shown"));
    GameObject& hidden = GameObject::Create("Hidden");
    // Awake before it is hidden, so being inactive is the reason it hears nothing.
    Logged(hidden);
    hidden.SetActive(false);
    calls->clear();
    rt.SendApplicationPause(true);
    rt.SendApplicationPause(false);
    EXPECT_EQ(*calls, (Calls{"OnApplicationPause(true):Shown", "OnApplicationPause(false):Shown"}));
}

TEST_F(CoreTest, TheGameEndingReachesAwakeComponentsOfActiveObjectsOnce) {
    Logged(GameObject::Create("Shown"));
    GameObject& hidden = GameObject::Create("Hidden");
    Logged(hidden);
    hidden.SetActive(false);
    calls->clear();
    EXPECT_FALSE(rt.applicationQuit());
    rt.SendApplicationQuit();
    // The first call has already told the components, so the second sends nothing more.
    rt.SendApplicationQuit();
    EXPECT_TRUE(rt.applicationQuit());
    EXPECT_EQ(*calls, (Calls{"OnApplicationQuit:Shown"}));
}

TEST_F(CoreTest, ChildAddedUnderADestroyedParentIsBornDestroyed) {
    GameObject& parent = GameObject::Create("Parent");
    Object::Destroy(parent);
    // The parent is marked but not yet freed, so its transform can still be used. The child takes
    // on the mark, never wakes, and so gets no OnDisable or OnDestroy at the frame's end.
    GameObject& child = GameObject::Create("Child", &parent.transform());
    Logged(child);
    EXPECT_TRUE(child.IsDestroyed());
    Frames(1);
    EXPECT_TRUE(calls->empty());
}

TEST_F(CoreTest, ComponentsAreMadeOnlyByAddComponent) {
    struct Loose : Behaviour {};
    // Built directly, with no object given to it, the Behaviour base throws.
    EXPECT_THROW(Loose{}, std::logic_error);
}

}
}
