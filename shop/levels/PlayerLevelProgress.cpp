/*
 * Lists the rewards of the levels ahead of the player in a scroll view. Show opens the window and,
 * from its callback, reads the current level and calls UpdateLevelRewards, which clears the grid
 * and starts the ListLevelRewards coroutine. That makes the next level's panel first and then the
 * later ones with a short wait before each, so the work is spread over time. MakePanel builds
 * every panel, and Awake must have run first to find the shared objects and record the scroll
 * view's starting place.
 */
#include "shop/levels/PlayerLevelProgress.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/PlayerLevelReward.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/HorseSpawner.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "quests/log/QuestsUI.h"
#include "shop/levels/LevelRewardsPanel.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace QuillmoorGames::Stallwend::MainScene {

void PlayerLevelProgress::Awake() {
    oversightModel = FindObjectOfType<OversightModel>();
    uiFramework = FindObjectOfType<UIFramework>();
    mainUI = FindObjectOfType<MainViewGUICallerScript>();
    horseSpawner = FindObjectOfType<HorseSpawner>();
    // The untouched position and clip offset are kept here so that each new listing can start from
    // the top again.
    if (auto* scroll = rewardsScrollView.Get()) {
        scrollViewStartPos = scroll->transform().localPosition();
        if (auto* panel = scroll->GetComponent<engine::ui::UIPanel>()) scrollViewStartOffset = panel->clipOffset;
    }
}

void PlayerLevelProgress::Show() {
    Window* window = Window::On(gameObject());
    const auto show = [this] {
        if (auto* hub = oversightModel.Get()) UpdateLevelRewards(hub->XpAndLevelBank().PlayerLevel());
        if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    };
    // When the window does not open, neither the sound nor the shown event follows.
    if (!window || !window->Open(nullptr, show)) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayDialogOpen();
    ProgressPanelShown.Raise();
}

void PlayerLevelProgress::Hide() {
    if (auto* window = Window::On(gameObject())) window->Close();
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
    ProgressPanelHidden.Raise();
}

void PlayerLevelProgress::UpdateLevelRewards(int currentLevel) {
    // A list still being laid out from an earlier opening gives way.
    StopAllCoroutines();
    if (auto* grid = levelRewardsGrid.Get()) QuestsUI::ClearGrid(*grid);
    const int levels = static_cast<int>(PlayerLevelReward::GetPlayerLevelRewards().size());
    // At the top level there is no next level, so the cleared grid stays empty; the same goes for
    // a level below 1.
    if (currentLevel >= 1 && currentLevel < levels) StartCoroutine(ListLevelRewards(currentLevel));
}

LevelRewardsPanel* PlayerLevelProgress::MakePanel(const std::string& prefab, int level) {
    auto* grid = levelRewardsGrid.Get();
    engine::GameObject* made = grid ? runtime().GetTemplates().Instantiate(prefab, &grid->transform()) : nullptr;
    auto* panel = made ? made->GetComponent<LevelRewardsPanel>() : nullptr;
    if (!panel) {
        if (made) engine::Log::Error("PlayerLevelProgress: the template " + prefab + " has no LevelRewardsPanel");
        return nullptr;
    }
    // The spawner goes in before SetRewards, which spawns the horse model straight away.
    panel->SetHorseSpawner(horseSpawner.Get());
    // Rows are stored from index 0, so level 1 is row 0 and level 7 is row 6. The caller keeps
    // level between 1 and the number of rows.
    panel->SetRewards(PlayerLevelReward::GetPlayerLevelRewards()[static_cast<std::size_t>(level - 1)]);
    return panel;
}

engine::Routine PlayerLevelProgress::ListLevelRewards(int currentLevel) {
    if (LevelRewardsPanel* next = MakePanel(nextLevelRewardsPrefab, currentLevel + 1))
        next->SetHeadingText(NEXT_LEVEL_TERM);
    if (auto* scroll = rewardsScrollView.Get()) {
        // Position and clip offset are restored together, since scrolling moves both and resetting
        // one alone would leave the view out of step.
        scroll->transform().SetLocalPosition(scrollViewStartPos);
        if (auto* panel = scroll->GetComponent<engine::ui::UIPanel>()) panel->clipOffset = scrollViewStartOffset;
    }
    const int levels = static_cast<int>(PlayerLevelReward::GetPlayerLevelRewards().size());
    // At level 5 of 20 the panel above shows level 6 and this loop adds 7 to 15, nine panels. At
    // level 5 of 8 it adds 7 and 8 and stops at the top.
    for (int level = currentLevel + 2, count = 1; level <= levels && count <= LATER_LEVELS; ++level, ++count) {
        // Panels made so far are laid out before the wait, so they stand in place while the next
        // one is due.
        if (auto* grid = levelRewardsGrid.Get()) grid->Reposition();
        co_await engine::WaitForSeconds{PANEL_INTERVAL};
        if (LevelRewardsPanel* later = MakePanel(levelRewardsPrefab, level)) {
            later->SetHeadingText(level);
            later->SetBackgroundGradient(level % 2 == 1 ? ODD_LEVEL_TOP : EVEN_LEVEL_TOP, LEVEL_BOTTOM);
        }
    }
    // The last panel was added after the loop's last layout, so one more is needed.
    if (auto* grid = levelRewardsGrid.Get()) grid->Reposition();
}

void PlayerLevelProgress::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("nextLevelRewardsPrefab", nextLevelRewardsPrefab)
        .NeedTemplate("levelRewardsPrefab", levelRewardsPrefab).Need("rewardsScrollView", rewardsScrollView)
        .Need("levelRewardsGrid", levelRewardsGrid);
}

}
