#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

// Moves its object; worldSpace says whether from and to are world or local positions.
class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}
