#pragma once

#include "core/tables/TimedEventStage.h"

#include "engine/core/Behaviour.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Color.h"

#include <array>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
class UILabel;
class UISprite;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One stage of the timed-event window: its task text, task icon, level lock, tick and the gem
// button that finishes it.
class TimedEventStagePanel : public engine::Behaviour {
public:
    static constexpr const char* LOCK_ICON_NAME = "padlock";
    static constexpr const char* TICK_ICON_NAME = "icon_simple_tick";
    static constexpr const char* FREE_RUN_ICON_NAME = "";
    static constexpr const char* RACE_ICON_NAME = "icon_flag";
    static constexpr const char* HORSESHOE_ICON_NAME = "horseshoe";
    // What the status icon says in words, for a screen that shows no pictures.
    static constexpr const char* LOCK_TEXT = "Locked";
    static constexpr const char* TICK_TEXT = "Done";
    static constexpr const char* UNKNOWN_TASK_ERROR = "Params null, case probably wasn't entered :(";
    // What the level lock and the gem button say, with their numbers.
    static constexpr const char* REQUIRED_LEVEL_TERM = "TimedEvents_StageOpensAt";
    static constexpr const char* LEVEL_PARAM = "LEVEL";
    static constexpr const char* FINISH_TERM = "TimedEvents_FinishFor";
    static constexpr const char* GEMS_PARAM = "GEMS";

    engine::Ref<DynamicLocalizedUILabel> requiredLevel;
    engine::Ref<engine::ui::UISprite> statusIcon;
    engine::Ref<engine::ui::UILabel> statusText; // beside the icon; may be absent
    engine::Ref<engine::ui::UISprite> eventIcon;
    engine::Ref<engine::ui::UIButton> gemButton;
    engine::Ref<DynamicLocalizedUILabel> gemCost;
    engine::Ref<DynamicLocalizedUILabel> eventDescription;
    const std::array<std::string, 5> FOOD_ICON_NAMES{"food1", "food2", "food3", "food4", "food5"};

    void UpdateEvent(TimedEventType type, int quantity, int level, int reqLevel, int cost);
    // quantity: the amount still missing; level: the stage's RequiredLevel.
    void SetEventDescription(TimedEventType type, int quantity, int level);
    void SetEventIcon(TimedEventType type, int level);
    // Open: the current stage shows its task and gem button, an earlier one its tick.
    void ShowEvent(bool currentEvent);
    // Locked: the current stage shows its required level, a later one a padlock.
    void LockEvent(bool nextEvent);
    static std::string GetFoodName(int foodID);
    static std::vector<engine::l10n::Parameter> GenerateQuantityParams(int quantity);
    static std::vector<engine::l10n::Parameter> GenerateQuantityAndLevelParams(int quantity, int level);

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void SetStatusIcon(bool shown, const char* sprite, const char* text, engine::Color colour);
};

}
