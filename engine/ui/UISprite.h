#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"

#include <string>

namespace engine::ui {

// A widget that shows a picture from the atlas by name, tinted by the widget's colour,
// optionally with a top-to-bottom gradient, and filled to fillAmount (0..1).
class UISprite : public UIWidget {
public:
    std::string spriteName;
    bool applyGradient = false;
    Color gradientTop = Color::white;
    Color gradientBottom = Color(0.7f, 0.7f, 0.7f, 1.0f);

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

}
