#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

enum class TriggerCall { Enter = 0, Stay = 1, Exit = 2 };

void Deliver(GameObject& object, TriggerCall call, Collider* other) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    for (Component* c : object.GetComponents<Component>()) {
        switch (call) {
        case TriggerCall::Enter: Lifecycle::Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
        case TriggerCall::Stay: Lifecycle::Guard(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
        case TriggerCall::Exit: Lifecycle::Guard(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
        }
    }
}

// The collider's own object and, when it differs, the object of its rigidbody.
void Notify(Collider* self, TriggerCall call, Collider* other) {
    if (!self) return;
    GameObject& own = self->gameObject();
    Deliver(own, call, other);
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != &own)
        Deliver(body->gameObject(), call, other);
}

}

Physics::Physics(Runtime& runtime) : phase_(runtime.OnPhase(FramePhase::Physics, [] { UpdateTriggers(); })) {}

Physics& Physics::Current() { return Runtime::Current().Single<Physics>(); }

bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers_; }

void Physics::SetQueriesHitTriggers(bool value) { Current().queriesHitTriggers_ = value; }

std::vector<Collider*> Physics::LiveColliders() {
    std::vector<Collider*> live;
    for (Collider* c : Object::FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) live.push_back(c);
    return live;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    std::vector<RaycastHit> hits;
    for (Collider* c : LiveColliders()) {
        if (c->isTrigger && !withTriggers) continue;
        if (!LayerMask(layerMask).Contains(c->gameObject().layer())) continue;
        RaycastHit hit;
        if (!c->Raycast(ray, maxDistance, hit)) continue;
        hit.collider = c;
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

void Physics::UpdateTriggers() {
    Physics& self = Current();
    // What each pair test needs, worked out once per collider.
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        Bounds box;
    };
    std::vector<Entry> live;
    for (Collider* c : LiveColliders()) live.push_back({c, c->attachedRigidbody(), c->bounds()});
    std::vector<Pair> now;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Entry& a = live[i];
            const Entry& b = live[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.body && !b.body) continue;
            if ((a.body && a.body == b.body) || &a.collider->gameObject() == &b.collider->gameObject()) continue; // parts of one body
            if (!a.box.Intersects(b.box) || !Collider::Overlap(*a.collider, *b.collider)) continue;
            now.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), a.collider, b.collider});
        }
    }
    auto same = [](const Pair& x, const Pair& y) { return x.rawA == y.rawA && x.rawB == y.rawB; };
    std::vector<Pair> before;
    before.swap(self.touching_);
    self.touching_ = now;
    for (const Pair& p : before) {
        const bool alive = p.a && p.b;
        const bool still = alive && std::any_of(now.begin(), now.end(), [&](const Pair& q) { return same(p, q); });
        if (still) continue;
        // Only sides that are still there hear of the end.
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        Notify(a, TriggerCall::Exit, b);
        Notify(b, TriggerCall::Exit, a);
    }
    for (const Pair& p : now) {
        const bool was = std::any_of(before.begin(), before.end(), [&](const Pair& q) { return q.a && q.b && same(p, q); });
        const TriggerCall call = was ? TriggerCall::Stay : TriggerCall::Enter;
        Notify(p.a.Get(), call, p.b.Get());
        Notify(p.b.Get(), call, p.a.Get());
    }
}

}
