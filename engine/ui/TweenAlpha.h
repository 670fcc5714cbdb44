#pragma once

#include "engine/ui/UITweener.h"

namespace engine::ui {

// Fades the widget on its object, or the panel there when it has no widget.
class TweenAlpha : public UITweener {
public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}
