#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CallbackList.h"

namespace engine::ui {

class UISprite;

// A bar filled to value, nominally 0..1. SetValue clamps; SetValueUnclamped keeps what it
// is given (bars that show an overshoot for a moment). The foreground sprite, when set,
// takes the value as its fill amount; onChange runs after every change.
class UIProgressBar : public Behaviour {
public:
    CallbackList onChange;
    Ref<UISprite> foreground;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueUnclamped(float value);

private:
    float value_ = 0.0f;
};

}
