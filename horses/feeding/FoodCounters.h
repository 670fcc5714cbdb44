#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine::ui {
class UILabel;
class UISprite;
}

namespace QuillmoorGames::Stallwend {

struct EventArgs;
class FoodBank;
class OversightModel;

// The food stock at a glance: one count label and one icon per food, in food order; an
// icon whose food is not held is greyed out.
class FoodCounters : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::UILabel>> foodCountLabels;
    std::vector<engine::Ref<engine::ui::UISprite>> foodIcons;
    engine::Color greyOutColour = engine::Color::gray;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void UpdateFoodDisplay(FoodBank& sender, const EventArgs& e);

private:
    void Draw(const FoodBank& bank);

    engine::Ref<OversightModel> oversightModel;
};

}
