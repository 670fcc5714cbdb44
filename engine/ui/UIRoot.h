#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

class UICamera;

// The top of the UI: the widgets under it are what the front end draws. Its UI camera sits
// on the same object or below it.
class UIRoot : public Behaviour {
public:
    // The first active UI root of the loaded scenes.
    static UIRoot* Current();
    UICamera* uiCamera() const;
};

}
