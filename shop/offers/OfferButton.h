#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"

class DynamicLocalizedUILabel;

namespace engine::ui {
class UISprite;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The main view's button of one offer group on offer: the group's picture and title.
class OfferButton : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE = "OfferButton";

    engine::Ref<DynamicLocalizedUILabel> descLabel;
    engine::Ref<engine::ui::UISprite> image;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override {
        refs.Need("descLabel", descLabel).Need("image", image);
    }
};

}
