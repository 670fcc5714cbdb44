#pragma once

#include "core/common/IntIdEventArgs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <memory>
#include <string>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The panel that celebrates a new level of the selected horse after a race or a free run:
// a burst and a lasting effect, the level-up sound and the new level; its claim button leads
// to the accessory prize draw of the main scene, travelling there first from another scene.
// In the main scene it also opens the prize draw when such a claim brought the player back.
class HorseLevelUpPanel : public engine::Behaviour {
public:
    static constexpr const char* HORSE_LEVEL_TERM = "HorseLevel";
    static constexpr const char* HORSE_LEVEL_PARAM = "HORSELEVEL";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* SCRIPTS_TAG = "Scripts";
    static constexpr double SHOW_PANEL_DELAY = 0.2;
    static constexpr double OPEN_PRIZE_ON_LOAD_DELAY = 1.5;
    static constexpr double PRIZE_AFTER_CLOSE_UP_DELAY = 0.6;
    // The prize draw's name in the line of windows that open by themselves.
    // Its name in the line of windows that open by themselves.
    static constexpr const char* LEVEL_UP_WINDOW = "horse level-up";

    engine::Ref<engine::Transform> particleEffectSpawnPos;
    // Effect templates, by name.
    std::string burstParticleEffect;
    std::string sustainParticleEffect;
    engine::Ref<DynamicLocalizedUILabel> horseLevel;
    engine::Ref<engine::ui::UIButton> claimButton;
    engine::Ref<engine::ui::UIButton> closeButton;

    std::array<engine::Ref<engine::GameObject>, 2> currentParticleEffects; // burst, sustain
    bool inMainScene = false;
    bool leveledUpSinceLastChecked = false;

    HorseLevelUpPanel();

    bool isShowing() const { return isShowing_; }
    void SubscribeToEvents();
    void OnHorseLevelUp(const IntIdEventArgs& args);
    // Starts the celebration when a level-up came since the last check; true then, once.
    bool CheckIfLeveledUp();
    bool GetHasLeveledUp() const { return leveledUpSinceLastChecked; }
    void StartSequence();
    void ShowPanelDelayed();
    void HidePanel();
    void ClaimPrize();
    void OpenPrizeScreen();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void ShowPrize();
    engine::GameObject* MakeEffect(const std::string& effect);

    bool isShowing_ = false;
    engine::Ref<OversightModel> oversightModel;
    std::shared_ptr<XPandLevelBank> xpBank;
    engine::Subscription levelChanged;
};

}
