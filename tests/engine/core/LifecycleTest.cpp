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

GameObject& MakeKept(World& w) {
    GameObject& kept = GameObject::Create("K");
    kept.AddComponent<SceneListener>(w.calls);
    Object::DontDestroyOnLoad(kept);
    return kept;
}

const OrderCase kOrderCases[] = {
    {"LoadScene",
     [](World& w) {
         RegisterOldAndLevel(w);
         w.rt.GetSceneManager().LoadScene("Old");
         MakeKept(w);
     },
     [](World& w) { w.rt.GetSceneManager().LoadScene("Level"); },
     {"OnDisable:O", "OnDestroy:O", "Awake:A", "OnEnable:A", "Awake:A1", "OnEnable:A1", "Awake:C",
      "sceneLoaded(Level):K", "Start:A", "Start:A1"}},
    {"Instantiate",
     [](World& w) {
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
         p.SetActive(false);
         w.Logged(p);
         w.Logged(GameObject::Create("Q", &p.transform()));
         w.subject = &p;
     },
     [](World& w) {
         w.subject->SetActive(true);
         w.Note("frame");
         w.Frames(1);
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

}
}
