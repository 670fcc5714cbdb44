#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {

// Reports the game's app events to the social network and draws the offer-test sample
// "OfferTest" once per device. Players under 13 report only the all-ages events.
class FacebookAppEventLogger : public engine::Behaviour {
public:
    static constexpr const char* OFFER_TEST_KEY = "OfferTest";
    static constexpr int OFFER_TEST_MAX_LEVEL = 14;

    bool canLogEvents = true;

    void LogOfferTest(int type);
    void LogNewUserAge(bool over13);
    void LogStoryboardStarted();
    void LogTutorialCompletion(bool skipped, const std::string& lastActiveFrame);
    void LogTutorialFrameStart(const std::string& eventName, int frameIndex);
    // The store's confirmation of a granted purchase: the package's localised price.
    void LogProductPurchase(const std::string& productId, double price, const std::string& currencyCode);
    void LogSuccessfulLoginEvent();
    void LogHorsePurchase(int horseID);
    void LogNumberOfHorsesOwned();
    void LogPlayerLevelUp(int newPlayerLevel);

    void Start() override;

private:
    void InitializeCallbacks();
    std::vector<engine::Subscription> subscriptions;
};

}
