#include "engine/math/Mathf.h"

#include <climits>

namespace engine {

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// The spring is solved with the usual rational approximation of exp(-omega * dt), which is
// exact enough for frame-sized steps and cheap.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Landing beyond the target would make the spring oscillate: stop on it instead.
    if ((originalTarget - current) * (output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

int Mathf::ToInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<float>(INT_MIN)) return INT_MIN;
    // INT_MAX is not a float; 2^31 is the first float past it.
    if (whole >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(whole);
}

}
