#pragma once

#include "core/tables/Accessory.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class HorseBody;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One prize cell of the draw's grid: the accessory's model and name, its chance, the price of
// the next raise with its button, and a preview button that dresses the screen's horse in it.
class PrizeItemPanel : public engine::Behaviour {
public:
    static constexpr const char* CHANCE_TEXT = "Chance";

    engine::Ref<engine::Transform> itemSpawnPos;
    engine::Ref<DynamicLocalizedUILabel> nameLabel;
    engine::Ref<engine::ui::UILabel> chanceLabel;
    engine::Ref<engine::ui::UILabel> costToIncreaseChance;
    engine::Ref<engine::ui::UIButton> previewButton;
    engine::Ref<engine::ui::UIButton> increaseChanceButton;

    const QuillmoorGames::Stallwend::Accessory& Accessory() const { return accessory; }
    float CurrentChance() const { return currentChance; }

    // The preview button's own actions (sound, then the item on the model) come after those
    // the controller gave it before (putting the model back in its own looks).
    void SetItem(const QuillmoorGames::Stallwend::Accessory& prize, HorseBody* previewHorse);
    // The chance the draw uses; the label shows it once the controller has worked out every
    // cell's share of the 100 % (ShowChance).
    void SetChance(float chance);
    void ShowChance(int tenthsOfPercent);
    void SetCost(int cost);
    void HideIncreaseChanceButton(UIFramework& uiFramework);

    // The percent to a tenth where it has one ("12.5%", "25%"), a line break and "Chance".
    static std::string ChanceText(int tenthsOfPercent);

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    QuillmoorGames::Stallwend::Accessory accessory{AccessoryType::HEAD, 0};
    float currentChance = 0;
};

}
