/*
 * Starts the horse offer chain once and remembers that it did. Start restores the two dates and
 * the shown flag from the protected store, and a level-up moves the last-level date to now.
 * Meanwhile the Check coroutine asks ShouldShowPlayerOffer at each interval and, on the first yes,
 * shows the offer, stores the flag and ends. The waits are measured from stored dates, so they
 * carry on from one session to the next.
 */
#include "shop/offers/SegmentationController.h"

#include "core/hub/OversightModel.h"
#include "core/time/TimeProvider.h"
#include "shop/offers/OfferController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"

namespace QuillmoorGames::Stallwend::MainScene {

// Indexed by level - 1 and counted from the last level-up: level 1 waits 15 minutes, level 3 six
// hours, level 6 forty hours. The number of entries must stay equal to SAMPLE_0_MAX_LEVEL, which
// bounds the index.
const std::array<TimeInterval, 6> SegmentationController::timePerLevelToWaitBeforeOffer{{
    {15, TimeUnit::minutes},
    {8, TimeUnit::minutes},
    {6, TimeUnit::hours},
    {15, TimeUnit::hours},
    {30, TimeUnit::hours},
    {40, TimeUnit::hours},
}};
const std::array<TimeInterval, 1> SegmentationController::timePerLevelToWaitBeforeOffer_offerTest1{{
    {8, TimeUnit::hours},
}};

namespace {

engine::DateTime After(engine::DateTime from, const TimeInterval& wait) {
    switch (wait.Unit) {
    case TimeUnit::minutes: return from.AddMinutes(wait.Duration);
    case TimeUnit::hours: return from.AddHours(wait.Duration);
    case TimeUnit::days: return from.AddDays(wait.Duration);
    }
    return from;
}

}

void SegmentationController::Start() {
    if (!oversightModel) oversightModel = GetComponent<OversightModel>();
    if (OversightModel* hub = oversightModel.Get())
        levelUps = hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
            [this](XPandLevelBank& bank, const IntIdEventArgs& args) { OnPlayerLevelUp(bank, args); });
    if (!offerController) offerController = GetComponent<OfferController>();
    // On a first start neither key is stored, so both dates become now and the waits count from
    // here.
    startedDate = StoredDateOrNow(STARTED_DATE);
    lastLevelledUpDate = StoredDateOrNow(LAST_LEVELLED_UP_DATE);
    playerShownOffer = runtime().GetProtectedPrefs().GetBool(PLAYER_SHOWN_OFFER);
}

engine::DateTime SegmentationController::StoredDateOrNow(const char* key) {
    auto& prefs = runtime().GetProtectedPrefs();
    if (const auto stored = engine::DateText::FromStorage(prefs.GetString(key))) return *stored;
    const engine::DateTime now = TimeProvider::Now();
    prefs.SetString(key, engine::DateText::ToStorage(now));
    return now;
}

void SegmentationController::SetLastLevelledUpDate() {
    lastLevelledUpDate = TimeProvider::Now();
    runtime().GetProtectedPrefs().SetString(LAST_LEVELLED_UP_DATE, engine::DateText::ToStorage(lastLevelledUpDate));
}

void SegmentationController::OnPlayerLevelUp(XPandLevelBank&, const IntIdEventArgs&) { SetLastLevelledUpDate(); }

void SegmentationController::OnEnable() { StartCoroutine(Check()); }

engine::Routine SegmentationController::Check() {
    // The first check comes a second in, after Start has read the stored dates.
    while (true) {
        co_await engine::WaitForSeconds{CHECK_INTERVAL};
        if (!playerShownOffer && ShouldShowPlayerOffer()) {
            if (OfferController* offers = offerController.Get()) offers->ShowHorseOfferToPlayer();
            playerShownOffer = true;
            // Written to the store as well as the field, because Start reads it back and a later
            // session must not start the chain again.
            runtime().GetProtectedPrefs().SetBool(PLAYER_SHOWN_OFFER, true);
            co_return;
        }
    }
}

bool SegmentationController::ShouldShowPlayerOffer() const {
    const auto& prefs = runtime().GetProtectedPrefs();
    const bool sample1 = prefs.GetInt(OFFER_TEST_KEY) == 1;
    const OversightModel* hub = oversightModel.Get();
    const int level = hub ? hub->XpAndLevelBank().PlayerLevel() : 1;
    if (sample1) {
        if (prefs.GetBool(CONSUMABLE_PURCHASED)) return false;
        // The comparison is strict: with a first start at 10:00 the answer turns true just after
        // 18:00, whatever the level.
        return After(startedDate, timePerLevelToWaitBeforeOffer_offerTest1[0]) < TimeProvider::Now();
    }
    // In this sample a tap on a consumable's buy button is enough to rule the offer out, while
    // sample 1 looks for a purchase.
    if (level > SAMPLE_0_MAX_LEVEL || prefs.GetBool(CLICKED_BUY_CONSUMABLE)) return false;
    // Together with the upper limit above, this keeps the index below within 0 to 5.
    if (level < 1) return false;
    const TimeInterval& wait = timePerLevelToWaitBeforeOffer[static_cast<std::size_t>(level - 1)];
    return After(lastLevelledUpDate, wait) < TimeProvider::Now();
}

}
