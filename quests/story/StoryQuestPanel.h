#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
class UILabel;
class UISprite;
}

namespace QuillmoorGames::Stallwend {
class BarDisplay;
class StoryQuest;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One row of the quest log's story tab: the chapter's picture, title, horse XP and progress,
// and exactly one of five things: the level it needs, a padlock, the info, redo or go button.
class StoryQuestPanel : public engine::Behaviour {
public:
    static constexpr const char* SPRITE_PREFIX = "story_quests_";

    engine::Ref<engine::ui::UISprite> questImage;
    engine::Ref<DynamicLocalizedUILabel> questName;
    engine::Ref<engine::ui::UILabel> xpReward;
    engine::Ref<engine::ui::UIButton> goButton;
    engine::Ref<engine::ui::UIButton> redoButton;
    engine::Ref<engine::ui::UIButton> infoButton;
    engine::Ref<engine::ui::UISprite> padlock;
    // Shown and hidden with its parent group.
    engine::Ref<engine::ui::UILabel> questLevelReqLabel;
    engine::Ref<BarDisplay> progressBar;
    std::shared_ptr<Stallwend::StoryQuest> Quest;
    int currentPlayerLevel = 1;
    int unlockedStoryID = 0;
    bool isCurrentStory = false;

    // currentStory is the runner's current index (-1 for none).
    void SetQuest(std::shared_ptr<Stallwend::StoryQuest> quest, int currentStory, int unlockedStory, int playerLevel);
    // questNum counts from 1.
    void SetQuestImage(int questNum);
    void SetQuestName(const std::string& questNameTerm);
    void SetXpReward(int reward);
    void SetProgress(int currentProgress, int completionNum);
    void UpdateDisplay(int currentProgress, int completionNum);
    void UpdateDisplayedButtons(bool showQuestLevel, bool showPadlock, bool showRedo, bool showGo, bool showInfo);

    // The sprite of a quest number: the repeated potion hunts and Pepper's walks share theirs.
    static std::string SpriteName(int questNum);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
