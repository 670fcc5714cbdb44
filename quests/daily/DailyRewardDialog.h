#pragma once

#include "mainscene/shell/ClaimDropDialog.h"

#include "engine/core/Behaviour.h"
#include "engine/text/DateTime.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class CurrencyDropSchedule;
class DailyRewardController;
class MainViewShell;

// The claim dialog of the free currency drop: the drop's amounts for the player level, the
// daily prize calendar, a doubling offered once per claim, and the claim that pays both,
// starts the next drop and schedules the two reminders. The main view shell opens and closes
// it; it sits beside its DailyRewardController.
class DailyRewardDialog : public engine::Behaviour, public ClaimDropDialog {
public:
    static constexpr double CLAIM_REMINDER_DELAY_MINUTES = 30;
    static constexpr double PRIZE_REMINDER_DELAY_HOURS = 24;

    engine::Ref<OversightModel> oversightModel;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<engine::ui::UILabel> description;
    engine::Ref<engine::ui::UILabel> horseshoeAmount;
    engine::Ref<engine::ui::UILabel> gemAmount;
    engine::Ref<engine::GameObject> adButton;
    // The free drop's timer; found by type when the scene does not name it. It is off the screen
    // with the map's group while the dialog shows, so it is held from the start.
    engine::Ref<CurrencyDropSchedule> currencyDropTimer;
    int rewardMultiplier = 1;

    void Show() override;
    void Hide() override;
    // The claim button's; once per opening, so a second tap while the dialog moves out pays nothing.
    void Claim();
    // The ad button's: the amounts of the next claim are doubled.
    void DoubleHSandGemRewards();
    void SetDailyRewards();
    void SetDropAmounts();
    void SetDescription();
    int GetHorseshoeDropAmount() const;
    int GetGemDropAmount() const;
    void SetHSClaimNotification(engine::DateTime nextDrop);
    void SetDailyPrizeNotification();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    int PlayerLevel() const;

    engine::Ref<DailyRewardController> dailyRewards;
    bool open = false;
};

}
