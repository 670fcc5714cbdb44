#pragma once

#include "core/sound/SoundManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class UILabel;
}
namespace QuillmoorGames::Stallwend {
class UIFramework;
}

// The free-run board: the run's distance and the high score, with a banner, a sound and
// particles when the run set a new high score.
class FreeRunScoreUI : public engine::Behaviour {
public:
    static constexpr const char* HIGHSCORE_PREFIX = "Highscore: ";
    static constexpr float MOVE_IN_DELAY = 0.25f;

    engine::Ref<engine::ui::UILabel> scoreLabel, highscoreLabel;
    engine::Ref<engine::GameObject> newHighScoreBanner;
    engine::Ref<engine::render::ParticleSystem> highscoreParticleSystem;
    // The items that move in and out together (the banner is one of them).
    engine::Ref<engine::GameObject> freeRunScoreGroup;
    QuillmoorGames::Stallwend::Clip openScoreboardAudioClip, newHighscoreAudioClip;
    bool canShowHighScoreBanner = false;

    void SetScoreLabel(float value);
    void SetHighScoreLabel(float value);
    void ToggleNewHighScoreBanner(bool active);
    void ToggleScoreUI(QuillmoorGames::Stallwend::UIFramework& uiFramework, bool enabled);
    void ToggleParticleEffect(bool enable);
    void DeactivateBanner(QuillmoorGames::Stallwend::UIFramework& uiFramework);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
};
