#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/UITouchHandler.h"

#include <string>

namespace engine::ui {

class UILabel;

// A tappable widget: a click runs onClick in order. A disabled button ignores taps.
class UIButton : public Behaviour, public UITouchHandler {
public:
    CallbackList onClick;
    // The button shows a picture and no text (a plot's ripe-food icon, a touch area): the scene
    // sets it, so that a listing without a label reads as meant rather than as a text gone missing.
    bool icon = false;

    bool isEnabled() const { return enabled(); }
    void SetIsEnabled(bool value) { SetEnabled(value); }
    // The label that shows the button's text: the first one on its object or below it.
    UILabel* label() const;

    void OnClick() override;
};

}
