/*
 * Turns game events into app events for the social network, sent through SocialSession. Start
 * subscribes Log methods to the sources it finds in the scene, and a source that is absent is
 * skipped. The offer test, the new player's age and the start of the storyboard are handled
 * without regard to canLogEvents; tutorial, login, horse and level events are subscribed only when
 * it is true. The handlers capture this, so they must not run after the object is gone.
 */
#include "online/social/FacebookAppEventLogger.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/flow/StartGUICallerScript.h"
#include "core/hub/OversightModel.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "horses/records/HorseData.h"
#include "mainscene/stables/StableController.h"
#include "online/social/FacebookController.h"
#include "online/social/SocialSession.h"
#include "online/social/StoryboardSource.h"
#include "online/social/TutorialReports.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/social/SocialClient.h"

namespace QuillmoorGames::Stallwend {

void FacebookAppEventLogger::Start() {
    // A missing entry reads as false. The subscriptions are chosen from this one reading, so a
    // value stored later does not add them until Start runs again.
    canLogEvents = runtime().GetArrayPrefs().GetBool("PlayerOver13", false);
    auto* hub = FindObjectOfType<OversightModel>();
    auto& store = runtime().GetProtectedPrefs();
    // The test group is drawn once: the stored key keeps later starts from drawing again, and a
    // player above OFFER_TEST_MAX_LEVEL without a key gets none. A missing hub leaves the draw to
    // a later start.
    if (hub && !store.HasKey(OFFER_TEST_KEY) && hub->XpAndLevelBank().PlayerLevel() <= OFFER_TEST_MAX_LEVEL) {
        const int sample = runtime().GetRandom().Range(0, 2);
        store.SetInt(OFFER_TEST_KEY, sample);
        LogOfferTest(sample);
        engine::Log::Info("OfferTest set to: " + std::to_string(sample));
    }
    if (auto* profile = FindObjectOfType<StartGUICallerScript>())
        subscriptions.push_back(profile->PlayerPropertiesSet.Subscribe([this](bool over13) { LogNewUserAge(over13); }));
    if (auto* story = FindObjectOfType<StoryboardSource>())
        subscriptions.push_back(story->StoryStarted().Subscribe([this] { LogStoryboardStarted(); }));
    if (!canLogEvents) return;
    if (auto* tutorial = FindObjectOfType<TutorialReports>()) {
        subscriptions.push_back(tutorial->TutorialCompleted().Subscribe(
            [this](bool skipped, const std::string& last) { LogTutorialCompletion(skipped, last); }));
        subscriptions.push_back(tutorial->TutorialFrameStarted().Subscribe(
            [this](const std::string& name, int index) { LogTutorialFrameStart(name, index); }));
    }
    InitializeCallbacks();
}

void FacebookAppEventLogger::InitializeCallbacks() {
    if (auto* fb = FindObjectOfType<FacebookController>())
        subscriptions.push_back(fb->LoginSuccessfulEvent.Subscribe([this] { LogSuccessfulLoginEvent(); }));
    if (auto* stables = FindObjectOfType<MainScene::StableController>()) {
        subscriptions.push_back(stables->OnHorseAdded.Subscribe(
            [this](MainScene::StableController&, const IntIdEventArgs& e) { LogHorsePurchase(e.ID); }));
        subscriptions.push_back(stables->OnAddHorseTimerFinished.Subscribe(
            [this](MainScene::StableController&, const EventArgs&) { LogNumberOfHorsesOwned(); }));
    }
    // The ID of this event is passed on as the player's new level, not as a horse or slot number.
    if (auto* hub = FindObjectOfType<OversightModel>())
        subscriptions.push_back(hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
            [this](XPandLevelBank&, const IntIdEventArgs& e) { LogPlayerLevelUp(e.ID); }));
}

// The group is part of the event name: type 1 logs "OfferTest1".
void FacebookAppEventLogger::LogOfferTest(int type) {
    runtime().Single<SocialSession>().LogAppEvent("OfferTest" + std::to_string(type), 1.0);
}

// A player who is not over 13 leaves no event here.
void FacebookAppEventLogger::LogNewUserAge(bool over13) {
    if (over13) runtime().Single<SocialSession>().LogAppEvent("PlayerOver13Created", 1.0);
}

void FacebookAppEventLogger::LogStoryboardStarted() {
    runtime().Single<SocialSession>().LogAppEvent("StoryBoardStartedAllAges", 1.0);
}

void FacebookAppEventLogger::LogTutorialCompletion(bool skipped, const std::string& lastActiveFrame) {
    runtime().Single<SocialSession>().LogAppEvent("TutorialCompleted", 1.0,
                                                  {{"Tutorial Skipped", skipped}, {"Last active frame", lastActiveFrame}});
}

void FacebookAppEventLogger::LogTutorialFrameStart(const std::string& eventName, int frameIndex) {
    runtime().Single<SocialSession>().LogAppEvent(
        "TutorialFrameCompleted", 1.0, {{"Tutorial Event Name", eventName}, {"Tutorial Frame Index", frameIndex}});
}

// No subscription above leads here, so the flag that Start applies to the others is checked in
// place. The purchase goes to the client's LogPurchase, which takes the price and currency,
// instead of through LogAppEvent.
void FacebookAppEventLogger::LogProductPurchase(const std::string& productId, double price,
                                                const std::string& currencyCode) {
    if (!canLogEvents) return;
    runtime().Single<SocialSession>().Client().LogPurchase(price, currencyCode, {{"Product ID", productId}});
}

void FacebookAppEventLogger::LogSuccessfulLoginEvent() {
    // Without the controller a first login cannot be told from a later one, so nothing is logged.
    auto* fb = FindObjectOfType<FacebookController>();
    // The first successful login on this device: the controller records it after telling us.
    if (fb && !fb->HasLoggedInBefore()) runtime().Single<SocialSession>().LogAppEvent("FBLogins", 1.0);
}

void FacebookAppEventLogger::LogHorsePurchase(int horseID) {
    const HorseData looks = BaseHorseDataContainer::Instance().GetBaseHorseData(horseID);
    // Joins the three names in the order body, breed, tail and mane, with single spaces; the same
    // values also go out as numbers.
    const std::string baseHorse = std::string(MemberName(looks.bodyMaterial)) + " " +
                                  std::string(MemberName(looks.horseBreed)) + " " +
                                  std::string(MemberName(looks.tailAndManeMaterial));
    // The casts send the enumerators' numeric values, so renumbering those enums would change what
    // the logged figures mean.
    runtime().Single<SocialSession>().LogAppEvent(
        "Horse Purchase", 1.0,
        {{"BaseHorse", baseHorse},
         {"Breed", static_cast<int>(looks.horseBreed)},
         {"Body Material", static_cast<int>(looks.bodyMaterial)},
         {"Tail and Mane material", static_cast<int>(looks.tailAndManeMaterial)}});
}

void FacebookAppEventLogger::LogNumberOfHorsesOwned() {
    auto* stables = FindObjectOfType<MainScene::StableController>();
    // std::nullopt leaves the event without a value of its own; the count travels as a parameter,
    // 0 when no stable controller is found.
    runtime().Single<SocialSession>().LogAppEvent("HorsesOwned", std::nullopt,
                                                  {{"numOfHorsesOwned", stables ? stables->GetNumOwnedHorses() : 0}});
}

// Reads the balances and counts at the moment the level change is handled; a missing hub or stable
// controller is logged as 0, the same as owning none.
void FacebookAppEventLogger::LogPlayerLevelUp(int newPlayerLevel) {
    auto* hub = FindObjectOfType<OversightModel>();
    auto* stables = FindObjectOfType<MainScene::StableController>();
    runtime().Single<SocialSession>().LogAppEvent(
        "PlayerLevelUp", std::nullopt,
        {{"NewPlayerLevel", newPlayerLevel},
         {"Horseshoes", hub ? hub->CurrencyBank().HorseshoesTotal() : 0},
         {"Gems", hub ? hub->CurrencyBank().GemsTotal() : 0},
         {"Horses", stables ? stables->GetNumOwnedHorses() : 0},
         {"Stables", stables ? stables->GetNumOwnedStables() : 0}});
}

}
