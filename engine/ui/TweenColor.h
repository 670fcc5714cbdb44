#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

// Changes the colour (alpha included) of the widget on its object.
class TweenColor : public UITweener {
public:
    Color from = Color::white;
    Color to = Color::white;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}
