/*
 * Fills one quest row and picks which control it offers. SetQuest stores the quest, player level
 * and unlocked index, then calls the setters; SetProgress comes last and ends in UpdateDisplay,
 * which compares those stored values and hands one true flag to UpdateDisplayedButtons. Unset
 * references are skipped one by one, so a partly wired row still shows the rest.
 */
#include "quests/story/StoryQuestPanel.h"

#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/story/StoryQuest.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <utility>

namespace QuillmoorGames::Stallwend::MainScene {

// Quests 3 and 8 both give "story_quests_3_8", while 7 falls to the default and gives
// "story_quests_7".
std::string StoryQuestPanel::SpriteName(int questNum) {
    std::string suffix;
    switch (questNum) {
    case 3:
    case 8: suffix = "3_8"; break;
    case 5:
    case 13: suffix = "5_13"; break;
    case 14:
    case 17: suffix = "14_17"; break;
    default: suffix = std::to_string(questNum);
    }
    return SPRITE_PREFIX + suffix;
}

void StoryQuestPanel::SetQuest(std::shared_ptr<Stallwend::StoryQuest> quest, int currentStory, int unlockedStory,
                               int playerLevel) {
    Quest = std::move(quest);
    // A null quest leaves the old texts on the row, and later UpdateDisplay calls then change
    // nothing.
    if (!Quest) return;
    currentPlayerLevel = playerLevel;
    unlockedStoryID = unlockedStory;
    isCurrentStory = currentStory == Quest->ID;
    // IDs count from 0 and pictures from 1, so ID 2 asks for the picture of quest 3.
    SetQuestImage(Quest->ID + 1);
    SetQuestName(Quest->Name);
    SetXpReward(Quest->XPReward);
    SetProgress(Quest->Progress, Quest->ReqAmount);
}

void StoryQuestPanel::SetQuestImage(int questNum) {
    if (auto* image = questImage.Get()) image->spriteName = SpriteName(questNum);
}

void StoryQuestPanel::SetQuestName(const std::string& questNameTerm) {
    if (auto* label = questName.Get()) label->SetTextFromTerm(questNameTerm);
}

void StoryQuestPanel::SetXpReward(int reward) {
    if (auto* label = xpReward.Get()) label->SetText(std::to_string(reward));
}

void StoryQuestPanel::SetProgress(int currentProgress, int completionNum) {
    if (auto* bar = progressBar.Get())
        bar->UpdateDisplay(static_cast<float>(currentProgress), static_cast<float>(completionNum));
    UpdateDisplay(currentProgress, completionNum);
}

void StoryQuestPanel::UpdateDisplay(int currentProgress, int completionNum) {
    if (!Quest) return;
    // The order of the tests matters: a missing level hides the other states. At level 3 with
    // LevelReq 5 the row shows 5, even if the quest is also locked.
    if (currentPlayerLevel < Quest->LevelReq) {
        if (auto* label = questLevelReqLabel.Get()) label->SetText(std::to_string(Quest->LevelReq));
        UpdateDisplayedButtons(true, false, false, false, false);
    } else if (unlockedStoryID < Quest->ID) {
        UpdateDisplayedButtons(false, true, false, false, false);
    } else if (isCurrentStory && currentProgress < completionNum) {
        UpdateDisplayedButtons(false, false, false, false, true);
    } else if (currentProgress >= completionNum || Quest->ID < unlockedStoryID) {
        // Finished now or passed earlier: with unlockedStoryID 4, quest 2 offers redo even at
        // progress 0, unless it is the current one.
        UpdateDisplayedButtons(false, false, true, false, false);
    } else {
        // What is left is the quest whose ID equals unlockedStoryID, unfinished and not running.
        UpdateDisplayedButtons(false, false, false, true, false);
    }
}

void StoryQuestPanel::UpdateDisplayedButtons(bool showQuestLevel, bool showPadlock, bool showRedo, bool showGo,
                                             bool showInfo) {
    if (auto* label = questLevelReqLabel.Get())
        if (auto* group = label->transform().parent()) group->gameObject().SetActive(showQuestLevel);
    if (auto* sprite = padlock.Get()) sprite->gameObject().SetActive(showPadlock);
    if (auto* button = redoButton.Get()) button->gameObject().SetActive(showRedo);
    if (auto* button = goButton.Get()) button->gameObject().SetActive(showGo);
    if (auto* button = infoButton.Get()) button->gameObject().SetActive(showInfo);
}

void StoryQuestPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("questImage", questImage).Need("questName", questName).Need("xpReward", xpReward)
        .Need("goButton", goButton).Need("redoButton", redoButton).Need("infoButton", infoButton)
        .Need("padlock", padlock).Need("questLevelReqLabel", questLevelReqLabel).Need("progressBar", progressBar);
}

}
