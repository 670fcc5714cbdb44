/*
 * Fills and switches the widgets of one timed-event stage. UpdateEvent writes the texts, numbers
 * and task icon without changing what is visible; ShowEvent and LockEvent then decide which
 * widgets are seen and never rewrite the task text, so a refill is followed by one of them. The
 * stage's level does double duty: it picks the food for the two food tasks and the target for
 * races and free runs. Widgets are checked before use, so a missing one leaves the rest working.
 */
#include "quests/timed/TimedEventStagePanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <array>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Indexed by the stage's level and joined into localization terms, so these are parts of keys:
// level 2 gives Quest_FarmBanana. FOOD_ICON_NAMES uses the same index, so the two lists must keep
// the same order.
constexpr std::array<const char*, 5> kFoodNames = {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"};
// Looked up by the enum's numeric value, and only for the fallback text of an unhandled type, so
// the order has to follow the enum.
constexpr std::array<const char*, 5> kTypeNames = {"FARM_FOOD", "FEED_HORSE", "RACE", "FREE_RUN", "COLLECT_HORSESHOES"};

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}

void TimedEventStagePanel::UpdateEvent(TimedEventType type, int quantity, int level, int reqLevel, int cost) {
    SetEventDescription(type, quantity, level);
    if (auto* label = gemCost.Get()) label->SetTextFromTerm(GEMS_PARAM, std::to_string(cost), FINISH_TERM);
    if (auto* label = requiredLevel.Get()) label->SetTextFromTerm(LEVEL_PARAM, std::to_string(reqLevel), REQUIRED_LEVEL_TERM);
    SetEventIcon(type, level);
}

void TimedEventStagePanel::SetEventDescription(TimedEventType type, int quantity, int level) {
    DynamicLocalizedUILabel* label = eventDescription.Get();
    if (!label) return;
    switch (type) {
    case TimedEventType::FARM_FOOD:
        label->SetTextFromTerm(GenerateQuantityParams(quantity), "Quest_Farm" + GetFoodName(level));
        return;
    case TimedEventType::FEED_HORSE:
        label->SetTextFromTerm(GenerateQuantityParams(quantity), "Quest_FeedHorse" + GetFoodName(level));
        return;
    case TimedEventType::RACE:
        // Level 0 asks only that the race be completed and passes no LEVEL; level 3, say, picks
        // Quest_WinRace and passes LEVEL 3 beside the quantity. Free runs below split the same
        // way.
        if (level == 0)
            label->SetTextFromTerm(GenerateQuantityParams(quantity), "Quest_CompleteRace");
        else
            label->SetTextFromTerm(GenerateQuantityAndLevelParams(quantity, level), "Quest_WinRace");
        return;
    case TimedEventType::FREE_RUN:
        if (level == 0)
            label->SetTextFromTerm(GenerateQuantityParams(quantity), "Quest_CompleteFreeRun");
        else
            label->SetTextFromTerm(GenerateQuantityAndLevelParams(quantity, level), "Quest_AchieveDistanceInFreeRun");
        return;
    case TimedEventType::COLLECT_HORSESHOES:
        label->SetTextFromTerm(GenerateQuantityParams(quantity), "Quest_CollectHorseshoes");
        return;
    }
    // Reached only when no case matched, since each case returns. A value that has a name in
    // kTypeNames is printed by it, while a negative or larger one, such as 7, is printed as a
    // number so the array is not read out of bounds.
    engine::Log::Error(UNKNOWN_TASK_ERROR);
    const int index = static_cast<int>(type);
    const std::string name = index >= 0 && index < static_cast<int>(kTypeNames.size()) ? kTypeNames[static_cast<std::size_t>(index)]
                                                                                        : std::to_string(index);
    label->SetTextFromTerm("Event type: " + name + ", quantity: " + std::to_string(quantity) +
                           ", level: " + std::to_string(level));
}

void TimedEventStagePanel::SetEventIcon(TimedEventType type, int level) {
    engine::ui::UISprite* icon = eventIcon.Get();
    if (!icon) return;
    switch (type) {
    case TimedEventType::RACE: icon->spriteName = RACE_ICON_NAME; break;
    case TimedEventType::FREE_RUN: icon->spriteName = FREE_RUN_ICON_NAME; break;
    case TimedEventType::COLLECT_HORSESHOES: icon->spriteName = HORSESHOE_ICON_NAME; break;
    case TimedEventType::FARM_FOOD:
    case TimedEventType::FEED_HORSE:
        // The level is an index here, so it is checked at both ends: level 2 picks food3, and
        // level 5 is already past the list.
        icon->spriteName = level >= 0 && level < static_cast<int>(FOOD_ICON_NAMES.size())
                               ? FOOD_ICON_NAMES[static_cast<std::size_t>(level)]
                               : "";
        break;
    }
}

void TimedEventStagePanel::ShowEvent(bool currentEvent) {
    SetShown(requiredLevel.Get(), false);
    SetStatusIcon(!currentEvent, TICK_ICON_NAME, TICK_TEXT, engine::Color::green);
    SetShown(eventDescription.Get(), currentEvent);
    SetShown(gemButton.Get(), currentEvent);
}

void TimedEventStagePanel::LockEvent(bool nextEvent) {
    SetShown(requiredLevel.Get(), nextEvent);
    SetStatusIcon(!nextEvent, LOCK_ICON_NAME, LOCK_TEXT, engine::Color::white);
    SetShown(eventDescription.Get(), false);
    SetShown(gemButton.Get(), false);
}

void TimedEventStagePanel::SetStatusIcon(bool shown, const char* sprite, const char* text, engine::Color colour) {
    if (auto* icon = statusIcon.Get()) {
        icon->gameObject().SetActive(shown);
        icon->spriteName = sprite;
        icon->color = colour;
    }
    if (auto* label = statusText.Get()) label->SetText(text);
}

std::string TimedEventStagePanel::GetFoodName(int foodID) {
    if (foodID >= 0 && foodID < static_cast<int>(kFoodNames.size())) return kFoodNames[static_cast<std::size_t>(foodID)];
    return "Food type " + std::to_string(foodID);
}

std::vector<engine::l10n::Parameter> TimedEventStagePanel::GenerateQuantityParams(int quantity) {
    return {{"QUANTITY", std::to_string(quantity)}};
}

std::vector<engine::l10n::Parameter> TimedEventStagePanel::GenerateQuantityAndLevelParams(int quantity, int level) {
    return {{"QUANTITY", std::to_string(quantity)}, {"LEVEL", std::to_string(level)}};
}

void TimedEventStagePanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // statusText is left out because the panel works without it: SetStatusIcon skips an absent
    // label.
    refs.Need("requiredLevel", requiredLevel).Need("statusIcon", statusIcon).Need("eventIcon", eventIcon)
        .Need("gemButton", gemButton).Need("gemCost", gemCost).Need("eventDescription", eventDescription);
}

}
