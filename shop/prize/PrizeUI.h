#pragma once

#include "mainscene/shell/PrizeDraw.h"
#include "mainscene/stables/PrizeHorseSelector.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class HorseBody;
class HorseSpawner;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class PrizeItemPanel;
class UnlockPrizeController;
class WonItemPanel;

// The prize screen of one horse: its display model on a stand the player can turn, the grid
// of prizes it may win, and one of three button groups: buy the next horse level, draw, or a
// message. The stables and the main view choose the horse; a slot without a horse opens nothing.
class PrizeUI : public engine::Behaviour, public PrizeDraw, public PrizeHorseSelector {
public:
    static constexpr const char* NEXT_LEVEL_TERM = "PrizeDraw_NextLevel";
    static constexpr const char* LEVEL_PARAM = "LEVEL";

    engine::Ref<engine::Transform> horseSpawnPos;
    engine::Ref<WonItemPanel> wonItemPanel;
    engine::Ref<DynamicLocalizedUILabel> horseLevel;
    engine::Ref<engine::ui::UILabel> levelUpCost;
    engine::Ref<engine::GameObject> levelUpButtonParent;
    engine::Ref<engine::GameObject> winPrizeButtonParent;
    engine::Ref<engine::GameObject> noButtonLabelParent;
    // The message group's text.
    engine::Ref<DynamicLocalizedUILabel> noButtonLabel;

    int currentHorseID = 0;
    engine::Ref<HorseBody> currentPreviewHorse;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<HorseSpawner> horseSpawner;
    engine::Ref<UnlockPrizeController> prizeController;

    void SetHorseToShow(int stableID) override;
    bool Show() override;
    void Hide() override;
    void HideWonItemPanel() override;
    void LevelUpHorse();
    void WinPrize();
    HorseBody* SpawnPreviewHorse();
    void HideIncreaseChanceButtons(const std::vector<engine::Ref<PrizeItemPanel>>& cells);
    void ShowLevelUpButton(int level, int cost);
    void ShowWinPrizeButton();
    void ShowNoButtonLabel(std::string_view labelText);
    // The shown slot holds a delivered horse with its record.
    bool HasHorseToShow() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void ShowOneGroup(engine::GameObject* shown);

    bool horseChosen = false;
};

}
