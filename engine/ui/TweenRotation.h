#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

// Turns its object between two sets of local Euler angles (degrees).
class TweenRotation : public UITweener {
public:
    Vector3 from;
    Vector3 to;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}
