// The broad phase against a test of every collider, over random scenes: boxes, spheres and
// capsules, turned and scaled, some under parents that move, on several layers, some triggers
// and some with rigidbodies, and a height field. Between the queries colliders move, turn,
// change size and shape, switch between solid and trigger, change layer and parent, are
// switched off, deactivated, destroyed and made; every ray and every trigger phase must give
// what a test of every collider gives, in the same order.
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderTree.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTerrainLayer = 8;
// Layer 0 fills three of the six entries, so about half the picks land on it.
constexpr int kLayers[] = {0, 0, 0, Physics::IgnoreRaycastLayer, kTerrainLayer, 9};

// A trigger call as its object heard it.
struct Heard {
    // Both pointers serve as identities for the comparison; the test never reads through them, so
    // an entry may outlive the object it points to.
    const GameObject* object;
    const Collider* other;
    bool enter;
    // Lets whole logs be compared with one EXPECT_EQ, which also checks the order of the calls.
    bool operator==(const Heard&) const = default;
};

// Records enters and stays but not exits, so the log of a frame holds just the pairs that touch in
// it. It writes into the scene's own vector, which CheckTriggers empties before each step.
class PairLog : public Component {
public:
    explicit PairLog(std::vector<Heard>& log) : log_(log) {}
    void OnTriggerEnter(Collider* other) override { log_.push_back({&gameObject(), other, true}); }
    void OnTriggerStay(Collider* other) override { log_.push_back({&gameObject(), other, false}); }

private:
    std::vector<Heard>& log_;
};

// A hit as a comparison needs it.
using Found = std::tuple<const Collider*, float, float, float, float>;

// Keeps the order of the hits and leaves the normal out, which CheckRays compares separately. The
// floats are later compared exactly, with no tolerance, so both ways must reach the very same
// numbers.
std::vector<Found> AsFound(const std::vector<RaycastHit>& hits) {
    std::vector<Found> found;
    for (const RaycastHit& h : hits) found.emplace_back(h.collider, h.distance, h.point.x, h.point.y, h.point.z);
    return found;
}

class RandomScene {
public:
    // The one generator seeded here draws the scene and all later changes and rays. The holders
    // must exist before the first AddCollider, which may parent a shape to one of them. The height
    // field, present in about half the scenes, goes in ahead of the shapes and so comes first in
    // creation order.
    explicit RandomScene(unsigned seed) : random_(seed) {
        rt_.GetLayers().SetName(kTerrainLayer, "terrain");
        for (int i = 0; i < 6; ++i) {
            GameObject& holder = GameObject::Create("Holder");
            holder.transform().SetPosition(Point(40));
            holders_.push_back(&holder.transform());
        }
        if (Chance(0.5)) AddTerrain();
        for (int i = 0; i < 120; ++i) AddCollider();
    }

    // One change of the kinds a game makes between two queries.
    void Change() {
        // A pick can come back null, when nothing was made or the picked collider has been freed
        // since the last clean-up of made_. The call then changes nothing, even where the change
        // would not have needed a collider.
        Collider* c = Pick();
        if (!c) return;
        GameObject& object = c->gameObject();
        // Twelve equally likely kinds of change; 11 falls to the default and adds a shape, which
        // offsets the destroying in case 10.
        switch (Between(0, 11)) {
        case 0: object.transform().SetPosition(Point(50)); break;
        case 1: object.transform().SetRotation(Turn()); break;
        // Moves a parent rather than a shape, so colliders under it change place without their own
        // transform being set.
        case 2: holders_[Index(holders_.size())]->SetPositionAndRotation(Point(40), Turn()); break;
        case 3: object.transform().SetLocalScale(Scale()); break;
        case 4: Reshape(*c); break;
        case 5: c->isTrigger = !c->isTrigger; break;
        case 6: object.SetLayer(kLayers[Index(std::size(kLayers))]); break;
        case 7: object.transform().SetParent(Chance(0.3) ? nullptr : holders_[Index(holders_.size())], Chance(0.5)); break;
        case 8: c->SetEnabled(!c->enabled()); break;
        case 9: object.SetActive(!object.activeSelf()); break;
        case 10: Object::Destroy(object); break;
        default: AddCollider(); break;
        }
    }

    // Compares Physics::RaycastAll and Physics::Raycast with BruteForce for random rays. The
    // ASSERT macros return from this method alone, so the caller has to look for a fatal failure
    // itself.
    void CheckRays(int count) {
        for (int i = 0; i < count; ++i) {
            // The change comes right before the ray with no Step in between, so a query has to see
            // moves, reshapes and switches made since the last frame.
            if (Chance(0.3)) Change();
            // Flips the global setting now and then; it matters for the rays that draw UseGlobal
            // below.
            if (Chance(0.05)) Physics::SetQueriesHitTriggers(!Physics::queriesHitTriggers());
            const Ray ray = Aimed();
            const float reach = Chance(0.3) ? Mathf::Infinity : Uniform(1, 120);
            // The last mask is 32 random bits, so any mix of layers can come up, including masks
            // that are negative as an int. It is drawn for each ray, whether or not it is the one
            // picked.
            const int masks[] = {Physics::DefaultRaycastLayers, Physics::AllLayers, 1 << kTerrainLayer,
                                 static_cast<int>(random_())};
            const int mask = masks[Index(std::size(masks))];
            const auto triggers = static_cast<QueryTriggerInteraction>(Between(0, 2));
            SCOPED_TRACE(testing::Message() << "ray " << i);
            const std::vector<Found> expected = AsFound(BruteForce(ray, reach, mask, triggers));
            ASSERT_EQ(AsFound(Physics::RaycastAll(ray, reach, mask, triggers)), expected);
            RaycastHit nearest;
            const bool any = Physics::Raycast(ray, nearest, reach, mask, triggers);
            ASSERT_EQ(any, !expected.empty());
            if (any) {
                // The single hit is wrapped in a list so that it goes through the same conversion.
                // It must equal the first entry of the sorted list, also when several colliders
                // lie at the same distance.
                ASSERT_EQ(AsFound({nearest}).front(), expected.front());
                ASSERT_EQ(nearest.normal, BruteForce(ray, reach, mask, triggers).front().normal);
            }
            // Summed over the whole test, so that the end can show the rays did hit things.
            hits_ += static_cast<int>(expected.size());
        }
    }

    // A frame with its trigger phase: every touching pair of a trigger and a collider, one
    // of them with a rigidbody, in creation order; an enter unless it touched in the last one.
    void CheckTriggers() {
        // The expected pairs are worked out before the step, from the state the step will start
        // with. Live keeps creation order and j runs above i, so the earlier made collider is
        // always first in its pair.
        std::vector<std::pair<Collider*, Collider*>> pairs;
        const std::vector<Collider*> live = Live();
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                Collider& a = *live[i];
                Collider& b = *live[j];
                Rigidbody* bodyA = a.attachedRigidbody();
                Rigidbody* bodyB = b.attachedRigidbody();
                // Skips a pair with no trigger, with no rigidbody, or with both colliders on one
                // body. One body is enough: a trigger without one still pairs with a solid
                // collider that has one.
                if (!(a.isTrigger || b.isTrigger) || !(bodyA || bodyB) || (bodyA && bodyA == bodyB)) continue;
                if (&a.gameObject() == &b.gameObject() || !Collider::Overlap(a, b)) continue;
                pairs.emplace_back(&a, &b);
            }
        std::vector<Heard> expected;
        for (const auto& pair : pairs) {
            Collider* a = pair.first;
            Collider* b = pair.second;
            // Looking for the pair one way round is enough, because creation order never swaps its
            // two colliders. A collider freed since gives null from its Ref and so matches no live
            // one, even one made at the same address.
            const bool enter = std::none_of(touching_.begin(), touching_.end(), [&](const auto& was) {
                return was.first.Get() == a && was.second.Get() == b;
            });
            // The earlier made collider's object hears first, then the other. Rigidbodies are
            // added only to objects with a collider of their own, so no parent's body has to be
            // told as well.
            expected.push_back({&a->gameObject(), b, enter});
            expected.push_back({&b->gameObject(), a, enter});
        }
        log_.clear();
        rt_.Step(kFrame);
        EXPECT_EQ(log_, expected);
        pairs_ += static_cast<int>(pairs.size());
        // Replaced as a whole, not added to: a pair that parts and meets again later must count as
        // an enter once more.
        touching_.clear();
        for (const auto& [a, b] : pairs) touching_.emplace_back(a, b);
        // Freed at the end of that frame: no longer a pair of the next.
        std::erase_if(made_, [](const Ref<Collider>& c) { return !c; });
    }

    int hits() const { return hits_; }
    int pairs() const { return pairs_; }

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // The range is inclusive, hence the minus one. The count must be at least 1; Pick checks for
    // an empty list first.
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Between(0, static_cast<int>(count) - 1)); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // The scene is flat: y gets a quarter of the spread, so Point(40) gives x and z within 40 and
    // y within 10.
    Vector3 Point(float half) { return {Uniform(-half, half), Uniform(-half / 4, half / 4), Uniform(-half, half)}; }
    Quaternion Turn() { return Chance(0.3) ? Quaternion::identity : Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)); }
    // Half the scales are one. Of the rest a tenth have a negative z, which mirrors the shape, so
    // about one in twenty overall.
    Vector3 Scale() {
        if (Chance(0.5)) return Vector3::one;
        return {Uniform(0.2f, 4), Uniform(0.2f, 4), Chance(0.1) ? -Uniform(0.2f, 4) : Uniform(0.2f, 4)};
    }
    Vector3 Size() { return {Uniform(0.1f, 6), Uniform(0.1f, 6), Uniform(0.1f, 6)}; }

    // Nine by nine random samples over 120 by 120 units, centred on the origin in x and z, with
    // heights from -12 to -6. Shapes are placed with y down to -12.5, so some sink into it. Its
    // collider joins made_ like the others and can be moved, turned or switched off by Change.
    void AddTerrain() {
        GameObject& field = GameObject::Create("Field");
        field.SetLayer(kTerrainLayer);
        field.transform().SetPosition({-60, -12, -60});
        auto data = std::make_shared<TerrainData>(9, Vector3(120, 6, 120));
        for (int z = 0; z < 9; ++z)
            for (int x = 0; x < 9; ++x) data->SetHeightSample(x, z, Uniform(0, 1));
        field.AddComponent<Terrain>().terrainData = data;
        made_.emplace_back(&field.AddComponent<TerrainCollider>());
        field.AddComponent<PairLog>(log_);
    }

    void AddCollider() {
        GameObject& object = GameObject::Create("Shape", Chance(0.3) ? holders_[Index(holders_.size())] : nullptr);
        object.SetLayer(kLayers[Index(std::size(kLayers))]);
        // Set after the parent is given at creation, so the holder's own place and turn are
        // already in force.
        object.transform().SetPositionAndRotation(Point(50), Turn());
        object.transform().SetLocalScale(Scale());
        Collider* made = nullptr;
        switch (Between(0, 2)) {
        case 0: made = &object.AddComponent<BoxCollider>(); break;
        case 1: made = &object.AddComponent<SphereCollider>(); break;
        default: made = &object.AddComponent<CapsuleCollider>(); break;
        }
        Reshape(*made);
        made->isTrigger = Chance(0.3);
        if (Chance(0.4)) object.AddComponent<Rigidbody>();
        object.AddComponent<PairLog>(log_);
        // Added at the end of the list, which keeps made_ in creation order; the expected pairs
        // and the ties between hits depend on that.
        made_.emplace_back(made);
    }

    // Does nothing for a terrain collider, which matches none of the casts.
    void Reshape(Collider& c) {
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            box->size = Size();
            box->center = Point(1);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
            sphere->radius = Uniform(0.1f, 4);
            sphere->center = Point(1);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
            // Radius and height are drawn independently, so the height can be less than twice the
            // radius, as with radius 2 and height 1.
            capsule->radius = Uniform(0.1f, 2);
            capsule->height = Uniform(0.1f, 8);
            capsule->direction = Between(0, 2);
            capsule->center = Point(1);
        }
    }

    Collider* Pick() {
        if (made_.empty()) return nullptr;
        return made_[Index(made_.size())].Get();
    }

    // Leaves out freed, disabled and inactive colliders and keeps the rest in creation order. Both
    // brute-force tests start from this list.
    std::vector<Collider*> Live() const {
        std::vector<Collider*> live;
        for (const Ref<Collider>& ref : made_)
            if (Collider* c = ref.Get(); c && c->isActiveAndEnabled()) live.push_back(c);
        return live;
    }

    // Mostly at a collider, from outside the scene's middle; some anywhere.
    Ray Aimed() {
        const Vector3 from = Point(70);
        Collider* target = Pick();
        if (!target || Chance(0.2)) return Ray(from, Point(1) + Vector3::one * 0.01f);
        // Points at the centre of the target's bounds with a shift of up to half a unit in x and
        // z. The target may be switched off, in which case the ray tests that it is passed over.
        return Ray(from, target->bounds().center + Point(0.5f) - from);
    }

    std::vector<RaycastHit> BruteForce(const Ray& ray, float reach, int mask, QueryTriggerInteraction triggers) const {
        // Collide and Ignore decide for themselves; UseGlobal follows the flag that CheckRays
        // flips.
        const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                                  (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
        std::vector<RaycastHit> hits;
        for (Collider* c : Live()) {
            if ((c->isTrigger && !withTriggers) || !LayerMask(mask).Contains(c->gameObject().layer())) continue;
            RaycastHit hit;
            if (!c->Raycast(ray, reach, hit)) continue;
            hit.collider = c;
            hits.push_back(hit);
        }
        // Must be stable: hits at equal distance stay in creation order, which is the order the
        // engine's list is held to.
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return hits;
    }

    Runtime rt_{RuntimeOptions{.seed = 1}};
    // Declared after rt_, so it starts on a finished runtime and ends before that runtime is
    // destroyed.
    Runtime::Scope scope_{rt_};
    std::mt19937 random_;
    std::vector<Transform*> holders_;
    std::vector<Ref<Collider>> made_;  // in creation order
    std::vector<Heard> log_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> touching_;  // the last frame's pairs
    int hits_ = 0;
    int pairs_ = 0;
};

class BroadPhaseTest : public testing::TestWithParam<unsigned> {};

TEST_P(BroadPhaseTest, RaysAndTriggerPairsMatchATestOfEveryCollider) {
    RandomScene scene(GetParam());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        scene.CheckRays(150);
        // An ASSERT inside CheckRays leaves only that method, so without this the rounds would go
        // on after a mismatch.
        if (testing::Test::HasFatalFailure()) return;
        for (int i = 0; i < 15; ++i) scene.Change();
        scene.CheckTriggers();
    }
    // The scenes are dense enough that the comparison means something.
    EXPECT_GT(scene.hits(), 500);
    EXPECT_GT(scene.pairs(), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BroadPhaseTest, testing::Values(1u, 2u, 3u, 17u, 99u, 2024u, 31337u, 424242u));

// Leaves put in along a line (the worst order for a tree that is not rebalanced), moved and
// removed: the tree stays about as deep as a balanced one, and a box query finds every leaf
// whose box it meets.
TEST(ColliderTreeTest, StaysBalancedAndFindsWhatABoxMeets) {
    Runtime rt;
    Runtime::Scope scope(rt);
    GameObject& owner = GameObject::Create("Owner");
    std::vector<Collider*> colliders;
    // The spheres serve merely as distinct items to store; the boxes given to the tree are made up
    // below and have nothing to do with their shapes.
    for (int i = 0; i < 1024; ++i) colliders.push_back(&owner.AddComponent<SphereCollider>());
    ColliderTree tree;
    std::vector<int> leaves;
    std::vector<Bounds> boxes;
    for (int i = 0; i < 1024; ++i) {
        // Boxes one unit wide, two units apart, so neighbours do not touch.
        boxes.emplace_back(Vector3(static_cast<float>(i) * 2, 0, 0), Vector3::one);
        leaves.push_back(tree.Insert(boxes.back(), colliders[static_cast<std::size_t>(i)]));
    }
    // A perfectly balanced binary tree of 1024 leaves is 10 levels deep and a chain would be about
    // 1000, so 20 leaves room for imperfect balance but not for a chain.
    EXPECT_LE(tree.height(), 20);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(0, 2048);
    for (int i = 0; i < 2000; ++i) {
        const std::size_t k = random() % 1024;
        boxes[k] = Bounds(Vector3(along(random), along(random) / 100, 0), Vector3::one * 0.5f);
        // Update may hand back a different leaf number, so the stored one is replaced; the later
        // Remove needs the current one.
        leaves[k] = tree.Update(leaves[k], boxes[k]);
    }
    for (std::size_t k = 0; k < 1024; k += 2) tree.Remove(leaves[k]);
    EXPECT_EQ(tree.leaves(), 512);
    EXPECT_LE(tree.height(), 20);
    for (int q = 0; q < 50; ++q) {
        const Bounds query(Vector3(along(random), 0, 0), Vector3(30, 30, 30));
        std::vector<const Collider*> found;
        tree.QueryBox(query, [&](Collider& c) { found.push_back(&c); });
        // Even leaves were removed, so the odd ones are checked. The tree may report extra
        // colliders, but it may not miss one whose box meets the query.
        for (std::size_t k = 1; k < 1024; k += 2) {
            if (!boxes[k].Intersects(query)) continue;
            EXPECT_NE(std::find(found.begin(), found.end(), colliders[k]), found.end()) << "leaf " << k;
        }
        // Keeps the query from passing by returning everything: 512 leaves over 2048 units put
        // about 8 within a box 30 wide, far below the limit.
        EXPECT_LT(found.size(), 200u);
    }
}

}
}
