#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

class OversightModel;

// The testers' food button: each tap adds FOOD_PER_TAP of every food to the stock.
class ResourceHackDebugUI : public engine::Behaviour {
public:
    static constexpr int FOOD_PER_TAP = 10;

    engine::Ref<OversightModel> oversightModel;

    void AddFood();

    void Start() override;
};

}
