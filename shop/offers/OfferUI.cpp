/*
 * Shows one offer group in a panel, one offer at a time, with its horse, price, discount and time
 * left. A group comes in through SetAvailableOffers or Show, which set the index back to the first
 * offer, and the arrows then move that index. After such a change SetCurrentOffer turns the index
 * into currentOffer_ and RefreshOfferUI redraws from it, so the two must run in this order.
 * showing_ pairs each offerShown event with one offerHidden.
 */
#include "shop/offers/OfferUI.h"

#include "ui/Window.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/time/CountdownTimerUI.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "shop/offers/FormerPrice.h"
#include "shop/offers/OfferGroup.h"
#include "shop/packages/IAPProduct.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/AppStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/WebLinks.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

void ShowButton(const engine::Ref<engine::ui::UIButton>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject().SetActive(shown);
}

}

void OfferUI::Start() {
    if (!horseSpawner) horseSpawner = FindObjectOfType<HorseSpawner>();
}

// Takes over a group without opening the panel; a panel already showing is redrawn at once.
void OfferUI::SetAvailableOffers(std::shared_ptr<OfferGroup> offerGroup, std::optional<CountdownTimer> ct) {
    availableOffers = std::move(offerGroup);
    currentTimer = std::move(ct);
    currentOfferIndex_ = 0;
    SetCurrentOffer();
    if (showing_) RefreshOfferUI();
}

bool OfferUI::Show(std::shared_ptr<OfferGroup> offerGroup, std::optional<CountdownTimer> ct) {
    Window* window = Window::On(gameObject());
    // Opening comes first: if the window refuses, the panel keeps its former group and the caller
    // gets false.
    if (!window || !window->Open()) return false;
    SetAvailableOffers(std::move(offerGroup), std::move(ct));
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    RefreshOfferUI();
    // Shown again while open, it stays one showing.
    if (showing_) return true;
    showing_ = true;
    offerShown.Raise();
    return true;
}

// Does nothing while hidden, so a caller need not know whether the panel is open.
void OfferUI::Hide() {
    if (!showing_) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
    if (Window* window = Window::On(gameObject())) window->Close();
    showing_ = false;
    offerHidden.Raise();
}

int OfferUI::OfferCount() const { return availableOffers ? static_cast<int>(availableOffers->Offers.size()) : 0; }

// An index outside the list, as with an empty group, leaves no current offer. The shared pointer
// keeps a shown offer alive after its group has dropped it.
void OfferUI::SetCurrentOffer() {
    if (currentOfferIndex_ < 0 || currentOfferIndex_ >= OfferCount()) {
        currentOffer_.reset();
        return;
    }
    currentOffer_ = availableOffers->Offers[static_cast<std::size_t>(currentOfferIndex_)];
}

void OfferUI::RefreshOfferUI() {
    const Offer* offer = currentOffer_.get();
    // Without a current offer the panel keeps what it last showed.
    if (!offer || !availableOffers) return;
    if (auto* label = horseNameLabel.Get()) {
        const auto row = DifficultyCurves::FindHorseCurveData(offer->HorseID);
        if (row)
            label->SetTextFromTerm(row->Name);
        else
            label->SetText("");
    }
    if (auto* label = offerDesc.Get()) label->SetTextFromTerm(offer->Desc);
    if (auto* label = vipPoints.Get()) {
        label->gameObject().SetActive(offer->VipPoints > 0);
        if (offer->VipPoints > 0) label->SetTextFromTerm("POINTS", std::to_string(offer->VipPoints), SET_VIP_POINTS_TERM);
    }
    if (auto* label = percentOff.Get())
        label->SetTextFromTerm("PERCENT", std::to_string(availableOffers->PercentOff) + "%", PERCENT_OFF_TERM);
    if (auto* timer = expiryTimer.Get()) {
        auto* line = timer->timerDisplay.Get();
        auto* text = line ? line->GetComponent<engine::ui::UILabel>() : nullptr;
        // The same timer line serves group after group, so both branches set its text and font
        // size afresh.
        if (currentTimer) {
            timer->preTextTerm = EXPIRES_IN_TERM;
            timer->lastMinuteTerm = EXPIRES_IN_LAST_MINUTE_TERM;
            timer->SetCountdownTimer(currentTimer);
            if (text) text->SetFontSize(TIMER_FONT_SIZE);
        } else {
            timer->SetCountdownTimer(std::nullopt);
            if (line) line->SetTextFromTerm(LIMITED_OFFER_TERM);
            if (text) text->SetFontSize(LIMITED_FONT_SIZE);
        }
    }
    if (auto* group = accessoriesParent.Get()) group->SetActive(!offer->Accessories.empty());
    SpawnHorse(offer->HorseID);
    if (auto* label = formerPrice.Get()) label->SetText(FormerPriceText());
    if (auto* label = buyLabel.Get()) {
        if (const IAPProduct* entry = CurrentPackage())
            entry->ShowBuyText(*label);
        else
            label->SetTextFromTerm(IAPProduct::BUY_TERM);
    }
    // The arrows need a second offer to go to.
    ShowButton(previousButton, OfferCount() >= 2);
    ShowButton(nextButton, OfferCount() >= 2);
    ShowButton(videoButton, !offer->VideoLink.empty());
}

// offerProducts is ordered by offer id, not by place in the group: offer 11 takes entry 10
// whatever has been sold. An id below 1 would wrap to a huge index and is refused, as is one past
// the list.
IAPProduct* OfferUI::CurrentPackage() const {
    if (!currentOffer_) return nullptr;
    const auto index = static_cast<std::size_t>(currentOffer_->OfferID - 1);
    if (currentOffer_->OfferID < 1 || index >= offerProducts.size()) return nullptr;
    return offerProducts[index].Get();
}

// Empty for one installer, and when there is no product or no price text to copy the style from.
// availableOffers must be set; RefreshOfferUI has checked it before calling.
std::string OfferUI::FormerPriceText() const {
    if (engine::device::DeviceInfo::Current().installerName == AMAZON_INSTALLER) return "";
    const IAPProduct* entry = CurrentPackage();
    const auto* product = entry ? entry->Product() : nullptr;
    if (!product || product->localPrice.empty()) return "";
    return FormerPrice::FromLocalPrice(product->localPrice, product->price, availableOffers->PercentOff);
}

// Wraps round: from the first of nine offers, index 0 becomes -1 and then 8.
void OfferUI::PreviousOffer() {
    if (OfferCount() == 0) return;
    if (--currentOfferIndex_ < 0) currentOfferIndex_ = OfferCount() - 1;
    SetCurrentOffer();
    RefreshOfferUI();
}

void OfferUI::NextOffer() {
    if (OfferCount() == 0) return;
    if (++currentOfferIndex_ >= OfferCount()) currentOfferIndex_ = 0;
    SetCurrentOffer();
    RefreshOfferUI();
}

// Starts the purchase only; the offer leaves its group in OfferController::OfferBought.
void OfferUI::PurchaseOffer() {
    if (IAPProduct* entry = CurrentPackage()) entry->Buy();
}

void OfferUI::WatchVideo() {
    if (currentOffer_ && !currentOffer_->VideoLink.empty())
        runtime().Single<engine::device::WebLinks>().Open(currentOffer_->VideoLink);
}

// Replaces the horse on the stand. The old one goes before the new id is looked up, so an id
// without curve data leaves the stand empty.
void OfferUI::SpawnHorse(int horseID) {
    engine::Transform* stand = horseSpawnPos.Get();
    if (!stand) return;
    // Collected first, because detaching a child changes childCount and the places of the rest.
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < stand->childCount(); ++i) old.push_back(&stand->GetChild(i)->gameObject());
    for (auto* child : old) {
        child->transform().SetParent(nullptr);
        Destroy(child);
    }
    HorseSpawner* spawner = horseSpawner.Get();
    if (!spawner || !DifficultyCurves::FindHorseCurveData(horseID)) return;
    // A HorseData object made for this display horse alone; its emission and wings are read again
    // below.
    auto look = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(horseID));
    HorseBody* horse = spawner->SpawnDisplayHorse(look, *stand, engine::Vector3::zero, engine::Quaternion::Euler(0, 0, 0));
    if (!horse) return;
    if (look->Emissive()) horse->LowerEmission(HORSE_EMISSION);
    if (auto* animator = horseAnimator.Get())
        animator->SetHorseToAnimate(horse->GetComponent<engine::anim::Animator>(), TRICK_MIN_WAIT, TRICK_MAX_WAIT,
                                    look->HasWings());
}

void OfferUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("horseNameLabel", horseNameLabel).Need("offerDesc", offerDesc).Need("vipPoints", vipPoints)
        .Need("percentOff", percentOff).Need("formerPrice", formerPrice).Need("videoButton", videoButton)
        .Need("previousButton", previousButton).Need("nextButton", nextButton).Need("buyLabel", buyLabel)
        .Need("horseSpawnPos", horseSpawnPos).Need("accessoriesParent", accessoriesParent)
        .Need("horseAnimator", horseAnimator).Need("expiryTimer", expiryTimer).Need("offerProducts", offerProducts);
}

}
