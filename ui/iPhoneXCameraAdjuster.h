#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RequiredReferences.h"

namespace engine::ui {
class UICamera;
}

// Placeholders for notched screens that the scenes carry; they do nothing.
class iPhoneXCameraAdjuster : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UICamera> uiCamera;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override {
        refs.Need("uiCamera", uiCamera);
    }
};

class iPhoneXContent : public engine::Behaviour {};
