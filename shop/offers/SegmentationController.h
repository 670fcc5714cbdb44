#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/time/TimeInterval.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

#include <array>

namespace QuillmoorGames::Stallwend {
class OversightModel;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class OfferController;

// Decides once per player when the horse offer chain starts: by the offer-test sample, after
// a wait that depends on the player level (sample 0, from the last level-up) or on the first
// start (sample 1), unless the player has shown interest in a consumable package.
class SegmentationController : public engine::Behaviour {
public:
    static constexpr const char* LAST_LEVELLED_UP_DATE = "LastLevelledUp";
    static constexpr const char* PLAYER_SHOWN_OFFER = "PlayerShownOffer";
    static constexpr const char* STARTED_DATE = "StartedDate";
    static constexpr const char* OFFER_TEST_KEY = "OfferTest";
    static constexpr const char* CLICKED_BUY_CONSUMABLE = "ClickedBuyConsumable";
    static constexpr const char* CONSUMABLE_PURCHASED = "ConsumablePurchased";
    static constexpr int SAMPLE_0_MAX_LEVEL = 6;
    static constexpr double CHECK_INTERVAL = 1.0;

    static const std::array<TimeInterval, 6> timePerLevelToWaitBeforeOffer;
    static const std::array<TimeInterval, 1> timePerLevelToWaitBeforeOffer_offerTest1;

    bool playerShownOffer = false;
    engine::DateTime lastLevelledUpDate;
    engine::DateTime startedDate;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<OfferController> offerController;

    bool ShouldShowPlayerOffer() const;
    void SetLastLevelledUpDate();
    void OnPlayerLevelUp(XPandLevelBank& sender, const IntIdEventArgs& args);

    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Check();
    // The stored date, or now stored in its place when it is absent or does not parse.
    engine::DateTime StoredDateOrNow(const char* key);

    engine::Subscription levelUps;
};

}
