#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum class TriggerCall { Enter = 0, Stay = 1, Exit = 2 };

void Deliver(GameObject& object, TriggerCall call, Collider* other) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    switch (call) {
    case TriggerCall::Enter:
        Lifecycle::ForEachOverriding(object, Hook::OnTriggerEnter, [&](Component& c) {
            Lifecycle::Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
        });
        break;
    case TriggerCall::Stay:
        Lifecycle::ForEachOverriding(object, Hook::OnTriggerStay, [&](Component& c) {
            Lifecycle::Guard(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
        });
        break;
    case TriggerCall::Exit:
        Lifecycle::ForEachOverriding(object, Hook::OnTriggerExit, [&](Component& c) {
            Lifecycle::Guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
        });
        break;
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

float Along(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}

Physics::Physics(Runtime& runtime)
    : colliders_(runtime.GetLifecycle().Registry<Collider>()),
      phase_(runtime.OnPhase(FramePhase::Physics, [this] { Triggers(); })) {}

Physics& Physics::Current() { return Runtime::Current().Single<Physics>(); }

bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers_; }

void Physics::SetQueriesHitTriggers(bool value) { Current().queriesHitTriggers_ = value; }

std::vector<Collider*> Physics::LiveColliders() {
    std::vector<Collider*> live;
    colliders_.ForEach<Collider>([&](Collider& c) { live.push_back(&c); });
    return live;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    std::vector<RaycastHit> hits;
    for (Collider* c : Current().LiveColliders()) {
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

int Physics::SweepAxis() const {
    float lo[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    float hi[3] = {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
    for (const Entry& e : live_)
        for (int axis = 0; axis < 3; ++axis) {
            const float c = Along(e.box.center, axis);
            if (std::isnan(c)) continue;
            lo[axis] = std::min(lo[axis], c);
            hi[axis] = std::max(hi[axis], c);
        }
    int best = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (hi[axis] - lo[axis] > hi[best] - lo[best]) best = axis;
    return best;
}

void Physics::Candidates() {
    candidates_.clear();
    byLeftEdge_.clear();
    const int axis = SweepAxis();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // A box with no number for an edge overlaps nothing (and would spoil the sort).
        const float left = Along(live_[i].box.min(), axis), right = Along(live_[i].box.max(), axis);
        if (!std::isnan(left) && !std::isnan(right)) byLeftEdge_.push_back(i);
    }
    std::sort(byLeftEdge_.begin(), byLeftEdge_.end(), [this, axis](std::size_t a, std::size_t b) {
        const float x = Along(live_[a].box.min(), axis), y = Along(live_[b].box.min(), axis);
        return x < y || (x == y && a < b);
    });
    for (std::size_t k = 0; k < byLeftEdge_.size(); ++k) {
        const std::size_t i = byLeftEdge_[k];
        const float right = Along(live_[i].box.max(), axis);
        for (std::size_t m = k + 1; m < byLeftEdge_.size() && Along(live_[byLeftEdge_[m]].box.min(), axis) <= right;
             ++m) {
            const std::size_t j = byLeftEdge_[m];
            Entry& a = live_[i];
            Entry& b = live_[j];
            if ((a.collider->isTrigger || b.collider->isTrigger) && (BodyOf(a) || BodyOf(b)))
                candidates_.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    // Back in the order of a test of every pair, earlier colliders first.
    std::sort(candidates_.begin(), candidates_.end());
}

Rigidbody* Physics::BodyOf(Entry& entry) {
    if (!entry.bodyKnown) {
        entry.body = entry.collider->attachedRigidbody();
        entry.bodyKnown = true;
    }
    return entry.body;
}

void Physics::Triggers() {
    live_.clear();
    colliders_.ForEach<Collider>([this](Collider& c) { live_.push_back({&c, c.bounds()}); });
    Candidates();
    now_.clear();
    for (const auto& [i, j] : candidates_) {
        Entry& a = live_[i];
        Entry& b = live_[j];
        Rigidbody* body = BodyOf(a);
        if ((body && body == BodyOf(b)) || &a.collider->gameObject() == &b.collider->gameObject()) continue; // parts of one body
        if (!a.box.Intersects(b.box) || !Collider::Overlap(*a.collider, *b.collider)) continue;
        now_.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), a.collider, b.collider});
    }
    // The pairs of this frame and the last, by their colliders, for lookups in either list.
    nowKeys_.clear();
    for (std::size_t i = 0; i < now_.size(); ++i) nowKeys_.push_back({now_[i].rawA, now_[i].rawB, i});
    std::sort(nowKeys_.begin(), nowKeys_.end());
    beforeKeys_.clear();
    for (std::size_t i = 0; i < touching_.size(); ++i) beforeKeys_.push_back({touching_[i].rawA, touching_[i].rawB, i});
    std::sort(beforeKeys_.begin(), beforeKeys_.end());
    const auto find = [](const std::vector<Key>& keys, const Pair& p) -> const Key* {
        const Key key{p.rawA, p.rawB, 0};
        const auto it = std::lower_bound(keys.begin(), keys.end(), key);
        return it != keys.end() && it->a == p.rawA && it->b == p.rawB ? &*it : nullptr;
    };
    // The last frame's pairs go to before, this frame's stay for the next one; the callbacks
    // below cannot reach these lists (the trigger phase does not run inside itself).
    std::vector<Pair> before;
    before.swap(touching_);
    touching_.swap(now_);
    for (const Pair& p : before) {
        const bool alive = p.a && p.b;
        if (alive && find(nowKeys_, p)) continue;
        // Only sides that are still there hear of the end.
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        Notify(a, TriggerCall::Exit, b);
        Notify(b, TriggerCall::Exit, a);
    }
    for (const Pair& p : touching_) {
        // Read now: an exit or an earlier call may have destroyed a side of last frame's pair.
        const Key* last = find(beforeKeys_, p);
        const bool was = last && before[last->index].a && before[last->index].b;
        const TriggerCall call = was ? TriggerCall::Stay : TriggerCall::Enter;
        Notify(p.a.Get(), call, p.b.Get());
        Notify(p.b.Get(), call, p.a.Get());
    }
    // Its storage serves the next frame's pairs.
    now_.swap(before);
}

}
