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

bool Finite(const Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max();
    return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) && std::isfinite(hi.y) &&
           std::isfinite(hi.z);
}

}

bool Physics::Earlier(const Collider* a, const Collider* b) { return a->ordinal_ < b->ordinal_; }

void Physics::Keep(std::vector<Collider*>& list, Collider& collider, bool in, bool& listed) {
    if (in == listed) return;
    listed = in;
    const auto at = std::lower_bound(list.begin(), list.end(), &collider, Earlier);
    if (in) list.insert(at, &collider);
    else list.erase(at);
}

Physics::Physics(Runtime& runtime) : phase_(runtime.OnPhase(FramePhase::Physics, [this] { Triggers(); })) {}

Physics& Physics::Current() { return Runtime::Current().Single<Physics>(); }

bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers_; }

void Physics::SetQueriesHitTriggers(bool value) { Current().queriesHitTriggers_ = value; }

bool Physics::Filter::Passes(const Collider& c) const {
    if (c.IsDestroyed() || (c.isTrigger && !triggers)) return false;
    return LayerMask(layerMask).Contains(c.gameObject().layer());
}

Physics::Filter Physics::FilterOf(int layerMask, QueryTriggerInteraction triggers) {
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    return {layerMask, withTriggers};
}

void Physics::Add(Collider& collider) {
    if (collider.inPhysics_) return;
    collider.inPhysics_ = true;
    collider.bodyStamp_ = 0;  // its parents may have changed while it was off
    collider.ListenTo(collider.transform());
    MarkStale(collider);
}

void Physics::Remove(Collider& collider) {
    if (!collider.inPhysics_) return;
    collider.inPhysics_ = false;
    collider.StopListening();
    if (collider.stale_) {
        collider.stale_ = false;
        std::erase(stale_, &collider);
    }
    if (collider.leaf_ >= 0) TreeOf(collider).Remove(collider.leaf_);
    collider.leaf_ = -1;
    collider.moved_ = false;
    Keep(unplaced_, collider, false, collider.unplaced_);
    Keep(triggers_, collider, false, collider.listedTrigger_);
    Keep(bodied_, collider, false, collider.listedBodied_);
}

void Physics::MarkStale(Collider& collider) {
    if (collider.stale_) return;
    collider.stale_ = true;
    stale_.push_back(&collider);
}

void Physics::Refresh() {
    // By index: nothing below adds to the list, but the list keeps its storage.
    for (std::size_t i = 0; i < stale_.size(); ++i) Refresh(*stale_[i]);
    stale_.clear();
    // Scenery placed in numbers (a scene's build) gets a tree built from the top; what is
    // placed one by one later joins it leaf by leaf until it has grown by a quarter.
    if (stillPlaced_ > kRebuildAfter && stillPlaced_ * 4 > still_.leaves()) {
        still_.Rebuild();
        stillPlaced_ = 0;
    }
}

void Physics::Refresh(Collider& c) {
    c.stale_ = false;
    c.core_ = c.OverlapCore();
    c.box_ = c.BoundsOf(c.core_);
    // A height field hangs on the terrain beside it, and a box without a finite place cannot
    // stand in the tree: every query tests those.
    const bool placed = c.core_.kind != Collider::Core::Kind::None && Finite(c.box_);
    if (placed && c.leaf_ >= 0 && !c.moved_) {
        // Its first change since it was placed: from the scenery to the moving colliders.
        still_.Remove(c.leaf_);
        c.moved_ = true;
        c.leaf_ = moving_.Insert(c.box_, &c);
    } else if (placed && c.leaf_ < 0) {
        c.leaf_ = TreeOf(c).Insert(c.box_, &c);
        if (!c.moved_) ++stillPlaced_;
    } else if (placed) {
        c.leaf_ = TreeOf(c).Update(c.leaf_, c.box_);
    } else if (c.leaf_ >= 0) {
        TreeOf(c).Remove(c.leaf_);
        c.leaf_ = -1;
    }
    Keep(unplaced_, c, !placed, c.unplaced_);
    Keep(triggers_, c, c.isTrigger, c.listedTrigger_);
    Keep(bodied_, c, placed && !c.isTrigger && BodyOf(c), c.listedBodied_);
}

bool Physics::Hit(const Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit) {
    if (collider.core_.kind == Collider::Core::Kind::None) return collider.Raycast(ray, maxDistance, hit);
    return collider.RaycastCore(collider.core_, ray, maxDistance, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Physics& physics = Current();
    physics.Refresh();
    const Filter filter = FilterOf(layerMask, triggers);
    std::vector<RaycastHit> hits;
    const auto test = [&](Collider& c) {
        RaycastHit hit;
        if (!filter.Passes(c) || !Hit(c, ray, maxDistance, hit)) return maxDistance;
        hit.collider = &c;
        hits.push_back(hit);
        return maxDistance;
    };
    physics.still_.QueryRay(ray.origin(), ray.direction(), maxDistance, test);
    physics.moving_.QueryRay(ray.origin(), ray.direction(), maxDistance, test);
    for (Collider* c : physics.unplaced_) test(*c);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance || (a.distance == b.distance && Earlier(a.collider, b.collider));
    });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Physics& physics = Current();
    physics.Refresh();
    const Filter filter = FilterOf(layerMask, triggers);
    bool found = false;
    RaycastHit best;
    // Beyond the nearest hit so far the walk has nothing to find; as near, the earlier made wins.
    const auto test = [&](Collider& c) {
        RaycastHit h;
        if (filter.Passes(c) && Hit(c, ray, maxDistance, h) &&
            (!found || h.distance < best.distance || (h.distance == best.distance && Earlier(&c, best.collider)))) {
            h.collider = &c;
            best = h;
            found = true;
        }
        return found ? best.distance : maxDistance;
    };
    physics.still_.QueryRay(ray.origin(), ray.direction(), maxDistance, test);
    physics.moving_.QueryRay(ray.origin(), ray.direction(), found ? best.distance : maxDistance, test);
    for (Collider* c : physics.unplaced_) test(*c);
    hit = found ? best : RaycastHit{};
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

void Physics::Candidates() {
    candidates_.clear();
    const auto add = [this](Collider* x, Collider* y) {
        if (Earlier(x, y)) candidates_.emplace_back(x, y);
        else candidates_.emplace_back(y, x);
    };
    // A trigger with a rigidbody pairs with whatever meets its box; of two such triggers, the
    // earlier one's walk finds their pair.
    for (Collider* trigger : triggers_) {
        if (trigger->unplaced_ || trigger->IsDestroyed() || !BodyOf(*trigger)) continue;
        const auto meets = [&](Collider& other) {
            if (&other == trigger || other.IsDestroyed()) return;
            if (other.listedTrigger_ && BodyOf(other) && Earlier(&other, trigger)) return;
            add(trigger, &other);
        };
        still_.QueryBox(trigger->box_, meets);
        moving_.QueryBox(trigger->box_, meets);
    }
    // A trigger without one pairs only with a collider that has one: those are few, so their
    // walks find such pairs.
    if (bodiedStamp_ != bodies_) {
        // A rigidbody was made: any collider may have one now.
        bodiedStamp_ = bodies_;
        const auto recheck = [this](Collider& c) { Keep(bodied_, c, !c.isTrigger && BodyOf(c), c.listedBodied_); };
        still_.ForEach(recheck);
        moving_.ForEach(recheck);
    }
    for (Collider* solid : bodied_) {
        if (solid->IsDestroyed() || !BodyOf(*solid)) continue;
        const auto meets = [&](Collider& other) {
            if (&other != solid && other.listedTrigger_ && !other.IsDestroyed() && !BodyOf(other)) add(&other, solid);
        };
        still_.QueryBox(solid->box_, meets);
        moving_.QueryBox(solid->box_, meets);
    }
    // In the order of a test of every pair, earlier colliders first.
    std::sort(candidates_.begin(), candidates_.end(), [](const auto& x, const auto& y) {
        return Earlier(x.first, y.first) || (x.first == y.first && Earlier(x.second, y.second));
    });
}

Rigidbody* Physics::BodyOf(Collider& collider) {
    Rigidbody* body = collider.body_.Get();
    // Looked up again once a rigidbody was made or its own destroyed, or the collider moved.
    if (collider.bodyStamp_ != bodies_ || (collider.bodied_ && !body)) {
        body = collider.attachedRigidbody();
        collider.body_ = Ref<Rigidbody>(body);
        collider.bodied_ = body != nullptr;
        collider.bodyStamp_ = bodies_;
    }
    return body;
}

void Physics::Triggers() {
    Refresh();
    Candidates();
    now_.clear();
    for (const auto& [a, b] : candidates_) {
        Rigidbody* body = BodyOf(*a);
        if ((body && body == BodyOf(*b)) || &a->gameObject() == &b->gameObject()) continue; // parts of one body
        if (!Collider::CoresTouch(a->core_, a->box_, b->core_, b->box_)) continue;
        now_.push_back({Ref<Collider>(a), Ref<Collider>(b), a, b});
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
