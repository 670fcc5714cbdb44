#include "tests/engine/core/CoreTest.h"

#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

class Still : public Behaviour {};
class Ticking : public Behaviour {
public:
    void Update() override {}
};
class TickingToo : public Ticking {};
class Late : public Component {
public:
    void LateUpdate() override {}
    void OnAnimatorMove() override {}
};
class Hidden : public Behaviour {
    void Update() override {}
    void OnTriggerStay(Collider*) override {}
};
class Pausing : public Behaviour {
public:
    void OnApplicationPause(bool) override {}
    void OnTriggerEnter(Collider*) override {}
    void OnTriggerExit(Collider*) override {}
};

// A frame's passes skip the callbacks a class does not override; an override inherited from
// a base class counts, and so does one the engine cannot see from outside (a private one).
TEST_F(CoreTest, TheEngineKnowsWhichCallbacksAClassOverrides) {
    GameObject& o = GameObject::Create("Horse");
    const std::vector<Hook> all = {Hook::Update,         Hook::LateUpdate,    Hook::OnAnimatorMove, Hook::OnTriggerEnter,
                                   Hook::OnTriggerStay, Hook::OnTriggerExit, Hook::OnApplicationPause};
    struct Case {
        const char* name;
        Component* component;
        std::vector<Hook> overridden;
    };
    const Case cases[] = {
        {"Still", &o.AddComponent<Still>(), {}},
        {"Ticking", &o.AddComponent<Ticking>(), {Hook::Update}},
        {"TickingToo", &o.AddComponent<TickingToo>(), {Hook::Update}},
        {"Late", &o.AddComponent<Late>(), {Hook::LateUpdate, Hook::OnAnimatorMove}},
        {"Hidden", &o.AddComponent<Hidden>(), {Hook::Update, Hook::OnTriggerStay}},
        {"Pausing", &o.AddComponent<Pausing>(), {Hook::OnTriggerEnter, Hook::OnTriggerExit, Hook::OnApplicationPause}},
        {"Transform", &o.transform(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Hook hook : all) {
            const bool expected = std::find(c.overridden.begin(), c.overridden.end(), hook) != c.overridden.end();
            EXPECT_EQ(c.component->Overrides(hook), expected) << "hook " << static_cast<int>(hook);
        }
    }
}

TEST_F(CoreTest, UpdatesKeepCreationOrderThroughDisableAndDeactivation) {
    test::CallLog& a = Logged(GameObject::Create("A"), true);
    Logged(GameObject::Create("B"), true);
    GameObject& c = GameObject::Create("C");
    Logged(c, true);
    Frames(1);
    a.SetEnabled(false);
    c.SetActive(false);
    Frames(1);
    calls->clear();
    c.SetActive(true);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"OnEnable:C", "OnEnable:A", "Update:A", "Update:B", "Update:C", "LateUpdate:A",
                             "LateUpdate:B", "LateUpdate:C"}));
}

// The passes walk their lists as they stood when the Update pass began: a component enabled
// or made during it gets its Update and LateUpdate from the next frame on; one disabled or
// destroyed during it gets nothing more.
TEST_F(CoreTest, ComponentsThatJoinOrLeaveDuringAFrameChangeTheNextFrame) {
    test::CallLog& first = Logged(GameObject::Create("First"), true);
    test::CallLog& enabled = Logged(GameObject::Create("Enabled"), true);
    test::CallLog& disabled = Logged(GameObject::Create("Disabled"), true);
    GameObject& doomed = GameObject::Create("Doomed");
    Logged(doomed, true);
    Frames(1);
    enabled.SetEnabled(false);
    first.on["Update"] = [&] {
        enabled.SetEnabled(true);
        disabled.SetEnabled(false);
        Object::Destroy(doomed);
        Logged(GameObject::Create("Made"), true);
        first.on.erase("Update");
    };
    calls->clear();
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Update:First", "OnEnable:Enabled", "OnDisable:Disabled", "Awake:Made", "OnEnable:Made",
                             "LateUpdate:First", "OnDisable:Doomed", "OnDestroy:Doomed"}));
    calls->clear();
    Frames(1);
    EXPECT_EQ(*calls, (Calls{"Start:Made", "Update:First", "Update:Enabled", "Update:Made", "LateUpdate:First",
                             "LateUpdate:Enabled", "LateUpdate:Made"}));
}

// Something the engine steps over, as the navigation, animation and physics steps do.
class Walker {
public:
    virtual ~Walker() = default;
    virtual const std::string& Name() const = 0;
};

class WalkingHorse : public Behaviour, public Walker {
public:
    const std::string& Name() const override { return gameObject().name; }
};

Calls Walk(ComponentRegistry& registry) {
    Calls seen;
    registry.ForEach<Walker>([&](Walker& w) { seen.push_back(w.Name()); });
    return seen;
}

TEST_F(CoreTest, ARegistryListsTheLiveComponentsOfItsKindInCreationOrder) {
    WalkingHorse& early = GameObject::Create("Early").AddComponent<WalkingHorse>();
    GameObject::Create("Plain").AddComponent<Still>();
    GameObject& parked = GameObject::Create("Parked");
    parked.AddComponent<WalkingHorse>();
    parked.SetActive(false);
    // Made after those: it starts from the components there are.
    ComponentRegistry& live = rt.GetLifecycle().Registry<Walker>();
    EXPECT_EQ(&rt.GetLifecycle().Registry<Walker>(), &live);
    EXPECT_EQ(Walk(live), (Calls{"Early"}));

    WalkingHorse& late = GameObject::Create("Late").AddComponent<WalkingHorse>();
    parked.SetActive(true);
    EXPECT_EQ(Walk(live), (Calls{"Early", "Parked", "Late"}));
    early.SetEnabled(false);
    EXPECT_EQ(Walk(live), (Calls{"Parked", "Late"}));
    early.SetEnabled(true);
    Object::Destroy(late);
    EXPECT_EQ(Walk(live), (Calls{"Early", "Parked"}));
    Frames(1);
    EXPECT_EQ(Walk(live), (Calls{"Early", "Parked"}));

    // During a walk: one made waits for the next walk, one destroyed is skipped at once.
    Calls seen;
    live.ForEach<Walker>([&](Walker& w) {
        seen.push_back(w.Name());
        if (w.Name() == "Early") {
            GameObject::Create("Newcomer").AddComponent<WalkingHorse>();
            Object::Destroy(parked);
        }
    });
    EXPECT_EQ(seen, (Calls{"Early"}));
    EXPECT_EQ(Walk(live), (Calls{"Early", "Newcomer"}));
}

// What a scene-wide find sees: disabled and not yet awake components too, not those on
// inactive objects.
TEST_F(CoreTest, AFindableRegistryListsWhatAFindSees) {
    ComponentRegistry& findable = rt.GetLifecycle().Registry<Walker>(ComponentRegistry::Membership::Findable);
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<WalkingHorse>().SetEnabled(false);
    Object::DontDestroyOnLoad(off);
    GameObject& away = GameObject::Create("Away");
    away.AddComponent<WalkingHorse>();
    away.SetActive(false);
    Object::DontDestroyOnLoad(away);
    rt.GetSceneManager().Register("Level", [&](Scene&) {
        GameObject::Create("Built").AddComponent<WalkingHorse>();
        EXPECT_EQ(Walk(findable), (Calls{"Off", "Built"})) << "a find in a builder sees what it made";
    });
    rt.GetSceneManager().LoadScene("Level");
    std::vector<std::string> found;
    for (Walker* w : Object::FindObjectsOfType<Walker>()) found.push_back(w->Name());
    EXPECT_EQ(found, (Calls{"Off", "Built"}));
    EXPECT_EQ(Walk(findable), found);
    away.SetActive(true);
    EXPECT_EQ(Walk(findable), (Calls{"Off", "Away", "Built"}));
}

// First gives what FindObjectOfType gives, also inside a walk of the same registry, where a
// component made during the walk is not listed yet but a find sees it.
TEST_F(CoreTest, AFindableRegistrysFirstIsWhatAFindGives) {
    ComponentRegistry& findable = rt.GetLifecycle().Registry<Walker>(ComponentRegistry::Membership::Findable);
    const auto first = [&] {
        Walker* w = findable.First<Walker>();
        EXPECT_EQ(w, Object::FindObjectOfType<Walker>());
        return w ? w->Name() : std::string("none");
    };
    EXPECT_EQ(first(), "none");
    GameObject& parked = GameObject::Create("Parked");
    parked.AddComponent<WalkingHorse>();
    parked.SetActive(false);
    EXPECT_EQ(first(), "none") << "an inactive object is not found";
    GameObject::Create("Late").AddComponent<WalkingHorse>();
    EXPECT_EQ(first(), "Late");
    parked.SetActive(true);
    EXPECT_EQ(first(), "Parked") << "the earliest made comes first";

    GameObject& late = *GameObject::Find("Late");
    Calls during;
    findable.ForEach<Walker>([&](Walker& w) {
        if (w.Name() != "Parked") return;
        Object::Destroy(parked);
        GameObject::Create("Made").AddComponent<WalkingHorse>();
        during.push_back(first());
        Object::Destroy(late);
        during.push_back(first());
    });
    EXPECT_EQ(during, (Calls{"Late", "Made"}));
    EXPECT_EQ(first(), "Made");
}
}
}
