/*
 * Holds an object's place in the hierarchy and converts between local and world space. World
 * values are worked out on each call by walking up the parents; the world setters convert to local
 * values first and then report through Changed. SetParent moves the owning pointer between the
 * child lists of parents or scenes. Each transform also counts the listeners on itself and below,
 * so every change of parent or listener has to update the counts up the chain.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformListener.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// An axis scaled to 0 has lost its coordinate, so the way back gives 0 instead of infinity or NaN.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

Vector3 DivideScale(Vector3 v, Vector3 scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? p->transform_ : nullptr;
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform&>(*t);
}

// A transform counts as a child of itself, which lets SetParent refuse the object and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

// A null parent makes the object a root. All refusals come before the first change, so a refused
// call leaves the hierarchy as it was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return;
    if (self.IsDestroyed()) {
        Log::Warning("SetParent: '" + self.name + "' is destroyed");
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("SetParent: '" + target->name + "' is '" + self.name + "' or below it; refused");
        return;
    }
    if (target && target->IsDestroyed()) {
        Log::Warning("SetParent: the new parent '" + target->name + "' of '" + self.name + "' is destroyed; refused");
        return;
    }

    // Read while the old parent is still in place, as these values are derived through it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();
    // The listeners below move with this transform to its new parents' counts.
    const std::int64_t listened = listenedBelow_;
    // CountListeners walks the current parents, so the old ones are reduced before parent_ changes
    // and the new ones raised after. With 3 listeners in this tree, each old ancestor loses 3 and
    // each new one gains 3; a shared ancestor ends where it began.
    if (Transform* p = parent()) p->CountListeners(-listened);

    Scene& fromScene = self.scene();
    auto& from = GameObject::ListFor(self.parent_, fromScene);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // The list entry owns the object, so ownership is taken out before the erase, which would
    // otherwise free it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    // A root keeps the scene it was in; a child goes to its parent's scene.
    Scene& toScene = target ? target->scene() : fromScene;
    self.parent_ = target;
    GameObject::ListFor(target, toScene).push_back(std::move(owned));
    if (&toScene != &fromScene) self.SetSceneOfTree(toScene);
    if (newParent) newParent->CountListeners(listened);

    // Without this the local values stay and the object shifts with its new parent. Scale is
    // divided axis by axis: world scale 2 under a parent of scale 4 becomes local 0.5.
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        localScale_ = newParent ? DivideScale(worldScale, newParent->lossyScale()) : worldScale;
    }
    Changed(true);

    // Activity depends on the ancestors, so it can flip with the parent. The lifecycle is told
    // last, when parent, lists and placement are final.
    const bool isActive = self.activeInHierarchy();
    if (wasActive && !isActive) self.lifecycle().Deactivated(self);
    else if (!wasActive && isActive) self.lifecycle().Activated(self);
}

void Transform::DetachChildren() {
    // Collected first, because SetParent takes each child out of children_.
    std::vector<Transform*> children;
    for (const auto& child : gameObject().children_) children.push_back(child->transform_);
    for (Transform* child : children) child->SetParent(nullptr, true);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Warning("GetChild: '" + gameObject().name + "' has " + std::to_string(children.size()) +
                     " children; index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return children[index]->transform_;
}

int Transform::GetSiblingIndex() const {
    GameObject& self = gameObject();
    const auto& list = GameObject::ListFor(self.parent_, self.scene());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return 0;
}

// The index is the final position, as the object is removed before it is inserted: moving A to 2
// in A B C D leaves B C D and then gives B C A D. Values out of range are clamped, which
// SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& list = GameObject::ListFor(self.parent_, self.scene());
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Each part of the path names a direct child: "a/b/c" looks for a child "a" and then for "b/c"
// below it. Destroyed children are passed over.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& child : gameObject().children_) {
        if (child->IsDestroyed() || child->name != head) continue;
        if (slash == std::string_view::npos) return child->transform_;
        // Another child of the same name may hold the rest of the path.
        if (Transform* found = child->transform_->Find(rest)) return found;
    }
    return nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 value) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(value) : value;
    Changed();
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    // Normalized so that rounding does not build up along the chain of parents.
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* p = parent();
    // Chosen so that the parent's rotation times the local one gives value again.
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * value : value).normalized();
    Changed();
}

// The order is free, as each conversion depends only on the parent. Listeners may hear of two
// changes.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// A product per axis that ignores rotation, so it is only approximate when a rotated child sits
// under unevenly scaled parents.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// Applies scale, then rotation, then offset, and passes the result up. With local position
// (1,0,0), scale 2 and no rotation, (3,0,0) becomes (7,0,0) in the parent.
Vector3 Transform::TransformPoint(Vector3 point) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, the outermost parent first: 7 in the example there gives (7 -
// 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(point) : point;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Uses rotation alone, so the length is kept, whereas the vector versions below also apply scale.
// None of them adds a position.
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
    const Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformVector(vector) : vector;
    return DivideScale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target at practically the same point gives no direction, so the rotation is left alone.
    if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
    else SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
    else SetRotation(turn * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::NotifyListeners(bool newParents) {
    // next_ is read after the call, so a listener has to stay in this list while its
    // TransformChanged runs.
    for (TransformListener* l = listeners_; l; l = l->next_) l->TransformChanged(newParents);
    for (const auto& child : gameObject().children_) child->transform_->Changed(newParents);
}

// Adds delta to this transform and all its ancestors; the signed type lets one function raise and
// lower the unsigned counts.
void Transform::CountListeners(std::int64_t delta) {
    for (Transform* t = this; t; t = t->parent()) t->listenedBelow_ = static_cast<std::uint32_t>(t->listenedBelow_ + delta);
}

// A listener follows one transform at a time, being itself the node of that transform's list. It
// joins at the front, so the newest is told first.
void TransformListener::ListenTo(Transform& transform) {
    if (transform_ == &transform) return;
    StopListening();
    transform_ = &transform;
    next_ = transform.listeners_;
    transform.listeners_ = this;
    transform.CountListeners(1);
}

void TransformListener::StopListening() {
    if (!transform_) return;
    // Walks the links rather than the nodes, so removing the first listener needs no special case.
    for (TransformListener** at = &transform_->listeners_; *at; at = &(*at)->next_)
        if (*at == this) {
            *at = next_;
            break;
        }
    // Must come before transform_ is cleared, since the count is lowered through it.
    transform_->CountListeners(-1);
    transform_ = nullptr;
    next_ = nullptr;
}

}
