#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UISprite;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One entry of a level's reward list: a localised line, a picture, and the place where a 3D
// model of the reward (a horse, an accessory) stands.
class LevelRewardDisplay : public engine::Behaviour {
public:
    static constexpr const char* HORSE_UNLOCKED_TERM = "HorseUnlocked";
    static constexpr const char* HORSE_NAME_PARAM = "HORSENAME";
    static constexpr const char* PRIZE_AVAILABLE_TERM = "Prize Available";
    static constexpr const char* ACCESSORY_PARAM = "ACCESSORY";

    engine::Ref<DynamicLocalizedUILabel> label;
    engine::Ref<engine::ui::UISprite> spriteImage;
    engine::Ref<engine::Transform> spawnPos3D;

    // "HorseUnlocked" with the horse's translated name.
    void SetLabelHorseUnlock(std::string_view horseNameTerm);
    // "Prize Available" with the accessory's translated name.
    void SetAccessoryAvailable(std::string_view accessoryNameTerm);
    void SetSpriteTerm(std::string_view term);
    void SetSpriteTerm(std::string_view term, int quantity, std::string_view paramName);
    void SetSprite(std::string_view spriteName);

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    std::string Translated(std::string_view term);
};

}
