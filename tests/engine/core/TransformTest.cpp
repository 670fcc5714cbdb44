/*
 * Checks the tree of Transforms: the order of siblings, the changing of parents, and how local and
 * world placement follow from each other. Objects are made through the fixture's Make, linked or
 * moved, and then read back both ways. Reparenting also touches activity, so one test watches the
 * enable and disable calls. The expected vectors can be worked out by hand: scale first, then
 * turn, then add the parent's position.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Transform.h"

#include <vector>

namespace engine::coretest {
namespace {

using Calls = std::vector<std::string>;

// Compares the parts within a small tolerance, because turns by sine and cosine leave rounding
// errors. Each argument is evaluated once, and the loop makes the macro a single statement that is
// safe after an if without braces.
#define EXPECT_VEC_NEAR(actual, expected)                          \
    do {                                                           \
        const Vector3 a_ = (actual);                               \
        const Vector3 e_ = (expected);                             \
        EXPECT_NEAR(a_.x, e_.x, 1e-4f) << #actual;                 \
        EXPECT_NEAR(a_.y, e_.y, 1e-4f) << #actual;                 \
        EXPECT_NEAR(a_.z, e_.z, 1e-4f) << #actual;                 \
    } while (0)

// Reads the children through childCount and GetChild, so a check of the names also checks that
// both agree.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.childCount(); ++i) names.push_back(t.GetChild(i)->gameObject().name);
    return names;
}

class TransformTest : public CoreTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) { return GameObject::Create(name, parent).transform(); }
};

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    Transform& grid = Make("Grid");
    Transform& a = Make("A", &grid);
    Make("B", &grid);
    Transform& c = Make("C", &grid);
    EXPECT_EQ(ChildNames(grid), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(grid), (std::vector<std::string>{"C", "A", "B"}));
    a.SetAsLastSibling();
    EXPECT_EQ(ChildNames(grid), (std::vector<std::string>{"C", "B", "A"}));
    // The index counts places without the moved child: taking A out of C, B, A leaves C, B, and
    // putting it in at 1 gives C, A, B.
    a.SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(grid), (std::vector<std::string>{"C", "A", "B"}));
    // An index past the end is cut to the last place, here 2 of three children.
    a.SetSiblingIndex(99);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    // Reading is stricter than moving: an index outside the children gives null and a log line,
    // not the nearest child.
    EXPECT_EQ(grid.GetChild(3), nullptr);
    EXPECT_EQ(grid.GetChild(-1), nullptr);
    EXPECT_TRUE(rt.Logs().Contains("out of range"));
    EXPECT_EQ(&a.root(), &grid);
    EXPECT_TRUE(a.IsChildOf(grid));
    EXPECT_FALSE(grid.IsChildOf(a));
}

TEST_F(TransformTest, RootsHaveASiblingIndexInTheirScene) {
    Transform& first = Make("First");
    Transform& second = Make("Second");
    // An object without a parent is ordered among its scene's roots, and the list of roots follows
    // the change.
    second.SetAsFirstSibling();
    EXPECT_EQ(second.GetSiblingIndex(), 0);
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    EXPECT_EQ(rt.GetSceneManager().GetActiveScene().GetRootGameObjects()[0], &second.gameObject());
}

TEST_F(TransformTest, SetParentRefusesALoopAndADestroyedParent) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // B already hangs under A, so this would close a loop. The call is refused and A stays a root.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    Transform& gone = Make("Gone");
    Object::Destroy(gone.gameObject());
    // No frame has passed since Destroy, yet the parent is refused already and B keeps the one it
    // had.
    b.SetParent(&gone);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(rt.Logs().Contains("refused"));
}

TEST_F(TransformTest, WorldValuesComeThroughTheParents) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Turning 90° about up takes forward to right; the scale doubles the offset.
    EXPECT_VEC_NEAR(child.position(), Vector3(12, 0, 0));
    EXPECT_VEC_NEAR(child.forward(), Vector3::right);
    // The same turn that takes forward to right takes right to back.
    EXPECT_VEC_NEAR(child.right(), Vector3::back);
    EXPECT_VEC_NEAR(child.up(), Vector3::up);
    EXPECT_VEC_NEAR(child.lossyScale(), Vector3(2, 2, 2));
    // The point (0, 1, 1) is doubled to (0, 2, 2), turned to (2, 2, 0) and moved by 10 to (12, 2,
    // 0). The inverse undoes these steps in reverse.
    EXPECT_VEC_NEAR(parent.TransformPoint({0, 1, 1}), Vector3(12, 2, 0));
    EXPECT_VEC_NEAR(parent.InverseTransformPoint({12, 2, 0}), Vector3(0, 1, 1));
    // Directions are only turned. Vectors, further down, are turned and scaled, so forward becomes
    // 2 long; neither takes on the parent's position.
    EXPECT_VEC_NEAR(parent.TransformDirection(Vector3::forward), Vector3::right);
    EXPECT_VEC_NEAR(parent.InverseTransformDirection(Vector3::right), Vector3::forward);
    EXPECT_VEC_NEAR(parent.TransformVector(Vector3::forward), Vector3(2, 0, 0));
    EXPECT_VEC_NEAR(parent.InverseTransformVector(Vector3(2, 0, 0)), Vector3::forward);

    // Setting a world position stores a local one: (10, 4, 0) less the parent's position is (0, 4,
    // 0), and halving for the scale gives (0, 2, 0).
    child.SetPosition({10, 4, 0});
    EXPECT_VEC_NEAR(child.localPosition(), Vector3(0, 2, 0));
    child.SetRotation(Quaternion::identity);
    // The local turn has to cancel the parent's 90 degrees for the world rotation to be none.
    EXPECT_TRUE(child.localRotation() == Quaternion::Euler(0, -90, 0));
    EXPECT_VEC_NEAR(child.eulerAngles(), Vector3(0, 0, 0));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessToldOtherwise) {
    Transform& parent = Make("Parent");
    parent.SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& kept = Make("Kept");
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent);
    EXPECT_VEC_NEAR(kept.position(), Vector3(1, 2, 3));
    EXPECT_TRUE(kept.rotation() == Quaternion::identity);
    // To stay at world size 1 under a parent of scale 2, the local scale has to become one half.
    EXPECT_VEC_NEAR(kept.lossyScale(), Vector3::one);

    Transform& local = Make("Local");
    local.SetPosition({1, 0, 0});
    // With false the local values are kept and the object moves in the world: (1, 0, 0) doubles to
    // (2, 0, 0), turns to (0, 0, -2) and ends at (5, 0, -2).
    local.SetParent(&parent, false);
    EXPECT_VEC_NEAR(local.localPosition(), Vector3(1, 0, 0));
    EXPECT_VEC_NEAR(local.position(), Vector3(5, 0, -2));

    kept.SetParent(nullptr);
    EXPECT_VEC_NEAR(kept.position(), Vector3(1, 2, 3));
    // Without a parent local and world are the same, so the local scale is back at 1.
    EXPECT_VEC_NEAR(kept.localScale(), Vector3::one);
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    Transform& rider = Make("Rider");
    rider.LookAt(Vector3(5, 0, 0));
    EXPECT_VEC_NEAR(rider.forward(), Vector3::right);
    // The default moves along the object's own axes: its forward now points to world right, so x
    // grows. Space::World below adds to z instead.
    rider.Translate(Vector3::forward);
    EXPECT_VEC_NEAR(rider.position(), Vector3(1, 0, 0));
    rider.Translate(Vector3::forward, Space::World);
    EXPECT_VEC_NEAR(rider.position(), Vector3(1, 0, 1));

    Transform& parent = Make("Parent");
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Transform& child = Make("Child", &parent);
    child.Rotate(Vector3(-90, 0, 0));  // Self: about the child's own right, which points back
    EXPECT_VEC_NEAR(child.forward(), Vector3::up);
    child.SetRotation(Quaternion::identity);
    // About the world's up, whatever the parent's turn; the child was first set level so that the
    // result is easy to name.
    child.Rotate(Vector3::up, 90, Space::World);
    EXPECT_VEC_NEAR(child.forward(), Vector3::right);
    child.LookAt(parent);  // same place: nothing to turn towards
    EXPECT_VEC_NEAR(child.forward(), Vector3::right);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    GameObject& closed = GameObject::Create("Closed");
    closed.SetActive(false);
    GameObject& panel = GameObject::Create("Panel");
    Logged(panel);
    calls->clear();
    // Only the state in the hierarchy changes. The object's own flag stays on, which is why moving
    // it out enables it again without a SetActive.
    panel.transform().SetParent(&closed.transform());
    EXPECT_FALSE(panel.activeInHierarchy());
    EXPECT_TRUE(panel.activeSelf());
    panel.transform().SetParent(nullptr);
    EXPECT_EQ(*calls, (Calls{"OnDisable:Panel", "OnEnable:Panel"}));
}

TEST_F(TransformTest, LayerIsRangeChecked) {
    GameObject& horse = GameObject::Create("Horse");
    horse.SetLayer(8);
    // A layer outside the range is refused and not clamped, so 8 remains after both calls.
    horse.SetLayer(32);
    horse.SetLayer(-1);
    EXPECT_EQ(horse.layer(), 8);
    EXPECT_TRUE(rt.Logs().Contains("outside 0..31"));
}

}
}
