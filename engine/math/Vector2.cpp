/*
 * Plane vectors are lifted to z = 0, handed to their Vector3 namesakes and cut back to x and y, so
 * both types share the same edge cases. Distance, the sign of a turn and printing are worked out
 * directly on the two components.
 */
#include "engine/math/Vector2.h"

#include <ostream>

namespace engine {
namespace {

constexpr Vector3 Flat(Vector2 v) { return static_cast<Vector3>(v); }

}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return Vector2(Vector3::MoveTowards(Flat(current), Flat(target), maxDistanceDelta));
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(Flat(from), Flat(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign is the z of the cross product: right to up gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return Vector2(Vector3::ClampMagnitude(Flat(vector), maxLength));
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The velocity needs a Vector3 copy to be updated in, then goes back to the caller, whose next
    // call continues from it.
    Vector3 velocity = Flat(currentVelocity);
    const Vector3 result = Vector3::SmoothDamp(Flat(current), Flat(target), velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = Vector2(velocity);
    return Vector2(result);
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}
