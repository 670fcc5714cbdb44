/*
 * Decides which offer groups the main scene has on offer, for how long, and when one pops up by
 * itself. Awake restores the list and the expiry times from the stored preferences, Start takes
 * bought offers out of the table, makes the buttons and asks for a popup, and ExpiryLoop later
 * retires groups whose time is up. groupsToShow, expiryTimers and offerButtons go by the same
 * group ids, and SetOfferGroupAvailable and RemoveOfferGroup change them together. The groups'
 * content lives in the shared OfferTable, while OfferUI shows one group at a time.
 */
#include "shop/offers/OfferController.h"

#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "shop/offers/OfferButton.h"
#include "shop/offers/OfferTable.h"
#include "shop/offers/OfferUI.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// One key per group: group 2 is stored under "OfferExpiryFor2".
std::string ExpiryKey(int groupID) { return OfferController::OFFER_EXPIRY_FOR_KEY + std::to_string(groupID); }

}

OfferTable& OfferController::Table() const { return runtime().Single<OfferTable>(); }

void OfferController::Awake() {
    auto& prefs = runtime().GetProtectedPrefs();
    horseOfferAvailable = prefs.GetBool(OFFER_AVAILABLE_KEY);
    groupsToShow.clear();
    expiryTimers.clear();
    offerButtons.clear();
    const int oldGroup = prefs.GetInt(CURRENT_OFFER_GROUP_KEY, -1);
    if (Table().Group(oldGroup)) {
        // The earlier format kept one group: it becomes the list of one.
        const std::string expiry = prefs.GetString(OFFER_EXPIRY_KEY);
        groupsToShow = {oldGroup};
        runtime().GetArrayPrefs().SetIntArray(OFFER_GROUPS_TO_SHOW_KEY, groupsToShow);
        // Stored under the new key before parsing: if the text does not parse,
        // StartExpiryTimerForGroup writes a fresh expiry to that key, which a later write of the
        // old text would undo.
        prefs.SetString(ExpiryKey(oldGroup), expiry);
        ParseAndAddExpiryTimer(oldGroup, expiry);
        // Without these deletions the next Awake would find the old group again and replace the
        // whole list with it.
        prefs.DeleteKey(CURRENT_OFFER_GROUP_KEY);
        prefs.DeleteKey(OFFER_EXPIRY_KEY);
    } else {
        for (int id : runtime().GetArrayPrefs().GetIntArray(OFFER_GROUPS_TO_SHOW_KEY)) {
            // A stored id that names no group, or one listed twice, is dropped.
            if (!Table().Group(id) || OnOffer(id)) {
                engine::Log::Warning("offers: dropping stored group id " + std::to_string(id));
                continue;
            }
            groupsToShow.push_back(id);
            // A missing expiry reads as absent too: the group gets a fresh one of its length.
            if (prefs.HasKey(ExpiryKey(id)))
                ParseAndAddExpiryTimer(id, prefs.GetString(ExpiryKey(id)));
            else
                StartExpiryTimerForGroup(id);
        }
    }
    if (!mainUI) mainUI = FindObjectOfType<MainViewGUICallerScript>();
    if (!offerUI) offerUI = FindObjectOfType<OfferUI>();
    if (!oversightModel) oversightModel = FindObjectOfType<OversightModel>();
}

// Empty text stands for a group without expiry. Its entry holds no timer, so ExpiryLoop passes
// over it.
void OfferController::ParseAndAddExpiryTimer(int groupID, const std::string& storedExpiryTime) {
    if (storedExpiryTime.empty()) {
        expiryTimers[groupID] = std::nullopt;
        return;
    }
    // Text that does not parse reads as absent: the group gets a fresh expiry of its length.
    if (const auto end = engine::DateText::FromStorage(storedExpiryTime))
        expiryTimers[groupID] = CreateCountdownTimer(*end);
    else
        StartExpiryTimerForGroup(groupID);
}

CountdownTimer OfferController::CreateCountdownTimer(engine::DateTime endTime) { return CountdownTimer(endTime); }

void OfferController::OnEnable() { StartCoroutine(ExpiryLoop()); }

// The order matters: bought offers leave their groups first, so that the intro bundle is judged by
// what is still unsold, and the buttons come before the popup is asked for.
void OfferController::Start() {
    InitialiseOfferDictionary();
    MakeIntroBundleAvailable();
    auto& prefs = runtime().GetProtectedPrefs();
    // With no group on offer, only an active event gives ShowRandomOffer something to open.
    if (groupsToShow.empty() && prefs.GetInt(CURRENT_EVENT_STATE_KEY) != EVENT_STAGE_ACTIVE) return;
    if (!TutorialIsNotRunning()) return;
    if (!groupsToShow.empty()) {
        for (int id : groupsToShow) SpawnShowOfferButton(id);
        ShowGroupInPanel(groupsToShow.front(), false);
    }
    if (MaxOffersShownToday()) return;
    StartCoroutine(ShowAfterDelay());
}

engine::Routine OfferController::ShowAfterDelay() {
    co_await engine::WaitForSeconds{POPUP_DELAY};
    ShowOfferToPlayerWhenPossible();
}

void OfferController::InitialiseOfferDictionary() {
    auto& prefs = runtime().GetProtectedPrefs();
    for (const auto& group : Table().offerGroupList()) {
        // A copy, because RemoveOffer erases from group->Offers while this loop runs.
        const auto offers = group->Offers;
        for (const auto& offer : offers) {
            offerDictionary[offer->OfferID] = offer;
            if (prefs.GetBool(Offer::OFFER_BOUGHT_KEY + std::to_string(offer->OfferID))) group->RemoveOffer(*offer);
        }
    }
}

// Puts the bundle on offer at scene start unless it already is or has been bought. A bundle that
// only expired comes back with a fresh expiry.
void OfferController::MakeIntroBundleAvailable() {
    const auto bundle = Table().Group(OfferTable::INTRO_BUNDLE_GROUP_ID);
    if (bundle && !OnOffer(bundle->GroupID) && !bundle->Offers.empty()) SetOfferGroupAvailable(bundle->GroupID);
}

std::shared_ptr<Offer> OfferController::GetOffer(int id) const { return Table().FindOffer(id); }

bool OfferController::OnOffer(int groupID) const {
    return std::find(groupsToShow.begin(), groupsToShow.end(), groupID) != groupsToShow.end();
}

std::optional<CountdownTimer> OfferController::ExpiryTimer(int groupID) const {
    auto at = expiryTimers.find(groupID);
    return at == expiryTimers.end() ? std::nullopt : at->second;
}

void OfferController::StoreGroups() const { runtime().GetArrayPrefs().SetIntArray(OFFER_GROUPS_TO_SHOW_KEY, groupsToShow); }

void OfferController::SetHorseOfferAvailable(bool available) {
    horseOfferAvailable = available;
    runtime().GetProtectedPrefs().SetBool(OFFER_AVAILABLE_KEY, available);
}

// Records a purchase and moves the offers on. The stored flag is written first, whatever the
// group's state, since InitialiseOfferDictionary relies on it to drop the offer again after a
// restart.
void OfferController::OfferBought(const Offer& offer) {
    runtime().GetProtectedPrefs().SetBool(Offer::OFFER_BOUGHT_KEY + std::to_string(offer.OfferID), true);
    const auto group = Table().Group(offer.GroupID);
    if (!group) return;
    group->RemoveOffer(offer);
    // A group not on offer (an offer restored before its turn) moves nothing on.
    if (!OnOffer(group->GroupID)) return;
    // The group is sold out: a horse group hands over to the next link of its chain, another group
    // just leaves.
    if (group->Offers.empty()) {
        if (group->GroupID == OfferTable::FIRST_HORSE_OFFER_GROUP_ID ||
            group->GroupID == OfferTable::FINAL_HORSE_OFFER_GROUP_ID)
            SetNewHorseOffer();
        else
            RemoveOfferGroup(group->GroupID);
        if (OfferUI* panel = offerUI.Get()) panel->Hide();
        return;
    }
    ShowGroupInPanel(group->GroupID, false);
}

// Moves the horse chain one step, reading where it stands from groupsToShow: neither group gives
// group 0, group 0 gives group 1, and group 1 ends the chain and clears the available flag. The
// final group is tested first, so it ends the chain even with the first one on the list.
void OfferController::SetNewHorseOffer() {
    if (OnOffer(OfferTable::FINAL_HORSE_OFFER_GROUP_ID)) {
        RemoveOfferGroup(OfferTable::FINAL_HORSE_OFFER_GROUP_ID);
        SetHorseOfferAvailable(false);
        return;
    }
    if (OnOffer(OfferTable::FIRST_HORSE_OFFER_GROUP_ID)) {
        RemoveOfferGroup(OfferTable::FIRST_HORSE_OFFER_GROUP_ID);
        SetOfferGroupAvailable(OfferTable::FINAL_HORSE_OFFER_GROUP_ID);
    } else {
        SetOfferGroupAvailable(OfferTable::FIRST_HORSE_OFFER_GROUP_ID);
    }
    SetHorseOfferAvailable(true);
}

// Starts the chain only while no horse offer is available, so repeated calls neither advance it
// nor ask for another popup.
void OfferController::ShowHorseOfferToPlayer() {
    if (horseOfferAvailable) return;
    SetNewHorseOffer();
    if (horseOfferAvailable && TutorialIsNotRunning()) ShowOfferToPlayerWhenPossible();
}

// A group already on offer is left alone, so its running expiry is not started over.
void OfferController::SetOfferGroupAvailable(int groupID) {
    if (OnOffer(groupID) || !Table().Group(groupID)) return;
    groupsToShow.push_back(groupID);
    StoreGroups();
    StartExpiryTimerForGroup(groupID);
    SpawnShowOfferButton(groupID);
}

// Sets the timer and its stored text together, so the expiry outlives a restart. A group of length
// 2 ends two days from now; one with NO_EXPIRY gets an entry without a timer.
void OfferController::StartExpiryTimerForGroup(int groupID) {
    const auto group = Table().Group(groupID);
    if (!group) return;
    auto& prefs = runtime().GetProtectedPrefs();
    if (group->OfferLength == OfferGroup::NO_EXPIRY) {
        expiryTimers[groupID] = std::nullopt;
        prefs.SetString(ExpiryKey(groupID), "");
        return;
    }
    const engine::DateTime end = TimeProvider::Now().AddDays(group->OfferLength);
    expiryTimers[groupID] = CreateCountdownTimer(end);
    prefs.SetString(ExpiryKey(groupID), engine::DateText::ToStorage(end));
}

// Takes the group out of the list, the timers and the buttons. The stored expiry text stays, and
// the next StartExpiryTimerForGroup for the group overwrites it.
void OfferController::RemoveOfferGroup(int groupID) {
    std::erase(groupsToShow, groupID);
    expiryTimers.erase(groupID);
    if (auto at = offerButtons.find(groupID); at != offerButtons.end()) {
        if (OfferButton* button = at->second.Get()) {
            // Detached first, so the button is no longer the grid's child when Reposition lays out
            // the rest.
            button->transform().SetParent(nullptr);
            Destroy(&button->gameObject());
        }
        offerButtons.erase(at);
        Reposition();
    }
    StoreGroups();
}

engine::Routine OfferController::ExpiryLoop() {
    while (true) {
        co_await engine::WaitForSeconds{EXPIRY_POLL};
        // The groups due as the poll begins: what each one does may change the timers. The
        // list keeps its storage, so a poll allocates nothing.
        expiredGroups.clear();
        for (const auto& [groupID, timer] : expiryTimers)
            if (timer && TimeDelay::TimeHasPassed(timer->EndTime)) expiredGroups.push_back(groupID);
        for (const int groupID : expiredGroups) {
            if (groupID == OfferTable::FIRST_HORSE_OFFER_GROUP_ID || groupID == OfferTable::FINAL_HORSE_OFFER_GROUP_ID)
                SetNewHorseOffer();
            else
                RemoveOfferGroup(groupID);
        }
    }
}

// The popup waits its turn with the other windows that open by themselves; at its turn it
// opens over the map at once, and away from the map it waits for the map's return, once
// however many paths asked.
void OfferController::ShowOfferToPlayerWhenPossible() {
    // The turn may come after the controller is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    WindowStack::ShowWhenFree(POPUP_WINDOW, [self = engine::Ref<OfferController>(this)] { return self && self->PopUpOverTheMap(); });
}

// Looks at the map when the turn comes, not when the popup was asked for. False means that nothing
// was opened.
bool OfferController::PopUpOverTheMap() {
    MainViewGUICallerScript* main = mainUI.Get();
    if (main && main->InMainViewNoMenuShowing()) return ShowRandomOffer();
    if (main && !waitingForMainView.Active())
        waitingForMainView = main->ReturnedToMainViewUI().Subscribe([this] {
            // Released before asking again, so that a turn which misses the map once more can
            // subscribe anew.
            waitingForMainView.Reset();
            ShowOfferToPlayerWhenPossible();
        });
    return false;
}

bool OfferController::ShowRandomOffer() {
    const bool eventActive = runtime().GetProtectedPrefs().GetInt(CURRENT_EVENT_STATE_KEY) == EVENT_STAGE_ACTIVE;
    // The upper bound is not drawn, so an active event gives 0 for an offer group or 1 for the
    // events window. A 0 with no group on offer falls through to the events; without an event the
    // draw is fixed at 0.
    const int draw = eventActive ? runtime().GetRandom().Range(0, 2) : 0;
    MainViewGUICallerScript* main = mainUI.Get();
    if (draw == 0 && !groupsToShow.empty()) {
        const int pick = runtime().GetRandom().Range(0, static_cast<int>(groupsToShow.size()));
        if (!ShowGroupInPanel(groupsToShow[static_cast<std::size_t>(pick)], true)) return false;
        CountPopup();
        return true;
    }
    if (eventActive && main) {
        main->ShowEventsUI();
        // ShowEventsUI gives no result here, so an open window is taken as the sign that it
        // worked.
        if (!WindowStack::AnyOpen()) return false;
        CountPopup();
        return true;
    }
    return false;
}

// Counts against maxDailyOffers. A tap on a group's button calls OfferShown alone and so uses up
// none of the day's popups.
void OfferController::CountPopup() {
    OfferShown();
    auto& prefs = runtime().GetProtectedPrefs();
    prefs.SetInt(OFFERS_SHOWN_TODAY_KEY, prefs.GetInt(OFFERS_SHOWN_TODAY_KEY) + 1);
}

bool OfferController::ShowGroupInPanel(int groupID, bool open) {
    OfferUI* panel = offerUI.Get();
    auto group = Table().Group(groupID);
    if (!panel || !group) return false;
    if (open) return panel->Show(group, ExpiryTimer(groupID));
    panel->SetAvailableOffers(group, ExpiryTimer(groupID));
    return true;
}

void OfferController::OfferShown() {
    // An offer just seen cancels the popup still waiting for the map.
    waitingForMainView.Reset();
    runtime().GetProtectedPrefs().SetString(LAST_SHOWN_OFFER_KEY,
                                            engine::DateText::ToStorage(TimeProvider::Now().Date()));
}

// Dates are stored without the time, so the first check on a later day starts the count again:
// three popups yesterday give 0 and false today, while three today give true with the limit at 3.
// A stored date ahead of today keeps the count.
bool OfferController::MaxOffersShownToday() {
    auto& prefs = runtime().GetProtectedPrefs();
    const std::string stored = prefs.GetString(LAST_SHOWN_OFFER_KEY);
    if (stored.empty()) return false;
    // A date that does not parse reads as absent: the day's count starts again.
    const auto last = engine::DateText::FromStorage(stored);
    if (!last || *last < TimeProvider::Now().Date()) {
        prefs.SetInt(OFFERS_SHOWN_TODAY_KEY, 0);
        return false;
    }
    return prefs.GetInt(OFFERS_SHOWN_TODAY_KEY) >= maxDailyOffers;
}

void OfferController::SpawnShowOfferButton(int groupID) {
    // Start and SetOfferGroupAvailable can both come here for the same group; the second call
    // changes nothing.
    if (HasOfferButton(groupID)) return;
    engine::ui::UIGrid* grid = offerButtonsGrid.Get();
    engine::GameObject* made = Instantiate(offerButtonPrefab, grid ? &grid->transform() : nullptr);
    auto* button = made ? made->GetComponent<OfferButton>() : nullptr;
    if (!button) return;
    made->transform().SetAsFirstSibling();
    if (auto* tap = made->GetComponent<engine::ui::UIButton>())
        tap->onClick.Add([this, groupID] {
            if (ShowGroupInPanel(groupID, true)) OfferShown();
        });
    // Entered before the display update, which finds the button through this map.
    offerButtons[groupID] = button;
    UpdateOfferButtonDisplay(groupID);
}

void OfferController::UpdateOfferButtonDisplay(int groupID) {
    auto at = offerButtons.find(groupID);
    const auto group = Table().Group(groupID);
    OfferButton* button = at == offerButtons.end() ? nullptr : at->second.Get();
    if (!button || !group) return;
    if (auto* image = button->image.Get()) image->spriteName = group->SpriteName;
    if (auto* label = button->descLabel.Get()) label->SetTextFromTerm(group->Desc);
    Reposition();
}

void OfferController::Reposition() const {
    if (auto* grid = offerButtonsGrid.Get()) grid->Reposition();
}

bool OfferController::TutorialIsNotRunning() const {
    return runtime().GetProtectedPrefs().GetBool(TUTORIAL_COMPLETE_KEY);
}

void OfferController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("offerButtonPrefab", offerButtonPrefab).Need("offerButtonsGrid", offerButtonsGrid);
}

}
