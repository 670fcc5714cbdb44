#pragma once

namespace engine {

class Transform;

// Told when the world placement of the transform it listens to may have changed: the
// transform or one of its parents moved, turned or was scaled, or it got a new parent. The
// physics keeps its colliders' world shapes so; a transform with no listener at or below it
// pays one comparison for a change.
class TransformListener {
public:
    // Runs inside the change: it may only take note (no changes to the hierarchy). newParents:
    // the transform or one of its parents was given a new parent.
    virtual void TransformChanged(bool newParents) = 0;

protected:
    TransformListener() = default;
    // A listener stops before it goes (its transform may be freed first).
    ~TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;

    // Listens to one transform at a time; a second call moves it.
    void ListenTo(Transform& transform);
    void StopListening();
    bool Listening() const { return transform_ != nullptr; }

private:
    friend class Transform;
    Transform* transform_ = nullptr;
    TransformListener* next_ = nullptr;
};

}
