#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CallbackList.h"

#include <cstdint>

namespace engine::ui {

// Base of the tweens: a value moved from "from" to "to" over duration seconds after delay
// seconds. A tween plays while it is enabled: one that is enabled when its object is made
// (as a template sets it) starts by itself; PlayForward and PlayReverse enable it. It first
// advances on the frame after it was enabled, so that its timing does not depend on the
// order of Update calls. In once style it stops at its end, disables itself and runs
// onFinished; loop and ping-pong never finish. A tween whose object is destroyed simply
// stops: onFinished does not run.
class UITweener : public Behaviour {
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    // Scaled time stops with a time scale of 0; unscaled time runs on (menus, UI moves).
    enum class TimeBase { Scaled = 0, Unscaled = 1 };

    float duration = 1.0f;
    float delay = 0.0f;
    Style style = Style::Once;
    Method method = Method::Linear;
    TimeBase timeBase = TimeBase::Scaled;
    CallbackList onFinished;

    // 0 at "from", 1 at "to".
    float tweenFactor() const { return static_cast<float>(factor_); }
    bool playingForward() const { return direction_ > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction ("from" forward, "to" in reverse), applied now.
    void ResetToBeginning();
    // Applies the value at factor (0..1) now, through the tween's method.
    void Sample(float factor, bool isFinished);

    void OnEnable() override;
    void Update() override;

protected:
    // Applies the value at the eased factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    double factor_ = 0.0;
    int direction_ = 1;
    double delayLeft_ = 0.0;
    std::int64_t enabledFrame_ = -1;
};

}
