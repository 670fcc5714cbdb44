/*
 * Fills the two distance labels and moves the whole board group in or out, choosing sounds, banner
 * and particles by canShowHighScoreBanner. That flag is only read here, so it has to be set before
 * ToggleScoreUI opens the board. Each label, object and particle reference is checked before use,
 * so a missing one drops its own part; without the group, ToggleScoreUI does nothing at all.
 */
#include "racing/results/FreeRunScoreUI.h"

#include "racing/results/PlacementText.h"

#include "ui/UIFramework.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"

using QuillmoorGames::Stallwend::SoundManager;
using QuillmoorGames::Stallwend::UIFramework;
using RacingScripts::PlacementText;

void FreeRunScoreUI::Start() {
    if (auto* particles = highscoreParticleSystem.Get()) {
        particles->SetEmissionEnabled(false);
        particles->Stop();
    }
}

void FreeRunScoreUI::SetScoreLabel(float value) {
    if (auto* label = scoreLabel.Get()) label->SetText(PlacementText::Feet(value));
}

void FreeRunScoreUI::SetHighScoreLabel(float value) {
    if (auto* label = highscoreLabel.Get()) label->SetText(HIGHSCORE_PREFIX + PlacementText::Feet(value));
}

void FreeRunScoreUI::ToggleNewHighScoreBanner(bool active) {
    if (auto* banner = newHighScoreBanner.Get()) banner->SetActive(active);
}

void FreeRunScoreUI::ToggleScoreUI(UIFramework& uiFramework, bool enabled) {
    engine::GameObject* group = freeRunScoreGroup.Get();
    if (!group) return;
    SoundManager* sound = SoundManager::Instance();
    if (!enabled) {
        uiFramework.MoveOut(*group);
        if (auto* particles = highscoreParticleSystem.Get(); particles && particles->isPlaying()) ToggleParticleEffect(false);
        return;
    }
    // The opening sound plays in both cases; a new high score adds its own clip to it.
    if (sound) sound->PlayOnce(openScoreboardAudioClip);
    if (canShowHighScoreBanner) {
        if (sound) sound->PlayOnce(newHighscoreAudioClip);
        uiFramework.MoveIn(*group, MOVE_IN_DELAY);
        ToggleParticleEffect(true);
        return;
    }
    // Without a new high score the banner, itself an item of the group, is passed as one to skip,
    // so that the rest moves in without it.
    std::vector<engine::Ref<engine::GameObject>> skip;
    if (auto* banner = newHighScoreBanner.Get()) skip.emplace_back(banner);
    uiFramework.MoveIn(*group, MOVE_IN_DELAY, skip);
}

void FreeRunScoreUI::ToggleParticleEffect(bool enable) {
    auto* particles = highscoreParticleSystem.Get();
    if (!particles) return;
    // Emission is switched together with playback because Start turns both off: Play alone would
    // leave emission disabled.
    particles->SetEmissionEnabled(enable);
    if (enable)
        particles->Play();
    else
        particles->Stop();
}

void FreeRunScoreUI::DeactivateBanner(UIFramework& uiFramework) {
    (void)uiFramework;
    if (auto* group = freeRunScoreGroup.Get()) UIFramework::DeactivateArray(*group);
}

void FreeRunScoreUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("scoreLabel", scoreLabel).Need("highscoreLabel", highscoreLabel)
        .Need("newHighScoreBanner", newHighScoreBanner).Need("highscoreParticleSystem", highscoreParticleSystem)
        .Need("freeRunScoreGroup", freeRunScoreGroup).Need("openScoreboardAudioClip", openScoreboardAudioClip)
        .Need("newHighscoreAudioClip", newHighscoreAudioClip);
}
