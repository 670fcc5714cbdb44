#pragma once

#include "online/feedback/GamePromoInfo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
class UISprite;
}

namespace QuillmoorGames {

// One card of the promotion tab: the game's icon, picture, title and description, and a
// download button to its page in the store that installed this game.
class GamePromoDisplay : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE = "GamePromoDisplay";

    engine::Ref<engine::ui::UISprite> icon, promoImage;
    engine::Ref<DynamicLocalizedUILabel> title, description;
    engine::Ref<engine::ui::UIButton> downloadButton;
    std::optional<GamePromoInfo> gamePromoInfo;

    void SetGameDetails(const GamePromoInfo& game);
    void SetDownloadButtonAction(const GamePromoInfo& game);
    void DownloadButtonAction(const std::string& link);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
