/*
 * Builds small scenes by hand and checks the exact trigger callbacks and ray hits the engine gives
 * for them. The trigger tests place a gate and visiting horses, move them, run a frame with Step
 * and compare the text lines that TriggerLog components wrote to a log shared with the fixture.
 * Take empties that log, so each comparison covers what was heard since the last one. The ray
 * tests ask Physics directly, without stepping a frame. A runtime and its scope belong to the
 * fixture, so each test starts with an empty world.
 */
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Writes "Enter:Self<-Other" and the like for each trigger callback of its object.
class TriggerLog : public Component {
public:
    // The log is shared rather than referred to, so it lives as long as any component still
    // writing to it.
    explicit TriggerLog(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void OnTriggerEnter(Collider* other) override { Write("Enter", other); }
    void OnTriggerStay(Collider* other) override { Write("Stay", other); }
    void OnTriggerExit(Collider* other) override { Write("Exit", other); }

private:
    void Write(const char* what, Collider* other) {
        // The other collider can be null on an exit, when it has been destroyed; that is written
        // as "none".
        log_->push_back(std::string(what) + ":" + gameObject().name + "<-" + (other ? other->gameObject().name : "none"));
    }
    std::shared_ptr<std::vector<std::string>> log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Runtime rt;
    // Declared after rt, so the scope ends before its runtime does.
    Runtime::Scope scope{rt};
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // A trigger box reaching one unit from its centre each way, at the origin unless moved. It has
    // no rigidbody, so a visitor must bring one for a pair to count.
    GameObject& Gate() {
        GameObject& gate = GameObject::Create("Gate");
        auto& box = gate.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        gate.AddComponent<TriggerLog>(log);
        return gate;
    }
    // A solid sphere of radius 0.5. Passing false for body leaves the rigidbody out, for the cases
    // where no event may come.
    GameObject& Horse(Vector3 at, bool body = true) {
        GameObject& horse = GameObject::Create("Horse");
        horse.transform().SetPosition(at);
        horse.AddComponent<SphereCollider>().radius = 0.5f;
        if (body) horse.AddComponent<Rigidbody>();
        horse.AddComponent<TriggerLog>(log);
        return horse;
    }
    std::vector<std::string> Take() {
        auto out = *log;
        log->clear();
        return out;
    }
};

TEST_F(PhysicsTest, TriggerHearsEnterStayAndExitOnBothObjects) {
    Gate();
    GameObject& horse = Horse({-5, 0, 0});
    rt.Step(kFrame);
    // At x = -5 the sphere ends at -4.5, well short of the box's face at -1.
    EXPECT_TRUE(Take().empty());
    horse.transform().SetPosition({-1.4f, 0, 0}); // the sphere touches the box's face
    rt.Step(kFrame);
    // The gate was made first, so its object hears first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Enter:Gate<-Horse", "Enter:Horse<-Gate"}));
    horse.transform().SetPosition({0, 0, 0});
    rt.Step(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Stay:Gate<-Horse", "Stay:Horse<-Gate"}));
    horse.transform().SetPosition({5, 0, 0});
    rt.Step(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Exit:Gate<-Horse", "Exit:Horse<-Gate"}));
    rt.Step(kFrame);
    // The exit comes once; a pair that stays apart is silent.
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, NoTriggerEventsWithoutARigidbodyOrWithoutATrigger) {
    Gate();
    Horse({0, 0, 0}, false);
    rt.Step(kFrame);
    EXPECT_TRUE(Take().empty());

    // Half a unit apart with radii of 0.5, so the two spheres overlap, both with rigidbodies. They
    // stand 20 units from the gate, so it plays no part.
    GameObject& a = Horse({20, 0, 0});
    GameObject& b = Horse({20.5f, 0, 0});
    (void)a;
    (void)b;
    rt.Step(kFrame);
    EXPECT_TRUE(Take().empty()); // two solid colliders are no trigger pair
}

TEST_F(PhysicsTest, DestroyedVisitorGivesTheTriggerItsExit) {
    Gate();
    GameObject& horse = Horse({0, 0, 0});
    rt.Step(kFrame);
    // Drops the two enters, so that the next comparison sees just the exit.
    Take();
    Object::Destroy(horse);
    rt.Step(kFrame);
    // The gate still gets its exit, but with a null collider. The destroyed horse hears nothing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Exit:Gate<-none"}));
}

TEST_F(PhysicsTest, DeactivatedTriggerLetsTheVisitorOut) {
    GameObject& gate = Gate();
    Horse({0, 0, 0});
    rt.Step(kFrame);
    Take();
    gate.SetActive(false);
    rt.Step(kFrame);
    // The reverse of the destroyed visitor: the inactive gate hears nothing, while the horse is
    // told with the gate's collider, which still exists.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Exit:Horse<-Gate"}));
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToItsRigidbodysObjectToo) {
    Gate();
    GameObject& horse = GameObject::Create("Horse");
    horse.AddComponent<Rigidbody>();
    horse.AddComponent<TriggerLog>(log);
    // The collider sits on the child and the rigidbody on the parent. The hoof has no log of its
    // own, so the line for Horse shows that the body's object is told.
    GameObject& hoof = GameObject::Create("Hoof", &horse.transform());
    hoof.AddComponent<CapsuleCollider>();
    horse.transform().SetPosition({0, 0, 0});
    rt.Step(kFrame);
    // The gate is given the collider that touched it, Hoof, and not the object with the rigidbody.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Enter:Gate<-Hoof", "Enter:Horse<-Gate"}));
}

// Pairs come in the colliders' creation order wherever they stand, among many colliders that
// touch nothing, and each pair hears its own enter, stay and exit.
TEST_F(PhysicsTest, PairsAmongManyCollidersComeInCreationOrder) {
    const float gates[] = {20, 0, 10};  // A, B, C: made in another order than they stand
    const char* gateNames[] = {"Gate A", "Gate B", "Gate C"};
    for (int i = 0; i < 3; ++i) Gate().name = gateNames[i];
    // Moved after all three are made, so that creation order A, B, C differs from their order
    // along x, which is B, C, A.
    for (int i = 0; i < 3; ++i) GameObject::Find(gateNames[i])->transform().SetPosition({gates[i], 0, 0});
    // Solid bodies all along the row, touching each other but never a trigger.
    for (int i = 0; i < 300; ++i) Horse({-40.0f + 0.3f * static_cast<float>(i), 0, 30}).name = "Herd";
    const Vector3 visits[] = {{10, 0, 0}, {20, 0, 0}, {0, 0, 0}};  // horses 1, 2, 3 at gates C, A, B
    std::vector<GameObject*> horses;
    for (int i = 0; i < 3; ++i) {
        // All three wait at the same spot and overlap, but solid colliders give no trigger events
        // among themselves.
        horses.push_back(&Horse({-100, 0, 0}));
        horses.back()->name = "Horse " + std::to_string(i + 1);
    }
    rt.Step(kFrame);
    EXPECT_TRUE(Take().empty());
    for (int i = 0; i < 3; ++i) horses[i]->transform().SetPosition(visits[i]);
    rt.Step(kFrame);
    // Ordered by gate, since the gates were made before the horses: A, B, C, although the horses
    // visiting them are 2, 3, 1.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Enter:Gate A<-Horse 2", "Enter:Horse 2<-Gate A", "Enter:Gate B<-Horse 3",
                                                "Enter:Horse 3<-Gate B", "Enter:Gate C<-Horse 1", "Enter:Horse 1<-Gate C"}));
    // Horse 3 moves on to gate C and horse 1 leaves: one pair goes on, one ends, one begins.
    horses[2]->transform().SetPosition({10.5f, 0, 0});
    horses[0]->transform().SetPosition({-100, 0, 0});
    rt.Step(kFrame);
    // Exits come first, in the order of the last frame's pairs. The pairs that touch now follow in
    // creation order, stays and enters mixed: gate A before gate C.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Exit:Gate B<-Horse 3", "Exit:Horse 3<-Gate B", "Exit:Gate C<-Horse 1",
                                                "Exit:Horse 1<-Gate C", "Stay:Gate A<-Horse 2", "Stay:Horse 2<-Gate A",
                                                "Enter:Gate C<-Horse 3", "Enter:Horse 3<-Gate C"}));
}

// Whichever way the colliders are spread out (a course runs along z, its lanes side by side
// on x), every touching pair is found, and only those.
TEST_F(PhysicsTest, PairsAreFoundAlongEachAxisTheCollidersSpreadOver) {
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vector3 along : axes) {
        SCOPED_TRACE(testing::Message() << "along " << along.x << "," << along.y << "," << along.z);
        // A fresh runtime for each axis, so that colliders of the previous pass cannot take part.
        // The fixture's own runtime is not stepped here.
        Runtime own;
        Runtime::Scope ownScope(own);
        log->clear();
        // Gates along the axis, and a thin trigger band across it at the first gate.
        for (int i = 0; i < 4; ++i) {
            GameObject& gate = Gate();
            gate.name = "Gate " + std::to_string(i);
            gate.transform().SetPosition(along * (10.0f * static_cast<float>(i)));
        }
        GameObject& band = Gate();
        band.name = "Band";
        // One unit thick along the axis and 50 across it. For the x axis that is {50 - 49, 50,
        // 50}, or {1, 50, 50}.
        band.GetComponent<BoxCollider>()->size = Vector3{50, 50, 50} - along * 49.0f;
        // Puts the band from -0.7 to 0.3 along the axis. It overlaps Gate 0, but neither has a
        // rigidbody, so the two give no pair.
        band.transform().SetPosition(along * -0.2f);
        // Solid bodies between the gates, touching each other but never a trigger.
        for (int i = 0; i < 64; ++i) {
            // Groups of eight, half a unit apart, one group every 10 units. The first has centres
            // from 4 to 7.5 and so covers 3.5 to 8, clear of the gates ending at 1 and starting at
            // 9. The division i / 8 must stay an integer one.
            const float at = 4.0f + 0.5f * static_cast<float>(i % 8) + 10.0f * static_cast<float>(i / 8);
            Horse(along * at).name = "Herd";
        }
        // Covers -0.2 to 0.8 along the axis and so touches both the band and Gate 0.
        Horse(along * 0.3f).name = "First";
        Horse(along * 30.4f).name = "Last";
        // Stands exactly where Last does but has no rigidbody, so it must not appear in the log.
        Horse(along * 30.4f, false).name = "Still";
        own.Step(kFrame);
        EXPECT_EQ(Take(), (std::vector<std::string>{"Enter:Gate 0<-First", "Enter:First<-Gate 0", "Enter:Gate 3<-Last",
                                                    "Enter:Last<-Gate 3", "Enter:Band<-First", "Enter:First<-Band"}));
    }
}

TEST_F(PhysicsTest, OverlapFollowsTheShapesNotTheirBoxes) {
    // Turned by 45 degrees, the box has a face 1 unit from the centre towards the horse, whose
    // centre is about 1.84 away. The gap of 0.84 exceeds the radius of 0.5. The bounding boxes do
    // meet, at 1.41 against 0.8, and so would the unturned box.
    GameObject& gate = Gate();
    gate.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    // Beside a corner of the unrotated box, but outside the turned one.
    Horse({1.3f, 0, 1.3f});
    rt.Step(kFrame);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderWithItsHit) {
    GameObject& near = GameObject::Create("Near");
    near.transform().SetPosition({0, 0, 5});
    near.AddComponent<BoxCollider>();
    GameObject& far = GameObject::Create("Far");
    far.transform().SetPosition({0, 0, 10});
    far.AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.gameObject(), &near);
    // The box has a size of one, so its front face is half a unit before its centre at 5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vector3::back);
    EXPECT_EQ(hit.transform(), &near.transform());
    // A reach of 4 ends before the face at 4.5. The miss must also clear the hit left over from
    // the call before.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 4));
    EXPECT_EQ(hit.collider, nullptr);

    const auto all = Physics::RaycastAll(Ray(Vector3::zero, Vector3::forward));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), &near);
    EXPECT_EQ(all[1].gameObject(), &far);
}

TEST_F(PhysicsTest, RaycastHonoursLayersTriggersAndEnabledFlags) {
    rt.GetLayers().SetName(8, "terrain");
    GameObject& trigger = GameObject::Create("Trigger");
    trigger.transform().SetPosition({0, 0, 3});
    trigger.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({0, 0, 6});
    auto& wallBox = wall.AddComponent<BoxCollider>();
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, 0, 9});
    ground.SetLayer(8);
    ground.AddComponent<BoxCollider>();

    RaycastHit hit;
    const Ray ray(Vector3::zero, Vector3::forward);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), &trigger); // triggers count by default
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), &wall);
    // Stays in force for the rest of the test, so the later calls without a trigger argument pass
    // through the trigger. An explicit Collide still overrides it.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject(), &trigger);
    // The mask lets through layer 8 alone, so the ray passes the wall in front of the ground.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, LayerMask::GetMask({"terrain"})));
    EXPECT_EQ(hit.gameObject(), &ground);
    wallBox.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), &ground);
    ground.SetLayer(Physics::IgnoreRaycastLayer);
    // Nothing is left to hit: triggers are off, the wall is disabled, and the ground's layer is
    // not in the default mask.
    EXPECT_FALSE(Physics::Raycast(ray, hit));
}

TEST_F(PhysicsTest, ScaledAndRotatedShapesAreHitWhereTheyStand) {
    GameObject& box = GameObject::Create("Box");
    box.transform().SetPosition({0, 0, 10});
    box.transform().SetLocalScale({4, 4, 4});
    box.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    box.AddComponent<BoxCollider>();
    RaycastHit hit;
    // Half a unit right of the front corner: onto the face turned towards +x.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 0, 0), Vector3::forward, hit));
    // The front corner is half the diagonal of the 4 by 4 square before the centre, 10 - 2.83 =
    // 7.17. The face falls back at 45 degrees, so half a unit to the side adds half a unit, giving
    // 7.67.
    EXPECT_NEAR(hit.distance, 10 - 2 * std::sqrt(2.0f) + 0.5f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3(1, 0, -1).normalized());
}

TEST_F(PhysicsTest, TerrainColliderIsHitOnItsSurfaceAndGivesItsNormal) {
    GameObject& field = GameObject::Create("Field");
    field.transform().SetPosition({-50, 0, -50});
    auto data = std::make_shared<TerrainData>(11, Vector3(100, 10, 100));
    // Samples run from 0 to 1 along x and are scaled by the height of 10, so the ground rises 10
    // over 100 units.
    for (int z = 0; z < 11; ++z)
        for (int x = 0; x < 11; ++x) data->SetHeightSample(x, z, x / 10.0f);
    field.AddComponent<Terrain>().terrainData = data;
    field.AddComponent<TerrainCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 50, 0), Vector3::down, hit));
    // World x = 0 is the middle of a field that starts at -50, so the height there is half of 10.
    EXPECT_NEAR(hit.point.y, 5, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3(-0.1f, 1, 0).normalized());
    // x = 25 lies 75 units into the field, giving 7.5.
    EXPECT_NEAR(field.GetComponent<Terrain>()->SampleHeight({25, 0, 0}), 7.5f, 1e-4f);
    // Takes fractions of the field, not world units; the middle is the point the ray hit.
    const Vector3 n = data->GetInterpolatedNormal(0.5f, 0.5f);
    EXPECT_EQ(n, hit.normal);
}

}
}
