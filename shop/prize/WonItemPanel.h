#pragma once

#include "core/sound/SoundManager.h"
#include "core/tables/Accessory.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The reveal of a drawn prize: a build-up sound and particles at once, then 1.5 s later the
// won sound and the panel with the item's model and "You won ...".
class WonItemPanel : public engine::Behaviour {
public:
    static constexpr const char* WON_TERM = "YouWonAITEM";
    static constexpr const char* ITEM_PARAM = "ITEMNAME";
    static constexpr double WON_ITEM_DELAY = 1.5;

    Clip prizeBuildUpSound;
    Clip wonPrizeSound;
    std::string particlesPrefab;
    engine::Ref<engine::Transform> particlesSpawnPos;
    engine::Ref<engine::Transform> itemSpawnPos;
    engine::Ref<DynamicLocalizedUILabel> nameLabel;
    engine::Ref<engine::ui::UIButton> okButton;
    engine::Ref<engine::GameObject> currentParticleEffect;
    engine::Ref<UIFramework> uiFramework;

    WonItemPanel();

    const QuillmoorGames::Stallwend::Accessory& Accessory() const { return accessory; }

    void ShowWonItem(const QuillmoorGames::Stallwend::Accessory& prize);
    void SetItem(const QuillmoorGames::Stallwend::Accessory& prize);
    void SetItemName(std::string_view term);
    void StartWonParticles();
    void WonItemDelay();
    // Only while a reveal's effect lives: the effect and the item go and the panel moves out.
    void HideWonItemPanel();
    void ClearItem();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    QuillmoorGames::Stallwend::Accessory accessory{AccessoryType::HEAD, 0};
};

}
