#pragma once

namespace engine {

class Collider;

// A setting of a collider that the physics keeps a world shape from (a size, a radius, the
// trigger flag): it reads as its value, and a new value tells the collider, so that the next
// query sees the change.
template <class T>
class ColliderSetting {
public:
    ColliderSetting(Collider& owner, T value) : owner_(owner), value_(value) {}
    ColliderSetting(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const ColliderSetting&) = delete;

    ColliderSetting& operator=(T value);
    operator T() const { return value_; }
    const T& value() const { return value_; }

private:
    Collider& owner_;
    T value_;
};

}
