/*
 * Runs the quest log window: its daily and story tabs, the story rows, the buy button and the
 * reward sequences. A claim hides the log, plays RewardSequence, raises RewardShown and comes back
 * through ShowQuestUIAgain to CheckIfLeveledUp, which either hands over to the level-up panel or
 * calls Show. A bought level hides the log too and joins that path at CheckIfLeveledUp. Story data
 * from UpdateStoryQuests is only stored; RefreshStoryQuests, which opening the story tab calls,
 * turns it into rows.
 */
#include "quests/log/QuestsUI.h"

#include "core/labels/LabelSwitcher.h"
#include "core/sound/SoundManager.h"
#include "mainscene/shell/MainViewShell.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "quests/log/PlayerLevelUpSequence.h"
#include "quests/log/QuestController.h"
#include "quests/story/StoryQuest.h"
#include "quests/story/StoryQuestPanel.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"

#include <string>
#include <utility>

namespace QuillmoorGames::Stallwend::MainScene {

QuestsUI::QuestsUI() {
    // The delayed calls in RewardSequence and BuyLevelUp use these exact strings; renaming a
    // method means changing both places.
    RegisterMethod("ShowQuestUIAgain", &QuestsUI::ShowQuestUIAgain);
    RegisterMethod("CheckIfLeveledUp", &QuestsUI::CheckIfLeveledUp);
}

void QuestsUI::Awake() {
    // A scene may lack any of these three, so the code that uses them tests the ref first.
    uiFramework = FindObjectOfType<Stallwend::UIFramework>();
    questController = FindObjectOfType<QuestController>();
    playerLevelUpPanel = FindObjectOfType<PlayerLevelUpSequence>();
}

engine::GameObject* QuestsUI::Window() const { return &gameObject(); }

// The grid's parent is what the framework moves in and out, while the grid itself is switched
// active or inactive separately.
engine::GameObject* QuestsUI::DailyPanel() const {
    auto* grid = questsGrid.Get();
    auto* parent = grid ? grid->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

engine::GameObject* QuestsUI::StoryPanel() const {
    auto* view = storyScrollView.Get();
    auto* parent = view ? view->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void QuestsUI::Show() {
    // The log opens on the daily tab whichever tab was showing when it was hidden.
    SetShowingStoryQuests(false);
    if (auto* framework = Framework()) framework->MoveIn(*Window(), Stallwend::UIFramework::standardMoveInDelay);
    SetBuyButton();
}

void QuestsUI::Hide() {
    if (auto* framework = Framework()) framework->MoveOut(*Window());
}

void QuestsUI::CloseLog() {
    if (auto* shell = FindObjectOfType<MainViewShell>())
        shell->HideQuestsUI();
    else
        Hide();
}

void QuestsUI::SetBuyButton() {
    auto* button = buyLevelUpButton.Get();
    if (!button) return;
    int cost = 0;
    // cost is filled in by the controller. Without a controller nothing is offered, so the button
    // is hidden and the label emptied.
    const bool offered = questController && questController->ShowBuyLevelUpButton(cost);
    if (auto* checks = button->GetComponent<ButtonChecks>()) checks->disableButton = !offered;
    button->gameObject().SetActive(offered);
    if (auto* label = buyLevelUpCostLabel.Get()) label->SetText(offered ? std::to_string(cost) : "");
}

void QuestsUI::SetStoryButtonsDisabled(bool disabled) {
    auto* view = storyScrollView.Get();
    if (!view) return;
    // SetShowingStoryQuests(false) switches the view off before it gets here, so the search has to
    // cover inactive children as well.
    for (auto* checks : view->gameObject().GetComponentsInChildren<ButtonChecks>(true)) checks->disableButton = disabled;
}

// Sets the tab at once, without moves or sound; ShowStoryQuests is the animated toggle. Both must
// leave showingStoryQuests_, the buttons and the label in agreement.
void QuestsUI::SetShowingStoryQuests(bool showing) {
    if (auto* view = storyScrollView.Get()) view->gameObject().SetActive(showing);
    SetStoryButtonsDisabled(!showing);
    if (auto* grid = questsGrid.Get()) grid->gameObject().SetActive(!showing);
    showingStoryQuests_ = showing;
    if (auto* label = storyQuestsButtonLabel.Get()) label->SwitchLabel(showing);
}

void QuestsUI::ShowStoryQuests() {
    auto* framework = Framework();
    auto* daily = DailyPanel();
    auto* story = StoryPanel();
    if (showingStoryQuests_) {
        if (framework && story) framework->MoveOut(*story);
        // The story view stays active while it moves out, so its buttons are disabled to keep a
        // press during the move from counting.
        SetStoryButtonsDisabled(true);
        if (auto* grid = questsGrid.Get()) grid->gameObject().SetActive(true);
        if (framework && daily) framework->MoveIn(*daily, Stallwend::UIFramework::standardMoveInDelay);
        showingStoryQuests_ = false;
        if (auto* label = storyQuestsButtonLabel.Get()) label->SwitchOff();
    } else {
        // The rows are built before the buttons are enabled below, so that the enabling reaches
        // the new rows too.
        RefreshStoryQuests();
        if (framework && daily) framework->MoveOut(*daily);
        if (auto* view = storyScrollView.Get()) view->gameObject().SetActive(true);
        SetStoryButtonsDisabled(false);
        if (framework && story) framework->MoveIn(*story, Stallwend::UIFramework::standardMoveInDelay);
        showingStoryQuests_ = true;
        if (auto* label = storyQuestsButtonLabel.Get()) label->SwitchOn();
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

void QuestsUI::UpdateStoryQuests(std::vector<std::shared_ptr<Stallwend::StoryQuest>> quests, int currentStoryIndex,
                                 int unlockedStory, int playerLevel) {
    // Rows already on screen keep their old data until the next RefreshStoryQuests.
    storyQuests = std::move(quests);
    currentStory = currentStoryIndex;
    unlockedStoryID = unlockedStory;
    currentPlayerLevel = playerLevel;
}

// One row per chapter the story runner handed over; none before it has.
void QuestsUI::RefreshStoryQuests() {
    auto* grid = storyQuestsGrid.Get();
    if (!grid) return;
    ClearGrid(*grid);
    for (const auto& quest : storyQuests) {
        engine::GameObject* row = runtime().GetTemplates().Instantiate(storyQuestPanelPrefab, &grid->transform());
        auto* panel = row ? row->GetComponent<StoryQuestPanel>() : nullptr;
        if (!panel) {
            // All rows share this template, so the first failure ends the rebuild instead of
            // logging the same error for each chapter.
            engine::Log::Error("QuestsUI: the story row template \"" + storyQuestPanelPrefab + "\" has no StoryQuestPanel");
            if (row) Destroy(*row);
            return;
        }
        panel->SetQuest(quest, currentStory, unlockedStoryID, currentPlayerLevel);
        // The button handlers hold the quest weakly, so a row left over from an earlier list does
        // not keep a replaced quest alive.
        const std::weak_ptr<Stallwend::StoryQuest> weak = quest;
        // Go and redo raise the same event; a listener cannot tell from it which one was pressed.
        for (auto* button : {panel->goButton.Get(), panel->redoButton.Get()})
            if (button) button->onClick.Add([this, weak] { StoryQuestClicked(StoryQuestGoClicked, weak); });
        if (auto* info = panel->infoButton.Get())
            info->onClick.Add([this, weak] { StoryQuestClicked(StoryQuestInfoClicked, weak); });
    }
    grid->Reposition();
}

void QuestsUI::StoryQuestClicked(engine::Event<const std::shared_ptr<Stallwend::StoryQuest>&>& clicked,
                                 const std::weak_ptr<Stallwend::StoryQuest>& quest) {
    CloseLog();
    // If the quest has gone meanwhile, the log still closes and only the event is skipped.
    if (auto q = quest.lock()) clicked.Raise(q);
}

void QuestsUI::ClearGrid(engine::ui::UIGrid& grid) {
    auto& parent = grid.transform();
    while (parent.childCount() > 0) {
        engine::Transform* row = parent.GetChild(0);
        // Detaching is what lowers childCount and ends the loop, so it cannot be left to Destroy.
        // The remaining rows move down, which is why index 0 is taken each time.
        row->SetParent(nullptr);
        row->gameObject().SetActive(false);
        Destroy(row->gameObject());
    }
}

void QuestsUI::ShowQuestReward(int questID, int xpReward) {
    Hide();
    StartCoroutine(RewardSequence(questID, xpReward));
}

engine::Routine QuestsUI::RewardSequence(int questID, int xpReward) {
    auto* framework = Framework();
    if (framework && framework->reward) {
        framework->SetReward(*framework->reward, 0, 0, xpReward, 0, 0);
        framework->MoveIn(*framework->reward, Stallwend::UIFramework::standardMoveInDelay);
    }
    if (framework && xpBarParent) framework->MoveIn(*xpBarParent, Stallwend::UIFramework::standardMoveInDelay);
    co_await engine::WaitForSeconds{REWARD_SHOW_TIME};
    // Looked up again after the wait, because the framework may have been destroyed while the
    // routine was suspended and the old pointer would dangle.
    framework = Framework();
    if (framework && framework->reward) {
        framework->MoveOut(*framework->reward);
        if (framework->globalXpBank) {
            // The flight is only for the eye: the XP is paid when the sequence ends.
            const engine::Vector3 from = framework->reward->transform().position() - engine::Vector3(0.1f, 0, 0);
            framework->SetAndFlyCollectItem(framework->collectGlobalXP, from,
                                            framework->globalXpBank->transform().position(), true, false);
        }
    }
    co_await engine::WaitForSeconds{FLY_COLLECT_TIME};
    // Raised 1.0 + 0.6 = 1.6 s after the sequence starts, even with no framework to show anything.
    // It comes before the delayed call, so XP that a listener pays here is in place when
    // CheckIfLeveledUp runs 0.5 s later.
    RewardShown.Raise(*this, RewardEventArgs(questID, 0, 0, xpReward, 0, 0));
    Invoke("ShowQuestUIAgain", RESHOW_QUEST_UI_DELAY);
}

void QuestsUI::ShowStoryQuestReward(int xpReward, float rewardShowTime) {
    auto* framework = Framework();
    // With no reward panel nothing is shown and no routine is started.
    if (!framework || !framework->reward) return;
    // The XP goes in as the fourth amount, whereas RewardSequence passes a daily quest's player XP
    // as the third.
    framework->SetReward(*framework->reward, 0, 0, 0, xpReward, 0);
    framework->MoveIn(*framework->reward, Stallwend::UIFramework::standardMoveInDelay);
    StartCoroutine(StoryRewardSequence(rewardShowTime));
}

engine::Routine QuestsUI::StoryRewardSequence(float rewardShowTime) {
    co_await engine::WaitForSeconds{rewardShowTime};
    if (auto* framework = Framework(); framework && framework->reward) framework->MoveOut(*framework->reward);
}

// A level reached by the claim hands over to the level-up panel; otherwise the log opens again.
void QuestsUI::ShowQuestUIAgain() {
    // RewardSequence moved the XP bar in and leaves it there, so it is taken out here before the
    // log or the level-up panel appears.
    if (auto* framework = Framework(); framework && xpBarParent) framework->MoveOut(*xpBarParent);
    CheckIfLeveledUp();
}

// The log's window stays open while it is hidden for a claim or a bought level; a level-up it
// hands over to opens from it and takes its place. Otherwise (no level reached, or no level-up
// panel in the scene) the log opens again on the new level's quests.
void QuestsUI::CheckIfLeveledUp() {
    if (auto* panel = playerLevelUpPanel.Get(); panel && panel->CheckIfLeveledUp(&gameObject())) {
        // Hidden already for the claim or the bought level.
        if (auto* window = Stallwend::Window::On(gameObject())) window->Close([] {});
        return;
    }
    Show();
}

// No notice is scheduled for the quests the purchase completes.
void QuestsUI::BuyLevelUp() {
    auto* controller = questController.Get();
    if (!controller) return;
    auto* notice = FindObjectOfType<QuestAchievedNotice>();
    if (notice) notice->SetQuestNotificationDisabled(true);
    const bool bought = controller->BuyLevelUp();
    // Restored before the result is tested, so a refused purchase does not leave notices off. Only
    // progress raised during the BuyLevelUp call itself is muted.
    if (notice) notice->SetQuestNotificationDisabled(false);
    if (!bought) return;
    Hide();
    // Skips ShowQuestUIAgain, since a purchase moves no XP bar in that would have to be moved out.
    Invoke("CheckIfLeveledUp", BUY_LEVEL_UP_PANEL_DELAY);
}

void QuestsUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedItems("xpBarParent", xpBarParent).Need("questsGrid", questsGrid).Need("storyScrollView", storyScrollView)
        .Need("storyQuestsGrid", storyQuestsGrid).NeedTemplate("storyQuestPanelPrefab", storyQuestPanelPrefab)
        .Need("storyQuestsButtonLabel", storyQuestsButtonLabel).Need("buyLevelUpButton", buyLevelUpButton)
        .Need("buyLevelUpCostLabel", buyLevelUpCostLabel);
}

}
