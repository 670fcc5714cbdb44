#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class UICamera;
}

// Placeholders for notched screens that the scenes carry; they do nothing.
class iPhoneXCameraAdjuster : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UICamera> uiCamera;
};

class iPhoneXContent : public engine::Behaviour {};
