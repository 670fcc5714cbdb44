#pragma once

#include "core/common/EventArgs.h"
#include "core/common/IntIdEventArgs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string>

namespace engine::ui {
class UIInputField;
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class DialogPanel;
class LabelSwitcher;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class EquipUI;
class FeedUI;
class LevelStars;
class Stable;
class StablesCamera;
class TimeDelay;

// The panels of the stables view for the place in front of the stables camera (the level
// stars, the upgrade button, the buy button or the no-more-stables notice, the running
// timer, and the horse panel with name, sell price and equip grid), and the player's taps
// on them turned into events that the stables controller handles. Each group remembers
// whether it is shown, so repeated calls move it once.
class StablesUI : public engine::Behaviour {
public:
    static constexpr const char* SELL_HEADER_TERM = "DialogueHeader_SellHorse";
    // A horse that still bears the default name is asked after by its kind.
    static constexpr const char* SELL_UNNAMED_HEADER_TERM = "DialogueHeader_SellUnnamedHorse";
    static constexpr const char* SELL_HEADER_PARAM = "HORSENAME";
    static constexpr const char* SELL_BODY_TERM = "DialogueBody_SellHorse";
    static constexpr const char* SELL_PICTURE = "whiteHorse";
    static constexpr const char* YES_TERM = "Yes";
    static constexpr const char* NO_TERM = "No";
    static constexpr double DIALOG_DESTROY_DELAY = 2.0;

    // Panel anchors, set in the scene; the level group's first item's first child carries the stars.
    engine::Ref<engine::GameObject> stableLevelGroup;
    engine::Ref<engine::GameObject> upgradeStableGroup;
    engine::Ref<engine::GameObject> buyStableGroup;
    engine::Ref<engine::GameObject> noMoreStablesParent;
    engine::Ref<engine::GameObject> horseUIGroup;
    engine::Ref<engine::ui::UILabel> stableLevelLabel, upgradeCostLabel, buyCostLabel, sellPriceLabel;
    engine::Ref<engine::ui::UIInputField> horseNameInput;
    engine::Ref<LabelSwitcher> returnButtonLabel;
    // Gems for the next stable; 0 when none is left to buy. The controller keeps it current.
    int buyStableCost = 5;

    engine::Event<StablesUI&, const IntIdEventArgs&> OnUpgradeStable;
    engine::Event<StablesUI&, const IntIdEventArgs&> OnSelectHorse;
    engine::Event<StablesUI&, const IntIdEventArgs&> OnSellHorse;
    engine::Event<StablesUI&, const EventArgs&> OnBuyStable;
    engine::Event<int, const std::string&> ChangeHorseName; // stable slot, name

    bool stableLevelGroupMovedIn = false, upgradeStableGroupMovedIn = false, buyStableGroupMovedIn = false,
         horseUIGroupMovedIn = false;
    int stableIDOfLastShownHorse = -1;

    void ShowHideStablesView(bool show);
    void EnableView();
    void DisableView();

    // Buttons.
    void UpgradeStable();
    void BuyStable();
    void SelectHorse();
    void SetHorseName();
    void SellHorse();
    void SellHorseConfirmed(int stableID, DialogPanel* dialog);
    void CloseSellHorseEnableView(DialogPanel* dialog);
    void CloseSellHorseDialog(DialogPanel* dialog);
    DialogPanel* sellHorseDialog() const { return sellHorseDialog_.Get(); }

    void UpdateBuyStableCost(int cost) { buyStableCost = cost; }

    void ShowStableLevel();
    void HideStableLevel();
    void ShowUpgradeStableButton();
    void HideUpgradeStableButton();
    void ShowBuyStableButton();
    void HideBuyStableButton();
    void ShowHorseUI();
    void HideHorseUI();
    void HideHorseUIKeepReturnLabel();
    void ShowTimeDelay();
    void HideTimeDelay();
    void UpdateShownHorseInfo();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    Stable* Shown() const;
    void MoveIn(engine::GameObject* group);
    void MoveOut(engine::GameObject* group);

    engine::Ref<LevelStars> levelStars;
    engine::Ref<StablesCamera> stablesCamera;
    engine::Ref<EquipUI> equipUI;
    engine::Ref<FeedUI> feedUI;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<TimeDelay> currentTimeDelay;
    bool timeDelayShown = false;
    engine::Ref<DialogPanel> sellHorseDialog_;
    // What the buy group showed: the buy button or the notice (the price may change between).
    engine::Ref<engine::GameObject> buyShown;
    // The stable whose horse fills the horse panel; a rebuilt stable is another object.
    engine::Ref<Stable> horseShownFrom;
};

}
