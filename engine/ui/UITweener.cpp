/*
 * Advances a factor by frame time and hands its eased value to the subclass's OnUpdate. Play only
 * sets the direction and enables the component; OnEnable arms the delay and notes the frame, and
 * Update does the rest. The factor is kept between plays, so a reversal midway turns back from
 * where it stands.
 */
#include "engine/ui/UITweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine::ui {

namespace {
float Ease(UITweener::Method method, float t) {
    switch (method) {
    case UITweener::Method::Linear: return t;
    case UITweener::Method::EaseIn: return t * t;
    case UITweener::Method::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    // Two half parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case UITweener::Method::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}
}

void UITweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0 : 1.0;
    Sample(static_cast<float>(factor_), false);
}

void UITweener::Sample(float factor, bool isFinished) {
    const float t = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    OnUpdate(Ease(method, t), isFinished);
}

void UITweener::OnEnable() {
    delayLeft_ = delay;
    enabledFrame_ = Time::Current().frameCount();
}

void UITweener::Update() {
    const Time& time = Time::Current();
    if (time.frameCount() == enabledFrame_) return;
    double dt = timeBase == TimeBase::Unscaled ? time.unscaledDeltaTime() : time.deltaTime();
    if (delayLeft_ > 0.0) {
        delayLeft_ -= dt;
        if (delayLeft_ > Time::DueTolerance(delay)) return;
        // Time past the end of the delay is played at once: 0.01 left and a dt of 0.03 advance the
        // tween by 0.02.
        dt = delayLeft_ < 0.0 ? -delayLeft_ : 0.0;
        delayLeft_ = 0.0;
    }
    const double step = duration > 0.0f ? dt / duration : 1.0;
    factor_ += step * direction_;
    // The end counts as reached as a wait of the same length would (0.3f ends on frame 18).
    const double end = duration > 0.0f ? Time::DueTolerance(duration) / duration : 0.0;
    bool finished = false;
    switch (style) {
    case Style::Once:
        if (direction_ > 0 && factor_ >= 1.0 - end) factor_ = 1.0, finished = true;
        if (direction_ < 0 && factor_ <= end) factor_ = 0.0, finished = true;
        break;
    case Style::Loop:
        // Keeps the fraction in both directions: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        factor_ -= std::floor(factor_);
        break;
    case Style::PingPong:
        while (factor_ > 1.0 || factor_ < 0.0) {
            // A long frame can cross several ends, so this repeats: 2.3 becomes -0.3, then 0.3,
            // with two turns.
            factor_ = factor_ > 1.0 ? 2.0 - factor_ : -factor_;
            direction_ = -direction_;
        }
        break;
    }
    Sample(static_cast<float>(factor_), finished);
    if (!finished || IsDestroyed() || gameObject().IsDestroyed()) return;
    // Disabled before the callbacks run, so that one which calls Play again leaves the tween
    // enabled.
    SetEnabled(false);
    onFinished.Execute();
}

}
