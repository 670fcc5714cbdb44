/*
 * Runs the claim of the timed currency drop, from showing the amounts to paying them. Show sets
 * the open flag, rebuilds the calendar and fills in the amounts; Claim clears the flag, pays, has
 * the controller count the daily prize, starts the next drop and schedules the reminders. The
 * labels and the payment use the same two getters, so rewardMultiplier, which the ad button
 * raises, affects both alike.
 */
#include "quests/daily/DailyRewardDialog.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/text/PushNotificationTextGenerator.h"
#include "core/time/TimeProvider.h"
#include "mainscene/shell/CurrencyDropSchedule.h"
#include "mainscene/shell/MainViewShell.h"
#include "quests/daily/DailyRewardController.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Reads a per-level table with the level itself as index; a level outside the table gives 0
// instead of an out-of-range read.
template <std::size_t N>
int ForLevel(const std::array<int, N>& table, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < N ? table[static_cast<std::size_t>(level)] : 0;
}

void Schedule(engine::Runtime& rt, int id, engine::DateTime at, const PushNotificationTextGenerator::TextPair& text) {
    engine::notify::LocalNotification notification;
    notification.id = id;
    notification.fireDate = at;
    notification.title = text.first;
    notification.body = text.second;
    rt.Single<engine::notify::LocalNotifications>().Schedule(std::move(notification));
}

}

void DailyRewardDialog::Awake() {
    dailyRewards = GetComponent<DailyRewardController>();
    // A timer set in the scene is kept; the search by type is only the fallback.
    if (!currencyDropTimer) currencyDropTimer = FindObjectOfType<CurrencyDropSchedule>();
}

void DailyRewardDialog::Start() { SetDescription(); }

void DailyRewardDialog::Show() {
    open = true;
    // The calendar and the amounts are refreshed on every opening, since the player's level, the
    // claimed days and the date may have changed since the last one.
    SetDailyRewards();
    SetDropAmounts();
    if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
}

void DailyRewardDialog::Hide() {
    open = false;
    if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
}

void DailyRewardDialog::Claim() {
    OversightModel* hub = oversightModel.Get();
    if (!hub || !open) return;
    // Cleared before anything is paid, so a repeated call returns at the check above until Show
    // sets it again.
    open = false;
    // Both amounts are read while rewardMultiplier still holds a doubling; the reset further down
    // must stay after these two lines.
    hub->CurrencyBank().AddHorseshoes(GetHorseshoeDropAmount());
    hub->CurrencyBank().AddGems(GetGemDropAmount());
    // The model counts one claim per calendar day, so a second drop on the same day still pays
    // currency but grants no further prize.
    if (auto* controller = dailyRewards.Get()) controller->ClaimReward();
    const engine::DateTime nextDrop =
        [&] {
            // The timer sets the next drop and returns its time. Without a timer the same kind of
            // time is worked out from the waiting hours, so that the reminder can still be
            // scheduled.
            if (auto* timer = currencyDropTimer.Get()) return timer->SetNewDropTime();
            return TimeProvider::Now().AddHours(DifficultyCurves::CURRENCY_DROP_WAIT_HOURS);
        }();
    SetHSClaimNotification(nextDrop);
    SetDailyPrizeNotification();
    // A doubling pays one claim only; the offer comes back for the next.
    rewardMultiplier = 1;
    if (auto* ad = adButton.Get()) ad->SetActive(true);
    // The shell is looked up on the UI framework's object. When there is one it does the closing;
    // otherwise the dialog moves itself out.
    auto* shell = uiFramework ? uiFramework->gameObject().GetComponent<MainViewShell>() : nullptr;
    if (shell)
        shell->HideClaimDropUI();
    else
        Hide();
}

// Sets the factor to 2 instead of multiplying it, so repeated calls do not add up, and redraws the
// labels. Hide does not reset it: a doubling left unclaimed lasts until the next claim.
void DailyRewardDialog::DoubleHSandGemRewards() {
    rewardMultiplier = 2;
    SetDropAmounts();
    if (auto* ad = adButton.Get()) ad->SetActive(false);
}

void DailyRewardDialog::SetDailyRewards() {
    if (auto* controller = dailyRewards.Get()) controller->UpdateGrid();
}

void DailyRewardDialog::SetDropAmounts() {
    if (auto* label = horseshoeAmount.Get()) label->SetText(std::to_string(GetHorseshoeDropAmount()));
    if (auto* label = gemAmount.Get()) label->SetText(std::to_string(GetGemDropAmount()));
}

void DailyRewardDialog::SetDescription() {
    if (auto* label = description.Get())
        label->SetText("Come back every " + engine::NumberText::Default(DifficultyCurves::CURRENCY_DROP_WAIT_HOURS) +
                       " hours for free currency!");
}

int DailyRewardDialog::PlayerLevel() const {
    const OversightModel* hub = oversightModel.Get();
    // Without a hub the level counts as 0, which is still looked up in the drop tables.
    return hub ? hub->XpAndLevelBank().PlayerLevel() : 0;
}

int DailyRewardDialog::GetHorseshoeDropAmount() const {
    return ForLevel(DifficultyCurves::HorseshoeDropForLevel, PlayerLevel()) * rewardMultiplier;
}

int DailyRewardDialog::GetGemDropAmount() const {
    return ForLevel(DifficultyCurves::GemDropForLevel, PlayerLevel()) * rewardMultiplier;
}

// Counted from the next drop, not from the claim: a drop due at 14:00 is announced at 14:30.
void DailyRewardDialog::SetHSClaimNotification(engine::DateTime nextDrop) {
    Schedule(runtime(), PushNotificationTextGenerator::CLAIM_HS_NOTIFICATION_ID,
             nextDrop.AddMinutes(CLAIM_REMINDER_DELAY_MINUTES),
             PushNotificationTextGenerator::GetHorseshoeClaimNotificationPair());
}

// Counted from the moment of the claim, independently of when the next drop is due.
void DailyRewardDialog::SetDailyPrizeNotification() {
    Schedule(runtime(), PushNotificationTextGenerator::DAILY_PRIZE_NOTIFICATION_ID,
             TimeProvider::Now().AddHours(PRIZE_REMINDER_DELAY_HOURS),
             PushNotificationTextGenerator::GetDailyPrizeNotificationPair());
}

void DailyRewardDialog::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("oversightModel", oversightModel).Need("uiFramework", uiFramework)
        .Need("currencyDropTimer", currencyDropTimer).Need("description", description)
        .Need("horseshoeAmount", horseshoeAmount).Need("gemAmount", gemAmount).Need("adButton", adButton);
}

}
