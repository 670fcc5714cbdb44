/*
 * Checks every way of looking up objects and components: by name or path, by tag, by type, and up
 * or down the hierarchy. All cases start from one small tree with an active branch, an inactive
 * branch and a separate root, and compare the pointers found with those kept by the fixture. The
 * rules that recur are that inactive objects are passed over unless asked for, that destroyed ones
 * vanish at once, and that results come in creation order.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Transform.h"

#include <vector>

namespace engine::coretest {
namespace {

// Not derived from any engine class, so it tests lookups by a type that a component merely
// implements.
struct IRideable {
    virtual ~IRideable() = default;
    virtual int Speed() const = 0;
};

// The speed tells the instances apart when one is found through the interface: 3 on Horse, 2 on
// Pony.
class Horse : public Behaviour, public IRideable {
public:
    explicit Horse(int speed = 1) : speed_(speed) {}
    int Speed() const override { return speed_; }

private:
    int speed_;
};

class Saddle : public Behaviour {};
// A final class is told apart by its exact type; these share its bases, or its name's start.
class Shoe final : public Behaviour {};
class Sho : public Behaviour {};
class ShoeBox : public Saddle {};

// Adds the tree and a pointer to each of its objects to the base fixture. The order of creation is
// part of the setup, since some tests compare whole result lists.
class FindTest : public CoreTest {
protected:
    // Stable/Box/Horse, Stable/Hidden (inactive)/Pony, Yard
    void SetUp() override {
        stable = &GameObject::Create("Stable");
        box = &GameObject::Create("Box", &stable->transform());
        horse = &GameObject::Create("Horse", &box->transform());
        horse->tag = "Player";
        horse->AddComponent<Horse>(3);
        hidden = &GameObject::Create("Hidden", &stable->transform());
        pony = &GameObject::Create("Pony", &hidden->transform());
        pony->tag = "Player";
        pony->AddComponent<Horse>(2);
        // Only the parent is switched off; Pony counts as inactive because of it and comes back
        // when Hidden does.
        hidden->SetActive(false);
        yard = &GameObject::Create("Yard");
        yard->AddComponent<Saddle>();
    }
    GameObject* stable = nullptr;
    GameObject* box = nullptr;
    GameObject* horse = nullptr;
    GameObject* hidden = nullptr;
    GameObject* pony = nullptr;
    GameObject* yard = nullptr;
};

// A path without a leading slash may start at any level, so "Box/Horse" matches, while
// "/Box/Horse" must start at a root and does not. No level may be skipped, which rules out
// "Stable/Horse". An empty name and a lone slash find nothing.
TEST_F(FindTest, FindByNameOrPathSeesOnlyActiveObjects) {
    const std::pair<const char*, GameObject*> cases[] = {
        {"Horse", horse}, {"Box/Horse", horse}, {"Stable/Box/Horse", horse}, {"/Stable/Box/Horse", horse}, {"Yard", yard},
    };
    for (const auto& [query, expected] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(GameObject::Find(query), expected);
    }
    for (const char* missing : {"Pony", "Hidden", "Stable/Hidden/Pony", "/Box/Horse", "Stable/Horse", "", "/"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(GameObject::Find(missing), nullptr);
    }
}

// This search is relative to the transform and starts at its direct children, so the grandchild
// Horse needs its path.
TEST_F(FindTest, TransformFindSeesInactiveChildren) {
    EXPECT_EQ(stable->transform().Find("Hidden/Pony"), &pony->transform());
    EXPECT_EQ(stable->transform().Find("Box/Horse"), &horse->transform());
    EXPECT_EQ(stable->transform().Find("Horse"), nullptr);
}

// The first Row has no Label, so the search must go back and try the second instead of giving up.
TEST_F(FindTest, TransformFindTriesEverySiblingOfTheSameName) {
    GameObject& list = GameObject::Create("List");
    GameObject::Create("Row", &list.transform());
    GameObject& second = GameObject::Create("Row", &list.transform());
    GameObject& label = GameObject::Create("Label", &second.transform());
    EXPECT_EQ(list.transform().Find("Row/Label"), &label.transform());
}

TEST_F(FindTest, FindWithTagSkipsInactiveAndDestroyedObjects) {
    EXPECT_EQ(GameObject::FindWithTag("Player"), horse);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{horse});
    EXPECT_TRUE(horse->CompareTag("Player"));
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{horse, pony}));
    // No frame runs between this call and the next lookup, so a destroyed object is hidden from
    // searches immediately.
    Object::Destroy(*horse);
    EXPECT_EQ(GameObject::FindWithTag("Player"), pony);
    EXPECT_EQ(GameObject::FindWithTag("GameController"), nullptr);
}

// Disabling a component does not hide it; an inactive object does.
TEST_F(FindTest, FindObjectsOfTypeSeesActiveObjectsInCreationOrderIncludingDisabledComponents) {
    EXPECT_EQ(Object::FindObjectsOfType<Horse>(), std::vector<Horse*>{horse->GetComponent<Horse>()});
    hidden->SetActive(true);
    pony->GetComponent<Horse>()->SetEnabled(false);
    EXPECT_EQ(Object::FindObjectsOfType<Horse>(),
              (std::vector<Horse*>{horse->GetComponent<Horse>(), pony->GetComponent<Horse>()}));
    EXPECT_EQ(Object::FindObjectOfType<IRideable>()->Speed(), 3);
    EXPECT_EQ(Object::FindObjectOfType<Saddle>(), yard->GetComponent<Saddle>());
}

TEST_F(FindTest, KeptObjectsAreFoundBesideTheActiveScene) {
    GameObject& kept = GameObject::Create("Router");
    kept.tag = "ScriptsDDOL";
    kept.AddComponent<Saddle>();
    Object::DontDestroyOnLoad(kept);
    EXPECT_EQ(GameObject::Find("Router"), &kept);
    EXPECT_EQ(GameObject::FindWithTag("ScriptsDDOL"), &kept);
    // One saddle is on Yard in the active scene, the other on the kept object.
    EXPECT_EQ(Object::FindObjectsOfType<Saddle>().size(), 2u);
}

TEST_F(FindTest, GetComponentFindsByClassOrInterfaceAndSkipsDestroyedOnes) {
    Horse* h = horse->GetComponent<Horse>();
    // The cast matters: the interface is a second base of Horse, and the comparison needs a
    // pointer of that type.
    EXPECT_EQ(horse->GetComponent<IRideable>(), static_cast<IRideable*>(h));
    EXPECT_EQ(horse->GetComponent<Transform>(), &horse->transform());
    EXPECT_EQ(horse->GetComponent<Saddle>(), nullptr);
    Saddle& first = horse->AddComponent<Saddle>();
    Saddle& second = horse->AddComponent<Saddle>();
    EXPECT_EQ(horse->GetComponents<Saddle>(), (std::vector<Saddle*>{&first, &second}));
    // Asking a component searches the object it sits on.
    EXPECT_EQ(h->GetComponent<Saddle>(), &first);
    Object::Destroy(first);
    EXPECT_EQ(horse->GetComponent<Saddle>(), &second);
}

// Sho and ShoeBox must not pass for Shoe, although one shares the start of its name and the other
// its base.
TEST_F(FindTest, FindsOfAFinalClassSkipTheComponentsOfOtherClasses) {
    EXPECT_EQ(horse->GetComponent<Shoe>(), nullptr);
    horse->AddComponent<Sho>();
    horse->AddComponent<ShoeBox>();
    EXPECT_EQ(horse->GetComponent<Shoe>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Shoe>(), nullptr);
    Shoe& front = horse->AddComponent<Shoe>();
    Shoe& hind = horse->AddComponent<Shoe>();
    Shoe& spare = stable->AddComponent<Shoe>();
    EXPECT_EQ(horse->GetComponent<Shoe>(), &front);
    EXPECT_EQ(horse->GetComponents<Shoe>(), (std::vector<Shoe*>{&front, &hind}));
    EXPECT_EQ(box->GetComponentInParent<Shoe>(), &spare);
    // The spare comes last although Stable is the oldest object, so the order follows the
    // components and not their objects.
    EXPECT_EQ(Object::FindObjectsOfType<Shoe>(), (std::vector<Shoe*>{&front, &hind, &spare}));
    EXPECT_EQ(horse->GetComponent<Behaviour>(), horse->GetComponent<Horse>()) << "a base still finds every class";
}

// Both directions begin with the object itself: Horse finds its own component either way. Passing
// true lets inactive objects in, which raises the count under Stable from 1 to 2. Hidden finds
// nothing without it, being inactive itself.
TEST_F(FindTest, GetComponentInChildrenAndInParent) {
    EXPECT_EQ(stable->GetComponentInChildren<Horse>(), horse->GetComponent<Horse>());
    EXPECT_EQ(stable->GetComponentsInChildren<Horse>().size(), 1u);
    EXPECT_EQ(stable->GetComponentsInChildren<Horse>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInChildren<Horse>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Horse>(true), pony->GetComponent<Horse>());
    EXPECT_EQ(horse->GetComponentInChildren<Horse>(), horse->GetComponent<Horse>());

    Saddle& onStable = stable->AddComponent<Saddle>();
    Saddle& onHidden = hidden->AddComponent<Saddle>();
    EXPECT_EQ(horse->GetComponentInParent<Saddle>(), &onStable);
    // The inactive Hidden is passed over on the way up.
    EXPECT_EQ(pony->GetComponentInParent<Saddle>(), &onStable);
    // With inactive objects let in, the nearer saddle on Hidden wins over the one on Stable.
    EXPECT_EQ(pony->GetComponentInParent<Saddle>(true), &onHidden);
    EXPECT_EQ(horse->GetComponent<Horse>()->GetComponentInParent<Horse>(), horse->GetComponent<Horse>());
}

}
}
