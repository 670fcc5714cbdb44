#pragma once

#include "core/common/EventArgs.h"
#include "core/common/IntIdEventArgs.h"
#include "quests/log/PlayerLevelUpSequence.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace engine::ui {
class UIButton;
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class EarlyFeedbackAsker;
class HorseSpawner;
class OversightModel;
class UIFramework;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class LevelRewardsPanel;
class MainViewGUICallerScript;

// The celebration of a new player level: it fills itself at every level change (the level,
// its horseshoes and gems, what it unlocks) and plays when the quest log asks, over the main
// view. Closing it may first ask for feedback, whose prize is a free level of the selected
// horse and its prize draw.
class PlayerLevelUpPanel : public engine::Behaviour, public PlayerLevelUpSequence {
public:
    static constexpr double SHOW_PANEL_DELAY = 1.0;
    static constexpr double FEEDBACK_DELAY = 0.5;
    // Their names in the line of windows that open by themselves.
    static constexpr const char* LEVEL_UP_WINDOW = "player level-up";

    // Set in the scene.
    engine::Ref<engine::Transform> particleEffectSpawnPos;
    // Effect templates, by name.
    std::string burstParticleEffect;
    std::string sustainParticleEffect;
    engine::Ref<engine::ui::UILabel> playerLevel;
    engine::Ref<engine::ui::UILabel> horseshoesAdded;
    engine::Ref<engine::ui::UILabel> gemsAdded;
    engine::Ref<engine::ui::UILabel> levelLabel;
    engine::Ref<LevelRewardsPanel> levelRewardsPanel;
    engine::Ref<engine::ui::UIButton> okButton;
    engine::Ref<engine::ui::UIButton> shareButton;

    // Found when the object is created and when the scene starts.
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<MainViewGUICallerScript> mainUI;
    engine::Ref<HorseSpawner> horseSpawner;
    engine::Ref<EarlyFeedbackAsker> earlyFeedbackAsker;
    engine::Ref<OversightModel> oversightModel;

    std::array<engine::Ref<engine::GameObject>, 2> currentParticleEffects; // burst, sustain
    bool leveledUpSinceLastChecked = false;

    PlayerLevelUpPanel();

    // From the sequence's start until it is closed.
    bool isShowing() const { return isShowing_; }

    void OnPlayerLevelUp(const IntIdEventArgs& args);
    bool CheckIfLeveledUp(const engine::GameObject* from) override;
    void StartSequence();
    void ShowPanel();
    // Once per showing: a second close of the same showing does nothing.
    void Hide();
    void FeedbackFinished(EarlyFeedbackAsker& sender, const EventArgs& args);
    void GrantPrize(EarlyFeedbackAsker& sender, const EventArgs& args);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    // The panel comes in at its turn, unless it was closed meanwhile.
    bool ShowPanelNow();
    void AskForFeedback();
    void DestroyEffects();
    engine::GameObject* MakeEffect(const std::string& effect);

    bool isShowing_ = false;
    std::shared_ptr<XPandLevelBank> levelBank;
    engine::Subscription levelChanged;
    engine::Subscription feedbackFinished;
    engine::Subscription givePrize;
};

}
