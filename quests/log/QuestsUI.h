#pragma once

#include "mainscene/shell/QuestLogPanel.h"
#include "quests/log/RewardEventArgs.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
}

namespace QuillmoorGames::Stallwend {
class LabelSwitcher;
class StoryQuest;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewShell;
class PlayerLevelUpSequence;
class QuestController;

// The quest log's window on the UI framework's "Quests" anchor: the daily tab (the rows the
// controller builds) and the story tab, the buy-level-up button, and a claim's reward
// sequence. The anchor stays active while the window's items move out, so the sequence runs
// on after the log has gone.
class QuestsUI : public engine::Behaviour, public QuestLogPanel {
public:
    static constexpr double FLY_COLLECT_TIME = 0.6;
    static constexpr double RESHOW_QUEST_UI_DELAY = 0.5;
    static constexpr double REWARD_SHOW_TIME = 1.0;
    static constexpr double BUY_LEVEL_UP_PANEL_DELAY = 0.5;

    QuestsUI();

    // The player-XP bar group shown during a claim (none in a scene without it).
    engine::Ref<engine::GameObject> xpBarParent;
    engine::Ref<engine::ui::UIGrid> questsGrid;
    engine::Ref<engine::ui::UIScrollView> storyScrollView;
    engine::Ref<engine::ui::UIGrid> storyQuestsGrid;
    std::string storyQuestPanelPrefab;
    engine::Ref<LabelSwitcher> storyQuestsButtonLabel;
    engine::Ref<engine::ui::UIButton> buyLevelUpButton;
    engine::Ref<engine::ui::UILabel> buyLevelUpCostLabel;

    // Sender: the log. At the end of a claim's sequence.
    engine::Event<QuestsUI&, const RewardEventArgs&> RewardShown;
    // A story row's go or redo button, and its info button; raised after the log is hidden.
    engine::Event<const std::shared_ptr<Stallwend::StoryQuest>&> StoryQuestGoClicked;
    engine::Event<const std::shared_ptr<Stallwend::StoryQuest>&> StoryQuestInfoClicked;

    bool showingStoryQuests() const { return showingStoryQuests_; }

    void Show() override;
    void Hide() override;
    // The window's close button: through the shell when there is one, so its groups come back.
    void CloseLog();
    void ShowStoryQuests();
    void SetShowingStoryQuests(bool showing);
    void RefreshStoryQuests();
    // From the story runner: what the story rows show when the tab is next opened.
    void UpdateStoryQuests(std::vector<std::shared_ptr<Stallwend::StoryQuest>> quests, int currentStory,
                           int unlockedStoryID, int playerLevel);
    void ShowQuestReward(int questID, int xpReward);
    void ShowStoryQuestReward(int xpReward, float rewardShowTime);
    void BuyLevelUp();
    void ShowQuestUIAgain();
    // After a bought level-up: the level-up panel's celebration, when it recorded one.
    void CheckIfLeveledUp();
    // Detaches and destroys every row of a grid at once, so that a rebuild sees only new rows.
    static void ClearGrid(engine::ui::UIGrid& grid);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    engine::Routine RewardSequence(int questID, int xpReward);
    engine::Routine StoryRewardSequence(float rewardShowTime);
    void SetBuyButton();
    void SetStoryButtonsDisabled(bool disabled);
    engine::GameObject* DailyPanel() const;
    engine::GameObject* StoryPanel() const;
    Stallwend::UIFramework* Framework() const { return uiFramework.Get(); }
    engine::GameObject* Window() const;

    void StoryQuestClicked(engine::Event<const std::shared_ptr<Stallwend::StoryQuest>&>& clicked,
                           const std::weak_ptr<Stallwend::StoryQuest>& quest);

    bool showingStoryQuests_ = false;
    std::vector<std::shared_ptr<Stallwend::StoryQuest>> storyQuests;
    int unlockedStoryID = 0;
    int currentStory = -1;
    int currentPlayerLevel = 1;
    engine::Ref<Stallwend::UIFramework> uiFramework;
    engine::Ref<QuestController> questController;
    engine::Ref<PlayerLevelUpSequence> playerLevelUpPanel;
};

}
