#pragma once

class FreeRunScoreUI;
class ScoreboardGUI;
namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// The race scene's two results boards under the UI root, each on an anchor that stays active
// (so the board hears finishers while its items are out) with its items inactive until the
// UI framework moves them in.
// "Scoreboard": the items "Timer", "ResultsGrid" (five rows), "Collected", "BonusHorseshoes",
// "BonusHorseXP" and "Placement".
ScoreboardGUI& AddRaceScoreboard(engine::GameObject& uiRoot);
// "FreeRunScore": the items "Score", "Highscore", "NewHighScoreBanner" and the high score's
// particles.
FreeRunScoreUI& AddFreeRunBoard(engine::GameObject& uiRoot);

}
