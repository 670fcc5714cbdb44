/*
 * Checks how SceneManager replaces one scene with another, at once or through an AsyncOperation.
 * Each test registers builders under names; a load runs the builder to fill the new scene, and its
 * objects wake and start once the builder is done. Objects of the old scene are destroyed, while
 * those given to DontDestroyOnLoad live on in a separate kept scene. The order of these steps is
 * read from the fixture's shared list of calls, which the logged components fill.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "tests/support/EventRecorder.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

class OldThing : public Behaviour {};

// Looks for the old scene's objects while the new scene wakes.
class Searcher : public Behaviour {
public:
    // Runs inside LoadScene, when the old scene must already be out of reach for all three kinds
    // of lookup.
    void Awake() override {
        foundByName = GameObject::Find("Old") != nullptr;
        foundByTag = GameObject::FindWithTag("Player") != nullptr;
        foundByType = FindObjectOfType<OldThing>() != nullptr;
    }
    // The flags start as true, so a test that expects false also fails when Awake did not run.
    bool foundByName = true;
    bool foundByTag = true;
    bool foundByType = true;
};

class Late : public Behaviour {
public:
    void Awake() override { awoken = true; }
    // Lets Early tell an object that merely exists from one that has already woken.
    bool awoken = false;
};

class Early : public Behaviour {
public:
    void Awake() override {
        Late* late = FindObjectOfType<Late>();
        // True only if Late was found and was still asleep; finding it awake would not prove the
        // point.
        foundLateBeforeItsAwake = late && !late->awoken;
    }
    bool foundLateBeforeItsAwake = false;
};

class SceneTest : public CoreTest {
protected:
    // The runtime is a member of the base class, so it exists before this reference is bound.
    SceneManager& scenes = rt.GetSceneManager();
};

TEST_F(SceneTest, ActiveSceneIsNamedAfterTheLoadedScene) {
    // There is an active scene even before the first load; it just has an empty name.
    EXPECT_EQ(scenes.GetActiveScene().name, "");
    scenes.Register("Start", [](Scene&) {});
    EXPECT_TRUE(scenes.LoadScene("Start"));
    EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    EXPECT_EQ(SceneManager::Current().GetActiveScene().name, "Start");
}

TEST_F(SceneTest, ScenesHaveBuildIndicesInTheOrderOfRegistration) {
    scenes.Register("Boot", [](Scene&) { GameObject::Create("BootThing"); });
    scenes.Register("Loading", [](Scene&) { GameObject::Create("Old"); });
    scenes.Register("Play", [](Scene&) {});
    // Replaces the builder that makes "Old". The name keeps its place, so Play stays at 2 and is
    // not pushed on.
    scenes.Register("Loading", [](Scene&) { GameObject::Create("Fader"); });
    EXPECT_EQ(scenes.BuildIndexOf("Boot"), 0);
    EXPECT_EQ(scenes.BuildIndexOf("Loading"), 1) << "registering again replaces the builder, not the index";
    EXPECT_EQ(scenes.BuildIndexOf("Play"), 2);
    EXPECT_EQ(scenes.BuildIndexOf("Missing"), -1);
    // The result is optional because an index may lie outside the list, as 3 and -1 do with three
    // scenes registered.
    EXPECT_EQ(scenes.SceneNameByBuildIndex(2), std::optional<std::string>("Play"));
    EXPECT_EQ(scenes.SceneNameByBuildIndex(3), std::nullopt);
    EXPECT_EQ(scenes.SceneNameByBuildIndex(-1), std::nullopt);
    ASSERT_TRUE(scenes.LoadScene(1));
    EXPECT_EQ(scenes.GetActiveScene().name, "Loading");
    EXPECT_NE(GameObject::Find("Fader"), nullptr) << "with the builder registered last";
    // A refused index returns false and leaves the active scene as it was.
    EXPECT_FALSE(scenes.LoadScene(3));
    EXPECT_FALSE(scenes.LoadScene(-1));
    EXPECT_EQ(scenes.GetActiveScene().name, "Loading");
}

TEST_F(SceneTest, OldSceneObjectsCannotBeFoundFromTheNewOne) {
    scenes.Register("Old", [](Scene&) {
        GameObject& old = GameObject::Create("Old");
        old.tag = "Player";
        old.AddComponent<OldThing>();
    });
    Searcher* searcher = nullptr;
    // The builder runs during the load, so the pointer stays null until then and is checked before
    // use.
    scenes.Register("New", [&](Scene&) { searcher = &GameObject::Create("Searcher").AddComponent<Searcher>(); });
    scenes.LoadScene("Old");
    // A Ref turns false once its object is destroyed, so it may be tested after the load, where a
    // plain reference may not be used.
    Ref<GameObject> old = GameObject::Find("Old");
    ASSERT_TRUE(old);

    scenes.LoadScene("New");
    // The old object counts as destroyed as soon as the load returns, without waiting for a frame.
    EXPECT_FALSE(old);
    ASSERT_NE(searcher, nullptr);
    EXPECT_FALSE(searcher->foundByName);
    EXPECT_FALSE(searcher->foundByTag);
    EXPECT_FALSE(searcher->foundByType);
    Frames(1);
    // One root is left after a frame, the Searcher, so nothing of the old scene lingers in the
    // list of roots.
    EXPECT_EQ(scenes.GetActiveScene().GetRootGameObjects().size(), 1u);
}

TEST_F(SceneTest, ObjectsWhoseAwakeHasNotRunYetAreFound) {
    Early* early = nullptr;
    scenes.Register("Level", [&](Scene&) {
        // Made before Late so that it wakes first. Both exist by then, since waking waits until
        // the builder has finished.
        early = &GameObject::Create("Early").AddComponent<Early>();
        GameObject::Create("Late").AddComponent<Late>();
    });
    scenes.LoadScene("Level");
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->foundLateBeforeItsAwake);
}

TEST_F(SceneTest, SceneLoadedIsRaisedWithTheNewScene) {
    // Listens before the load, because the event is raised while LoadScene is still running.
    test::EventRecorder<Scene&> loaded(scenes.sceneLoaded);
    scenes.Register("MainScene", [](Scene&) {});
    scenes.LoadScene("MainScene");
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(std::get<0>(loaded.Last())->name, "MainScene");
}

TEST_F(SceneTest, KeptObjectHearingTheLoadMayFillTheNewSceneBeforeItStarts) {
    // The name passed to Instantiate picks this template, and the copy is named with "(Clone)"
    // added.
    rt.GetTemplates().Register("Banner", [this](GameObject& root) { Logged(root); });
    scenes.Register("MainScene", [this](Scene&) { Logged(GameObject::Create("Hub")); });
    GameObject& router = GameObject::Create("Router");
    Object::DontDestroyOnLoad(router);
    // Creates an object during the load. It still joins the common start: both objects wake and
    // are enabled before either one starts.
    Subscription onLoad = scenes.sceneLoaded.Subscribe([&](Scene&) { Object::Instantiate("Banner"); });
    scenes.LoadScene("MainScene");
    EXPECT_EQ(*calls, (Calls{"Awake:Hub", "OnEnable:Hub", "Awake:Banner(Clone)", "OnEnable:Banner(Clone)", "Start:Hub",
                             "Start:Banner(Clone)"}));
    // The banner belongs to the loaded scene and not to the kept one, so a later load would
    // destroy it.
    EXPECT_EQ(&GameObject::Find("Banner(Clone)")->scene(), &scenes.GetActiveScene());
}

TEST_F(SceneTest, LoadingFromAnUpdateLeavesTheCallerSafeAndTheNewSceneStartsAtOnce) {
    scenes.Register("Next", [this](Scene&) { Logged(GameObject::Create("Fresh"), true); });
    scenes.Register("First", [this](Scene&) {
        test::CallLog& loader = Logged(GameObject::Create("Loader"), true);
        // The log notes "Update:Loader" before it runs this action, so that label comes ahead of
        // everything the load causes.
        loader.on["Update"] = [this, &loader] {
            scenes.LoadScene("Next");
            // Still allocated, though destroyed: the caller may finish its Update.
            Note(loader.gameObject().name + (loader.IsDestroyed() ? " destroyed" : " alive"));
        };
        Logged(GameObject::Create("Sibling"), true);
    });
    scenes.LoadScene("First");
    calls->clear();
    // In the first frame the load destroys Sibling before its turn, so it has no Update. Fresh
    // wakes and starts within the load, and only then does the loader's own last note follow.
    Frames(2);
    // The new scene starts inside the load and has its first Update and LateUpdate on the next frame.
    EXPECT_EQ(*calls, (Calls{"Update:Loader", "OnDisable:Loader", "OnDestroy:Loader", "OnDisable:Sibling",
                             "OnDestroy:Sibling", "Awake:Fresh", "OnEnable:Fresh", "Start:Fresh", "Loader destroyed",
                             "Update:Fresh", "LateUpdate:Fresh"}));
}

TEST_F(SceneTest, LoadAskedForWhileASceneStartsFollowsOnceThatLoadIsComplete) {
    scenes.Register("Init", [this](Scene&) {
        test::CallLog& boot = Logged(GameObject::Create("Boot"));
        // Asks for another scene while Init is still waking. The request is held back until Init
        // has started in full.
        boot.on["Awake"] = [this] { scenes.LoadScene("Trans"); };
        Logged(GameObject::Create("Label"));
    });
    scenes.Register("Trans", [this](Scene&) { Logged(GameObject::Create("Fader")); });
    EXPECT_TRUE(scenes.LoadScene("Init"));
    // Both loads are over when the outer call returns, so the active scene is the one asked for
    // last.
    EXPECT_EQ(scenes.GetActiveScene().name, "Trans");
    // Label still wakes and starts although the next load was already asked for; a load cut short
    // would leave it half set up.
    EXPECT_EQ(*calls, (Calls{"Awake:Boot", "OnEnable:Boot", "Awake:Label", "OnEnable:Label", "Start:Boot",
                             "Start:Label", "OnDisable:Boot", "OnDestroy:Boot", "OnDisable:Label", "OnDestroy:Label",
                             "Awake:Fader", "OnEnable:Fader", "Start:Fader"}));
}

TEST_F(SceneTest, BuilderCannotLoadAScene) {
    scenes.Register("Other", [](Scene&) {});
    // A load asked for by a builder is refused outright, unlike one asked for in Awake, which is
    // put off.
    scenes.Register("Greedy", [this](Scene&) { EXPECT_FALSE(scenes.LoadScene("Other")); });
    scenes.LoadScene("Greedy");
    EXPECT_EQ(scenes.GetActiveScene().name, "Greedy");
    EXPECT_TRUE(rt.Logs().Contains("while a scene or template was being built"));
}

// A scene that comes in starts, updates and settles in the frame it comes in: no screen shows it
// as its builder left it, before its first Update and LateUpdate.
TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentAndActivatesAtTheStartOfTheFrameAfterItIsAllowed) {
    scenes.Register("Old", [this](Scene&) { Logged(GameObject::Create("Old"), true); });
    scenes.Register("Level", [this](Scene&) { Logged(GameObject::Create("New"), true); });
    scenes.LoadScene("Old");
    Frames(1);

    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("Level");
    ASSERT_NE(load, nullptr);
    // Must be set before the first frame, or the load would go on to activate by itself.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);
    // The first frame takes the progress from 0 to 0.9, and the others show that it holds there
    // for as long as activation is not allowed.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(load->progress(), 0.9f);
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(scenes.GetActiveScene().name, "Old");
    }

    load->allowSceneActivation = true;
    calls->clear();
    // Tells the place of the swap within the frame: if it came after the Input phase, this would
    // note "input in Old".
    Subscription input = rt.OnPhase(FramePhase::Input, [this] { Note("input in " + scenes.GetActiveScene().name); });
    Subscription endOfFrame =
        rt.OnPhase(FramePhase::EndOfFrame, [this] { Note("end of frame in " + scenes.GetActiveScene().name); });
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scenes.GetActiveScene().name, "Level");
    // Old goes without another Update, and New wakes and starts ahead of the input phase, then
    // takes part in the whole frame.
    EXPECT_EQ(*calls, (Calls{"OnDisable:Old", "OnDestroy:Old", "Awake:New", "OnEnable:New", "Start:New", "input in Level",
                             "Update:New", "LateUpdate:New", "end of frame in Level"}));
}

TEST_F(SceneTest, AsyncLoadAllowedFromTheStartActivatesAtTheStartOfTheSecondFrame) {
    scenes.Register("Old", [this](Scene&) { Logged(GameObject::Create("Old"), true); });
    scenes.Register("Level", [](Scene&) {});
    scenes.LoadScene("Old");
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("Level");
    calls->clear();
    // The frame after the request still belongs to the old scene, even with activation allowed.
    // The swap comes at the start of the next one.
    Frames(1);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(scenes.GetActiveScene().name, "Old");
    EXPECT_EQ(*calls, (Calls{"Update:Old", "LateUpdate:Old"})) << "the old scene's last frame is whole";
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes.GetActiveScene().name, "Level");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    scenes.Register("Start", [](Scene&) {});
    scenes.LoadScene("Start");
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    // The async form has no operation to hand out for an unknown name, so callers must check for
    // null.
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    EXPECT_TRUE(rt.Logs().Contains("no scene is registered as \"Nowhere\""));
}

TEST_F(SceneTest, OnlyRootObjectsAreKeptAcrossLoads) {
    scenes.Register("Next", [](Scene&) {});
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.transform());
    Ref<GameObject> childRef = &child;
    // Refused with a log line, since a child lives and dies with its root. The load then destroys
    // both.
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(rt.Logs().Contains("not a root object"));
    scenes.LoadScene("Next");
    EXPECT_FALSE(childRef);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndAreFound) {
    scenes.Register("Next", [](Scene&) {});
    GameObject& sound = GameObject::Create("SoundManager");
    sound.tag = "ScriptsDDOL";
    Logged(sound);
    Object::DontDestroyOnLoad(sound.GetComponent<test::CallLog>()->gameObject());
    calls->clear();
    scenes.LoadScene("Next");
    // Loading the scene that is already active is a full load too, and the kept object must come
    // through it as well.
    scenes.LoadScene("Next");
    // Being kept means no callback at all: the object is neither disabled nor enabled again around
    // a load.
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(GameObject::FindWithTag("ScriptsDDOL"), &sound);
    // A kept object leaves the active scene for the kept one, yet lookups by tag still reach it.
    EXPECT_EQ(&sound.scene(), &scenes.KeptScene());
}

TEST_F(SceneTest, ChildMovedUnderAKeptObjectIsKept) {
    scenes.Register("Next", [](Scene&) {});
    GameObject& kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    GameObject& panel = GameObject::Create("Panel");
    Ref<GameObject> panelRef = &panel;
    // Taking a kept parent moves the panel into the parent's scene, so it needs no
    // DontDestroyOnLoad of its own.
    panel.transform().SetParent(&kept.transform());
    scenes.LoadScene("Next");
    EXPECT_TRUE(panelRef);
    EXPECT_EQ(&panel.scene(), &scenes.KeptScene());
}

}
}
