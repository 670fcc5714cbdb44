#pragma once

#include "core/tables/Accessory.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/equip/PendingPrizes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIGrid;
}

namespace QuillmoorGames::Stallwend {
class CurrencyBank;
class HorseBody;
class OversightModel;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class PrizeItemPanel;
class PrizeUI;

// The rules of the accessory prize draw, on the hub's object: which accessories a horse may
// still win, the chance of each, the gem-paid raises of one prize's chance (given back when
// no draw uses them), buying the horse's next level for gems, and the draw itself. Each horse
// level above 1 earns its horse one draw.
class UnlockPrizeController : public engine::Behaviour, public PendingPrizes {
public:
    static constexpr float PERCENT_INCREASE = 0.25f;
    static constexpr int TOP_HORSE_LEVEL = static_cast<int>(DifficultyCurves::HorseXPandLevelCurve.size());
    static constexpr const char* RAISE_SHORT_TERM = "You don't have enough gems to increase the chance for this item.";
    static constexpr const char* LEVEL_UP_SHORT_TERM = "You don't have enough gems to level up this horse.";
    static constexpr const char* NEED_PLAYER_LEVEL_TERM = "Increase your Player Level to access more prizes!";
    static constexpr const char* ALL_WON_TERM = "You have won all the prizes for this horse!";
    static constexpr const char* TOP_LEVEL_TERM = "PrizeDraw_TopHorseLevel";

    engine::Ref<engine::ui::UIGrid> prizeGrid;
    // A column of two cells; a cell (it carries a PrizeItemPanel).
    std::string prizeColumnPrefab;
    std::string prizeItemPrefab;

    int currentHorseID = -1;
    engine::Ref<HorseBody> currentPreviewHorse;
    int currentChanceIncreases = 0;
    int gemsSpentToIncreaseChance = 0;
    // The model's looks when the screen opened, by AccessoryType.
    std::array<int, NumAccessoryTypes> originalAccessories{};
    std::vector<engine::Ref<PrizeItemPanel>> prizeItemPanels;
    // The raised chance of each raised prize.
    std::vector<std::pair<Accessory, float>> chanceChanges;

    engine::Ref<PrizeUI> prizeUI;
    engine::Ref<OversightModel> oversightModel;

    bool CheckForPendingAccessories(int horseID) override;
    engine::Event<>& PrizeUnlocked() override { return prizeUnlocked; }

    void SpawnLockedPrizesForHorse(int stableID, HorseBody* previewHorse);
    void InitialisePrizeGrid();
    engine::GameObject* SpawnPrizeColumn();
    PrizeItemPanel* SpawnPrizeItemPanel(engine::GameObject& column);
    void IncreaseChance(PrizeItemPanel& cell);
    void UpdateOdds();
    float CalculateNewBaseChance(int totalNumPrizes) const;
    bool ReachedMaxChanceIncreases() const;
    void ShowLevelUpOrWinButton();
    // Only while the level-up button's offer stands (no draw in hand, prizes left, below the
    // top level), so a tap as the buttons slide out charges nothing.
    void LevelUpHorse();
    bool CanLevelUpHorse();
    // A draw in hand and a prize to win.
    bool CanWinPrize();
    // The drawn prize, unlocked for the shown horse; none without cells.
    std::optional<Accessory> UnlockRandomPrize();
    void ReturnUnusedSpentGems();
    // Puts the model back in the looks it had when the screen opened.
    void ResetAccessories();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int HorseLevel() const;
    int PlayerLevel() const;
    int RaiseCost() const;
    const float* RaisedChance(const Accessory& prize) const;
    void HideIncreaseChanceButtons();
    // Every cell's label from its chance, the shown shares adding up to 100 %.
    void ShowChances();

    engine::Event<> prizeUnlocked;
    std::shared_ptr<CurrencyBank> gemBank;
    std::shared_ptr<XPandLevelBank> levelBank;
    engine::Subscription wiped;
};

}
