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

class HorseLevelUpDue;

// The panel that celebrates a new level of the selected horse after a race or a free run:
// a burst and a lasting effect, the level-up sound and the new level; its claim button leads
// to the accessory prize draw of the main scene, travelling there first from another scene.
// What it offers is kept in the store (HorseLevelUpDue) from the step the level was reached in
// until it is answered, and it stands until then: a panel left unanswered by a scene's end comes
// again at the next race's results, or in the main scene at its turn, and the draw a claim asked
// for opens in the main scene, also when the game was ended before it did. Each horse's level-up
// is kept, and they come one after another, first come first shown: in the main scene the draws
// first, then the panels.
class HorseLevelUpPanel : public engine::Behaviour {
public:
    static constexpr const char* HORSE_LEVEL_TERM = "HorseLevel";
    static constexpr const char* HORSE_LEVEL_PARAM = "HORSELEVEL";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* SCRIPTS_TAG = "Scripts";
    static constexpr double SHOW_PANEL_DELAY = 0.2;
    static constexpr double OPEN_PRIZE_ON_LOAD_DELAY = 1.5;
    static constexpr double PRIZE_AFTER_CLOSE_UP_DELAY = 0.6;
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
    // Starts the celebration when a level-up came since the last check, or one is still due
    // unanswered, and none is under way: true then, once.
    bool CheckIfLeveledUp();
    bool GetHasLeveledUp() const;
    void StartSequence();
    void ShowPanelDelayed();
    // The panel's Later: it is answered.
    void HidePanel();
    // The panel's claim: answered, and the horse's draw is due.
    void ClaimPrize();
    void OpenPrizeScreen();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void DropGone(HorseLevelUpDue& due) const;
    bool OpenPanel();
    void AskTurn();
    bool OpenDue();
    void Close();
    engine::GameObject* MakeEffect(const std::string& effect);
    // The slot of the level-up due, else the selected horse's.
    int HorseShown() const;
    void ShowLevel();

    bool isShowing_ = false;
    // From the celebration's start until the answer: a level-up meanwhile joins the panel.
    bool celebrating = false;
    // A panel was due unanswered when the scene started.
    bool dueFromBefore = false;
    engine::Ref<OversightModel> oversightModel;
    std::shared_ptr<XPandLevelBank> xpBank;
    engine::Subscription levelChanged;
};

}
