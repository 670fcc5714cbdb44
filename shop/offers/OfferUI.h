#pragma once

#include "core/flow/KeepOpenSource.h"
#include "core/time/CountdownTimer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;

namespace engine {
class GameObject;
class Transform;
namespace ui {
class UIButton;
class UILabel;
}
}

namespace QuillmoorGames {
class CountdownTimerUI;
}

namespace QuillmoorGames::Stallwend {
class IAPProduct;
class HorseSpawner;
}

namespace QuillmoorGames::Stallwend::MainScene {

class DisplayHorseAnimator;
class OfferGroup;
struct Offer;

// The full-screen view of one offer group: one offer at a time with its horse on a stand,
// its texts, VIP points, discount, former price and the group's time left; the player steps
// through the group, watches a video of a flying horse, or takes the offer. It holds the
// game open while it is shown.
class OfferUI : public engine::Behaviour, public KeepOpenSource {
public:
    static constexpr const char* SET_VIP_POINTS_TERM = "SetVIPPoints";
    static constexpr const char* PERCENT_OFF_TERM = "50% off";
    static constexpr const char* EXPIRES_IN_TERM = "Offer_ExpiresIn";
    static constexpr const char* EXPIRES_IN_LAST_MINUTE_TERM = "Offer_ExpiresIn_LastMinute";
    static constexpr const char* LIMITED_OFFER_TERM = "Limited Offer!";
    static constexpr const char* AMAZON_INSTALLER = "com.amazon.venezia";
    static constexpr int TIMER_FONT_SIZE = 17;
    static constexpr int LIMITED_FONT_SIZE = 26;
    static constexpr float HORSE_EMISSION = 0.1f;
    static constexpr float TRICK_MIN_WAIT = 5.0f;
    static constexpr float TRICK_MAX_WAIT = 12.0f;

    engine::Ref<DynamicLocalizedUILabel> horseNameLabel;
    engine::Ref<DynamicLocalizedUILabel> offerDesc;
    engine::Ref<engine::ui::UILabel> offerExpiration;
    engine::Ref<DynamicLocalizedUILabel> vipPoints;
    engine::Ref<DynamicLocalizedUILabel> percentOff;
    engine::Ref<engine::ui::UILabel> formerPrice;
    engine::Ref<engine::ui::UIButton> videoButton, previousButton, nextButton;
    // The buy button's label: what the player pays for the offer shown.
    engine::Ref<DynamicLocalizedUILabel> buyLabel;
    engine::Ref<engine::Transform> horseSpawnPos;
    engine::Ref<engine::GameObject> accessoriesParent;
    engine::Ref<DisplayHorseAnimator> horseAnimator;
    engine::Ref<CountdownTimerUI> expiryTimer;
    // Entry OfferID - 1 is the package of that offer.
    std::vector<engine::Ref<IAPProduct>> offerProducts;

    engine::Ref<HorseSpawner> horseSpawner;

    engine::Event<>& OfferShown() { return offerShown; }
    engine::Event<>& OfferHidden() { return offerHidden; }
    engine::Event<>& KeepOpenStarted() override { return offerShown; }
    engine::Event<>& KeepOpenEnded() override { return offerHidden; }

    void SetAvailableOffers(std::shared_ptr<OfferGroup> offerGroup, std::optional<CountdownTimer> ct);
    // False, and nothing shown, when another window is open.
    bool Show(std::shared_ptr<OfferGroup> offerGroup, std::optional<CountdownTimer> ct);
    void Hide();
    void SetCurrentOffer();
    void RefreshOfferUI();
    void PreviousOffer();
    void NextOffer();
    void PurchaseOffer();
    void WatchVideo();
    void SpawnHorse(int horseID);

    bool showing() const { return showing_; }
    const Offer* currentOffer() const { return currentOffer_.get(); }
    int currentOfferIndex() const { return currentOfferIndex_; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;

private:
    std::string FormerPriceText() const;
    // The package entry of the offer shown, or nullptr.
    IAPProduct* CurrentPackage() const;
    int OfferCount() const;

    std::shared_ptr<OfferGroup> availableOffers;
    std::shared_ptr<Offer> currentOffer_;
    int currentOfferIndex_ = 0;
    std::optional<CountdownTimer> currentTimer;
    bool showing_ = false;
    engine::Event<> offerShown, offerHidden;
};

}
