/*
 * Holds the two ends of a change in local scale.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

// Scales its object (local scale).
class TweenScale : public UITweener {
public:
    // Both ends start at one, so an unset tween does not shrink its object to nothing.
    Vector3 from = Vector3::one;
    Vector3 to = Vector3::one;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}
