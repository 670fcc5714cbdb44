/*
 * Declares the panel that previews coming level rewards, together with its timing, colours and
 * templates. Show and Hide come from LevelProgressPanel; Show leads to UpdateLevelRewards, which
 * starts the private coroutine that fills the grid through MakePanel.
 */
#pragma once

#include "mainscene/shell/LevelProgressPanel.h"
#include "shop/common/Color255.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine::ui {
class UIGrid;
class UIScrollView;
}

namespace QuillmoorGames::Stallwend {
class HorseSpawner;
class OversightModel;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class LevelRewardsPanel;
class MainViewGUICallerScript;

// The progress panel: what the next level and up to nine later ones unlock (never past the
// top level), one level's panel every 0.01 s, rebuilt at every opening.
class PlayerLevelProgress : public engine::Behaviour, public LevelProgressPanel {
public:
    static constexpr const char* NEXT_LEVEL_TERM = "Next Level Unlocks:";
    static constexpr double PANEL_INTERVAL = 0.01;
    // Counted after the next level's own panel, so at most ten panels are listed.
    static constexpr int LATER_LEVELS = 9;
    static constexpr engine::Color ODD_LEVEL_TOP = Color255(255, 154, 137, 255);
    static constexpr engine::Color EVEN_LEVEL_TOP = Color255(211, 109, 240, 255);
    static constexpr engine::Color LEVEL_BOTTOM = Color255(242, 187, 236, 255);

    // Panel templates (each carries a LevelRewardsPanel).
    std::string nextLevelRewardsPrefab;
    // Used for the levels after the next one; these get a numbered heading and a gradient.
    std::string levelRewardsPrefab;
    engine::Ref<engine::ui::UIScrollView> rewardsScrollView;
    engine::Ref<engine::ui::UIGrid> levelRewardsGrid;

    // These four are looked up in Awake and are not set on the scene.
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<MainViewGUICallerScript> mainUI;
    engine::Ref<HorseSpawner> horseSpawner;
    // The scroll view's place as Awake found it, restored at each new listing.
    engine::Vector3 scrollViewStartPos;
    engine::Vector2 scrollViewStartOffset;

    void Show() override;
    void Hide() override;
    void UpdateLevelRewards(int currentLevel);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    // Expects a level from 1 to one below the top, which UpdateLevelRewards checks.
    engine::Routine ListLevelRewards(int currentLevel);
    LevelRewardsPanel* MakePanel(const std::string& prefab, int level);
};

}
