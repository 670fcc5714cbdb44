#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>

namespace engine {

class TransformListener;

enum class Space { World = 0, Self = 1 };

// Where an object is: its parent, its ordered children and its local position, rotation
// and scale; world values are worked out through the parents when asked.
class Transform final : public Component {
public:
    Transform* parent() const;
    Transform& root() const;
    // Keeps the world position, rotation and (as far as it can) scale unless told otherwise.
    // Acts at once; a parent below this transform, or a destroyed one, is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Makes every child a root of this object's scene at once, keeping their world placement.
    void DetachChildren();
    bool IsChildOf(const Transform& ancestor) const;

    // Children stay listed until they are freed at the end of the frame they were destroyed in.
    int childCount() const;
    // nullptr (and a log line) for an index out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // A child by name, or a descendant by "a/b/c"; inactive children are found too.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) {
        localPosition_ = value;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) {
        localRotation_ = value.normalized();
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) {
        localScale_ = value;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) {
        localRotation_ = Quaternion::Euler(value);
        Changed();
    }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    // The world scale as the product of the local scales (exact without rotated, skewed parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are rotated only; vectors are also scaled.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // Turns forward towards the point, with up as close to worldUp as possible.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    // In Space::Self the move follows this transform's rotation (not its scale).
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

private:
    friend class TransformListener;
    // The world placement of this transform and all below it may have changed.
    void Changed(bool newParents = false) {
        if (listenedBelow_ != 0) NotifyListeners(newParents);
    }
    void NotifyListeners(bool newParents);
    // Adds delta to the listener counts of this transform and its parents.
    void CountListeners(std::int64_t delta);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    TransformListener* listeners_ = nullptr;
    std::uint32_t listenedBelow_ = 0;  // listeners at or below this transform
};

}
