#pragma once

#include "core/time/CountdownTimer.h"
#include "shop/offers/OfferGroup.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class UIGrid;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewGUICallerScript;
class OfferButton;
class OfferTable;
class OfferUI;

// The offer groups on offer in the main scene: their list, expiry timers and buttons, the
// horse offer chain (group 0, then group 1, then none) and the popups, at most three a day
// at scene start and once when the segmentation first finds the player ready.
class OfferController : public engine::Behaviour {
public:
    static constexpr const char* OFFER_AVAILABLE_KEY = "OfferAvailable";
    static constexpr const char* OFFER_GROUPS_TO_SHOW_KEY = "OfferGroupsToShow";
    static constexpr const char* OFFER_EXPIRY_FOR_KEY = "OfferExpiryFor";
    static constexpr const char* LAST_SHOWN_OFFER_KEY = "LastShownOffer";
    static constexpr const char* OFFERS_SHOWN_TODAY_KEY = "OffersShownToday";
    static constexpr const char* CURRENT_OFFER_GROUP_KEY = "CurrentOfferGroup";
    static constexpr const char* OFFER_EXPIRY_KEY = "OfferExpiryKey";
    static constexpr const char* CURRENT_EVENT_STATE_KEY = "CurrentEventState";
    static constexpr const char* TUTORIAL_COMPLETE_KEY = "TutorialIsComplete";
    static constexpr int EVENT_STAGE_ACTIVE = 2;
    static constexpr double EXPIRY_POLL = 0.5;
    static constexpr double POPUP_DELAY = 1.0;
    // The popup's name in the line of windows that open by themselves.
    static constexpr const char* POPUP_WINDOW = "offer popup";

    std::string offerButtonPrefab;
    engine::Ref<engine::ui::UIGrid> offerButtonsGrid;
    engine::Ref<MainViewGUICallerScript> mainUI;
    engine::Ref<OfferUI> offerUI;
    engine::Ref<OversightModel> oversightModel;
    int maxDailyOffers = 3;

    // The offer of that id in the table, bought or not; nullptr for an unknown id.
    std::shared_ptr<Offer> GetOffer(int id) const;
    void OfferBought(const Offer& offer);
    void ShowHorseOfferToPlayer();
    void SetNewHorseOffer();
    void SetOfferGroupAvailable(int groupID);
    void RemoveOfferGroup(int groupID);
    void StartExpiryTimerForGroup(int groupID);
    void ShowOfferToPlayerWhenPossible();
    // Opens an offer group's panel, or the events window while a stage is active (sharing the
    // chance with the offers); false when there is neither.
    bool ShowRandomOffer();
    void OfferShown();
    bool MaxOffersShownToday();
    void SpawnShowOfferButton(int groupID);
    void UpdateOfferButtonDisplay(int groupID);
    void MakeIntroBundleAvailable();
    void InitialiseOfferDictionary();
    void ParseAndAddExpiryTimer(int groupID, const std::string& storedExpiryTime);
    static CountdownTimer CreateCountdownTimer(engine::DateTime endTime);
    bool TutorialIsNotRunning() const;

    bool HorseOfferAvailable() const { return horseOfferAvailable; }
    const std::vector<int>& offerGroupsToShow() const { return groupsToShow; }
    // The group's expiry timer: none for a group without expiry or not on offer.
    std::optional<CountdownTimer> ExpiryTimer(int groupID) const;
    bool HasOfferButton(int groupID) const { return offerButtons.count(groupID) > 0; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine ExpiryLoop();
    engine::Routine ShowAfterDelay();
    bool PopUpOverTheMap();
    void CountPopup();
    OfferTable& Table() const;
    bool OnOffer(int groupID) const;
    void StoreGroups() const;
    void SetHorseOfferAvailable(bool available);
    // False when the panel was to open and did not (another window is open).
    bool ShowGroupInPanel(int groupID, bool open);
    void Reposition() const;

    std::map<int, std::shared_ptr<Offer>> offerDictionary;
    bool horseOfferAvailable = false;
    std::vector<int> groupsToShow;
    std::map<int, std::optional<CountdownTimer>> expiryTimers;
    std::vector<int> expiredGroups;  // the expiry poll's due groups
    std::map<int, engine::Ref<OfferButton>> offerButtons;
    // At most one wait on the main view's return: one return queues one popup.
    engine::Subscription waitingForMainView;
};

}
