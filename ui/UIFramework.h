#pragma once

#include "core/labels/InfoDisplay.h"
#include "core/hub/InfoToast.h"
#include "ui/UIGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {
class UICamera;
}

class DynamicLocalizedUILabel;

namespace QuillmoorGames::Stallwend {

class DialogPanel;
namespace MainScene {
class TimeDelayUI;
}

// Items that a show or hide leaves alone. No list and an empty list differ: only a hide
// without a list deactivates the items at its end.
using SkipList = std::optional<std::vector<engine::Ref<engine::GameObject>>>;

// The scene's UI service: moves panels in and out item by item, shows the info toast, makes
// dialogs, fills the reward rows, makes the flying collect icons, and holds the scene's
// standard panels, templates and anchors. A panel is an anchor whose direct children are its
// items; showing and hiding act on the items, never on the anchor.
class UIFramework : public engine::Behaviour, public InfoToast, public InfoDisplay {
public:
    static constexpr float standardMoveInDelay = 0.25f;
    static constexpr double INFO_SHOW_TIME = 4.5;
    // The templates the framework makes unless the scene names others: the reward rows of
    // horseshoes, gems, player XP, horse XP and energy, the three dialogs, the collect icons
    // in the same order as the rows, and the collect icons of the foods in FoodType order.
    static constexpr std::array<const char*, 5> REWARD_ROW_TEMPLATES = {
        "RewardRow_Horseshoes", "RewardRow_Gems", "RewardRow_GlobalXP", "RewardRow_HorseXP", "RewardRow_Energy"};
    static constexpr std::array<const char*, 3> DIALOG_TEMPLATES = {"Dialog1", "Dialog2", "Dialog3"};
    static constexpr std::array<const char*, 5> COLLECT_ICON_TEMPLATES = {
        "CollectIcon_Horseshoe", "CollectIcon_Gem", "CollectIcon_GlobalXP", "CollectIcon_HorseXP", "CollectIcon_Energy"};
    static constexpr std::array<const char*, 5> COLLECT_FOOD_TEMPLATES = {
        "CollectIcon_Apple", "CollectIcon_Carrot", "CollectIcon_Banana", "CollectIcon_Pumpkin", "CollectIcon_Watermelon"};

    UIFramework();

    engine::Ref<engine::GameObject> uiRoot;
    bool canChangeGUI = true;
    float tweenDuration = 0.25f;
    float popDelay = 0.05f;
    float popDelayHide = 0.05f;

    // Row, dialog and icon templates are object templates, by name.
    std::string horseshoeReward = REWARD_ROW_TEMPLATES[0], gemReward = REWARD_ROW_TEMPLATES[1],
                globalXPReward = REWARD_ROW_TEMPLATES[2], horseXPReward = REWARD_ROW_TEMPLATES[3],
                energyReward = REWARD_ROW_TEMPLATES[4];
    std::string dialog1 = DIALOG_TEMPLATES[0], dialog2 = DIALOG_TEMPLATES[1], dialog3 = DIALOG_TEMPLATES[2];
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::GameObject> quests, events, farm, feed;
    engine::Ref<engine::GameObject> info;
    engine::Ref<MainScene::TimeDelayUI> timeDelay;
    std::string collectHorseshoe = COLLECT_ICON_TEMPLATES[0], collectGem = COLLECT_ICON_TEMPLATES[1],
                collectGlobalXP = COLLECT_ICON_TEMPLATES[2], collectHorseXP = COLLECT_ICON_TEMPLATES[3],
                collectEnergy = COLLECT_ICON_TEMPLATES[4];
    std::array<std::string, 5> collectFoodPrefabs{COLLECT_FOOD_TEMPLATES[0], COLLECT_FOOD_TEMPLATES[1],
                                                  COLLECT_FOOD_TEMPLATES[2], COLLECT_FOOD_TEMPLATES[3],
                                                  COLLECT_FOOD_TEMPLATES[4]};
    engine::Ref<engine::GameObject> horseshoeBank, gemBank, globalXpBank, horseXpBank, foodBank, energyBank;
    // The race results board (a component of the race scene).
    engine::Ref<engine::Component> scoreBoardGUI;
    engine::Ref<engine::ui::UICamera> rootCamera;
    int maxRewardCollectSprites = 20;
    int maxWorldCollectSprites = 1;

    bool canShowInfo() const { return canShowInfo_; }

    void MoveIn(engine::GameObject& array, float delay, SkipList ignoreObjects = std::nullopt);
    // An absent panel (never set, or destroyed) is passed over, here and in the group moves.
    void MoveIn(const engine::Ref<engine::GameObject>& array, float delay, SkipList ignoreObjects = std::nullopt);
    void MoveInGroup(const UIGroup& uiGroup, float delay, SkipList arraysToExlude = std::nullopt);
    void MoveInGroup(const std::vector<engine::GameObject*>& uiGroup, float delay,
                     SkipList arraysToExlude = std::nullopt);
    void MoveOut(engine::GameObject& array, SkipList ignoreTransforms = std::nullopt);
    void MoveOut(const engine::Ref<engine::GameObject>& array, SkipList ignoreTransforms = std::nullopt);
    void MoveOutGroup(const UIGroup& uiGroup, SkipList arraysToExlude = std::nullopt);
    void MoveOutGroup(const std::vector<engine::GameObject*>& uiGroup, SkipList arraysToExlude = std::nullopt);
    void MoveOutNoDelay(engine::GameObject& array);
    engine::Routine Show(engine::Ref<engine::GameObject> array, float delayTime, SkipList ignoreTransforms);
    engine::Routine Hide(engine::Ref<engine::GameObject> array, bool delayBetweenItems, SkipList ignoreTransforms);
    // Instant switches: like a move, each supersedes a move of the items still waiting or under way.
    static void ActivateArray(engine::GameObject& array);
    static void DeactivateArray(engine::GameObject& array);
    static void DeactivateGroup(const UIGroup& uiGroup);
    static void DeactivateGroup(const std::vector<engine::GameObject*>& uiGroup);
    static void ToggleButtonActivity(engine::GameObject& buttonParent, bool active);
    // Whether the panel shows or is about to: an item whose latest move brings it in, or an
    // active item no move has claimed. A panel whose items are all on their way out counts as
    // closed, though they are still drawn while they leave.
    static bool Showing(const engine::GameObject& panel);
    // Whether the item is on its way out: a hide under way claimed it and no later move did. From
    // the hide's request to its end nothing in the item answers (the framework shuts it), though it
    // is still drawn.
    bool Leaving(const engine::GameObject& item) const;

    void ShowInfo(const std::string& infoTerm) override;
    void ShowInfo(const std::vector<engine::l10n::Parameter>& paramValues, std::string_view infoTerm) override;
    void ShowInfo(const engine::l10n::Parameter& paramValues, std::string_view infoTerm) override;
    // A toast of a text that is no term (the chat's answers), shown as it is.
    void ShowInfoText(const std::string& text);
    // An answer the player waits for (a purchase's, a share's): it takes the place of a toast still
    // up, which would otherwise drop it, and stays its full time.
    void ReplaceInfo(const std::vector<engine::l10n::Parameter>& parameters, std::string_view term);
    static void SetInfo(engine::GameObject& info, std::string_view term);
    static void SetInfo(engine::GameObject& info, const std::vector<engine::l10n::Parameter>& paramValues,
                        std::string_view term);
    static void SetInfo(engine::GameObject& info, const engine::l10n::Parameter& paramValues, std::string_view term);
    void CloseInfo();
    void DropInfo() override;

    DialogPanel* SpawnDialog(std::string_view dialogTemplate, std::string_view headerTerm, std::string_view bodyTerm,
                             std::string_view mainImage, std::string_view button1term, std::string_view button2term,
                             const std::optional<engine::l10n::Parameter>& headerParams = std::nullopt,
                             const std::optional<engine::l10n::Parameter>& bodyParams = std::nullopt);
    DialogPanel* SpawnDialogWithPanel(std::string_view dialogTemplate, std::string_view headerTerm,
                                      std::string_view bodyTerm, std::string_view mainImage,
                                      std::string_view button1term, std::string_view button2term,
                                      const std::optional<engine::l10n::Parameter>& headerParams = std::nullopt,
                                      const std::optional<engine::l10n::Parameter>& bodyParams = std::nullopt);

    void SetReward(engine::GameObject& reward, int horseShoes, int gems, int globalXP, int horseXP, int energy);

    engine::GameObject* SetAndFlyCollectItem(std::string_view sprite, engine::Vector3 flyFrom, engine::Vector3 flyTo,
                                             bool worldSpace, bool WorldSpaceObject);
    void ConvertWorldSpaceObjectToUICanvas(engine::Vector3& objPos) const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    void ShowInfoWith(const std::vector<engine::l10n::Parameter>* params, std::string_view infoTerm, bool asText = false);
    DialogPanel* MakeDialog(std::string_view dialogTemplate, bool withPanel);
    void FillDialog(DialogPanel& dialog, std::string_view headerTerm, std::string_view bodyTerm,
                    std::string_view mainImage, std::string_view button1term, std::string_view button2term,
                    const std::optional<engine::l10n::Parameter>& headerParams,
                    const std::optional<engine::l10n::Parameter>& bodyParams);
    // Activates and tweens one item of a show.
    engine::Routine ShowItem(engine::Ref<engine::GameObject> item, const SkipList& skip, bool withChildren,
                             std::uint64_t move);
    engine::Routine HideTweens(engine::Ref<engine::GameObject> item, bool delayBetweenItems, int& count);
    // Numbers a new show or hide of the panel and makes it the latest move of every item it
    // will act on (its items and their DigDeeper children, less the skipped ones).
    std::uint64_t ClaimItems(const engine::GameObject& panel, const SkipList& skip, bool show, bool moves = false);
    // The items a hide claimed, once it has ended, are no longer on their way out.
    void Left(std::uint64_t move);
    // A move requested after `move` has claimed the item: `move` leaves it alone.
    bool Superseded(const engine::GameObject& item, std::uint64_t move) const;
    // An instant switch of the panel's items, as a move that every framework of the scene records.
    static void SupersedePendingMoves(const engine::GameObject& array, bool show);
    // Whether the latest move claimed for the item brings it in; none when no move claimed it.
    std::optional<bool> LatestMoveShows(const engine::GameObject& item) const;

    bool canShowInfo_ = true;
    // The latest move requested for each item. A show or hide acts on an item only while it is
    // that item's latest, so a take-out cancels a bring-in still waiting for its delay (and the
    // other way round), and a hide under way leaves alone what a later show brought back.
    struct LastMove {
        engine::Ref<engine::GameObject> item;
        std::uint64_t move = 0;
        bool show = false;
        bool leaving = false;
    };
    std::unordered_map<const engine::GameObject*, LastMove> lastMoves;
    std::uint64_t moveCount = 0;
    engine::Subscription shutLeaving;
};

}
