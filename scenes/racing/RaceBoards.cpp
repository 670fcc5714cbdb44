/*
 * Builds the two result boards shown after a run: the race scoreboard and the free-run score. Both
 * make an anchor under the UI root, put their component on it, fill its fields with the labels and
 * return it to the caller. Texts and scores are not set here, apart from the high-score banner's
 * fixed words.
 */
#include "scenes/racing/RaceBoards.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "racing/results/FreeRunScoreUI.h"
#include "racing/results/ScoreboardGUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using engine::GameObject;

namespace {
// Makes a pop item with a plain label for text that needs no translation, such as a number. The
// timer and the placement use localized labels instead.
engine::ui::UILabel& ItemLabel(GameObject& panel, const char* name, engine::Vector3 at) {
    GameObject& item = MakePopItem(panel, name);
    item.transform().SetLocalPosition(at);
    return item.AddComponent<engine::ui::UILabel>();
}
}

ScoreboardGUI& AddRaceScoreboard(GameObject& uiRoot) {
    GameObject& anchor = MakeChild(uiRoot, "Scoreboard");
    anchor.transform().SetLocalPosition({0, 40, 0});
    GameObject& timer = MakePopItem(anchor, "Timer");
    timer.transform().SetLocalPosition({0, 200, 0});
    MakeLocalizedLabel(timer);
    GameObject& grid = MakePopItem(anchor, "ResultsGrid");
    // Five rows go downwards in steps of 40, from y = 120 for Row1 through 80, 40 and 0 to -40 for
    // Row5. The board gets only the grid, so it has to reach the rows through it.
    for (int row = 0; row < 5; ++row)
        MakeLabel("Row" + std::to_string(row + 1), grid.transform(), "", {-200, 120.0f - 40.0f * static_cast<float>(row), 0});
    auto& board = anchor.AddComponent<ScoreboardGUI>();
    board.resultsGrid = &grid;
    board.collectedHorseshoesLabel = ItemLabel(anchor, "Collected", {200, 100, 0});
    board.bonusHorseShoesLabel = ItemLabel(anchor, "BonusHorseshoes", {200, 40, 0});
    board.bonusHorseXPLabel = ItemLabel(anchor, "BonusHorseXP", {200, -20, 0});
    GameObject& placement = MakePopItem(anchor, "Placement");
    placement.transform().SetLocalPosition({200, -80, 0});
    board.placementLabel = MakeLocalizedLabel(placement);
    return board;
}

FreeRunScoreUI& AddFreeRunBoard(GameObject& uiRoot) {
    GameObject& anchor = MakeChild(uiRoot, "FreeRunScore");
    auto& board = anchor.AddComponent<FreeRunScoreUI>();
    // The group is the anchor itself, which also carries this component, so hiding the group also
    // switches off the object the component lives on.
    board.freeRunScoreGroup = &anchor;
    board.scoreLabel = ItemLabel(anchor, "Score", {0, 60, 0});
    board.highscoreLabel = ItemLabel(anchor, "Highscore", {0, 0, 0});
    GameObject& banner = MakePopItem(anchor, "NewHighScoreBanner");
    banner.transform().SetLocalPosition({0, 120, 0});
    // The words hang from the banner, so they appear and vanish with it.
    MakeLabel("NewHighScoreLabel", banner.transform(), "New high score!");
    board.newHighScoreBanner = &banner;
    GameObject& particles = MakeChild(anchor, "HighScoreParticles");
    auto& system = particles.AddComponent<engine::render::ParticleSystem>();
    // Without this the particles would start as soon as the board becomes active, new high score
    // or not. They have to be started explicitly.
    system.playOnAwake = false;
    board.highscoreParticleSystem = system;
    board.openScoreboardAudioClip = engine::audio::AudioClip::Create("openBoard", 0.5f);
    board.newHighscoreAudioClip = engine::audio::AudioClip::Create("newHighscore", 1.0f);
    return board;
}

}
