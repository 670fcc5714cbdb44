#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

class IAPProduct;
class IAPProductMethods;

// Draws the value sample once per player, before the profile reaches the game proper, and
// in sample B doubles the packs' contents and their shown amounts in every main scene. It
// removes itself once it has run.
class PurchaseABTestValueSetter : public engine::Behaviour {
public:
    static constexpr const char* IS_B_SAMPLE_KEY = "isBSample";
    static constexpr const char* PLATFORM_KEY = "Platform";
    static constexpr const char* IOS_PLATFORM = "IOS";
    static constexpr const char* MODE_KEY = "Mode";
    static constexpr const char* GAME_MODE = "Game";

    int scaleFactor = 2;
    bool isBSample = false;
    engine::Ref<IAPProductMethods> productMethods;
    std::vector<engine::Ref<IAPProduct>> products;

    void ScaleProductValues();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
};

}
