#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/UITouchHandler.h"

namespace engine::ui {

class UIWidget;

// An on/off switch: a tap flips it. The check mark (a widget, optional) is shown only while
// on; onChange runs after every change.
class UIToggle : public Behaviour, public UITouchHandler {
public:
    CallbackList onChange;
    Ref<UIWidget> checkmark;

    bool value() const { return value_; }
    void SetValue(bool value);

    void OnClick() override;

private:
    bool value_ = false;
};

}
