/*
 * Runs a horse's meal from the first food to the payment of its energy. EatFood either sends the
 * food to the owner's copy by remote call, or starts a meal if none is running, restarts its timer
 * and adds to its sum. Update ends the meal once the timer is due, and StopEating hands the sum to
 * the panel or the bank. A received gift passes AcceptsGift and then follows the same path without
 * a panel. Energy for a stable slot is also noted in OwedCredits as it is eaten, and the bank
 * payments here go through that record.
 */
#include "mainscene/feeding/HorseFeedController.h"

#include "core/banks/EnergyBank.h"
#include "core/banks/OwedCredits.h"
#include "core/hub/StableSlots.h"
#include "core/hub/OversightModel.h"
#include "core/tables/FoodType.h"
#include "horses/feeding/FoodPropertyHolder.h"
#include "mainscene/feeding/FeedUI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Room.h"

namespace QuillmoorGames::Stallwend::MainScene {

HorseFeedController::HorseFeedController() {
    // Registered under the same name that GiveFoodToRemoteHorse sends, which is how the call
    // reaches this handler on the owner's copy.
    RegisterMethod(GIFT_RPC, &HorseFeedController::GiveFoodToCurrentHorse);
}

void HorseFeedController::Awake() {
    anim = GetComponent<engine::anim::Animator>();
    audioSource = GetComponent<engine::audio::AudioSource>();
}

engine::net::NetworkView* HorseFeedController::View() const { return GetComponent<engine::net::NetworkView>(); }

bool HorseFeedController::IsOwnHorse() const {
    // Without a network view there is no other owner to send food to, so the horse eats here.
    const engine::net::NetworkView* view = View();
    return !view || view->isMine();
}

void HorseFeedController::Eat(FeedUI& ui, int foodType) { EatFood(&ui, foodType); }

void HorseFeedController::EatFood(FeedUI* ui, int foodType) {
    if (!IsFoodType(foodType)) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayOnce(eatingSound, audioSource.Get());
    if (!IsOwnHorse()) {
        GiveFoodToRemoteHorse(foodType);
        return;
    }
    // Panel and bank are chosen by the first food of a meal. A gift that joins a running meal
    // leaves feedUI as it was, while a gift that opens one sets it to none.
    if (!eating_) {
        feedUI = ui;
        OversightModel* hub = ui ? ui->oversightModel() : FindObjectOfType<OversightModel>();
        if (hub) energyBank = hub->SharedEnergyBank();
        StartEating();
    }
    // Each food restarts the wait: foods at 0 s and 0.8 s make one meal that ends at about 1.8 s.
    timeSinceLastFeed = 0;
    const int energy = FoodPropertyHolder::GetFoodEnergyValue(static_cast<FoodType>(foodType));
    energyToAdd_ += energy;
    // Owed in the step that used the food, so that a kill before the meal is paid loses none of it.
    if (IsStableSlot(ID)) OwedCredits(runtime().GetProtectedPrefs()).Owe(OwedCredits::EnergyOf(ID), energy);
}

void HorseFeedController::StartEating() {
    timeSinceLastFeed = 0;
    if (auto* animator = anim.Get()) animator->SetBool(EATING_PARAM, true);
    eating_ = true;
}

void HorseFeedController::StopEating() {
    // The sum and the gift flag are copied and the state is reset before anything is paid, so code
    // reached through the payment finds the meal already over.
    const int energy = energyToAdd_;
    const bool gift = fedByRemotePlayer_;
    timeSinceLastFeed = 0;
    energyToAdd_ = 0;
    if (auto* animator = anim.Get()) animator->SetBool(EATING_PARAM, false);
    fedByRemotePlayer_ = false;
    eating_ = false;
    // A gift in the meal is paid at once, without a reward row: it needs no panel.
    if (FeedUI* ui = feedUI.Get(); ui && !gift)
        ui->FeedHorse(ID, energy);
    else if (energyBank)
        energyBank->AddEnergy(ID, OwedCredits(runtime().GetProtectedPrefs()).Take(OwedCredits::EnergyOf(ID), energy));
}

void HorseFeedController::Update() {
    if (!eating_) return;
    timeSinceLastFeed += engine::Time::Current().deltaTime();
    // Subtracting the tolerance lets a frame that lands just short of the full wait end the meal,
    // instead of the one after it.
    if (timeSinceLastFeed >= timeToWaitBeforeReward - engine::Time::DueTolerance(timeToWaitBeforeReward)) StopEating();
}

void HorseFeedController::OnDestroy() {
    // Earned energy is never lost: a meal still summing when the horse goes (a rebuilt
    // stable, a replaced horse, the scene's end) is paid to its slot now.
    if (eating_ && energyToAdd_ > 0 && energyBank)
        energyBank->AddEnergy(ID, OwedCredits(runtime().GetProtectedPrefs()).Take(OwedCredits::EnergyOf(ID), energyToAdd_));
    // With the state cleared, Update returns at once and the sum just handled cannot be paid
    // again.
    eating_ = false;
    energyToAdd_ = 0;
}

void HorseFeedController::GiveFoodToRemoteHorse(int foodType) {
    engine::net::NetworkView* view = View();
    // A horse with no view is treated like one whose owner has left: a warning and no call.
    const engine::net::PlayerPtr owner = view ? view->owner() : nullptr;
    if (!owner) {
        engine::Log::Warning(gameObject().name + ": the horse's owner is gone; the gift is not sent");
        return;
    }
    view->RPC(GIFT_RPC, owner, foodType);
}

// Entered by remote call, so the food kind and the sender are checked before any meal state
// changes.
void HorseFeedController::GiveFoodToCurrentHorse(int foodType) {
    if (AcceptsGift(foodType)) EatFromFoodGift(foodType);
}

void HorseFeedController::EatFromFoodGift(int foodType) {
    // Stays set until StopEating, so one gift decides the route of the whole meal: own food worth
    // 10 and a gift worth 5 make a single sum of 15 that bypasses the panel.
    fedByRemotePlayer_ = true;
    EatFood(nullptr, foodType);
}

bool HorseFeedController::AcceptsGift(int foodType) const {
    const std::string& name = gameObject().name;
    if (!IsFoodType(foodType)) {
        engine::Log::Warning(name + ": a gift of food " + std::to_string(foodType) + ", which is no food, ignored");
        return false;
    }
    const auto* client = runtime().FindSingle<engine::net::Client>();
    const engine::net::RpcInfo* call = client ? client->CurrentCall() : nullptr;
    const engine::net::NetworkView* view = View();
    const engine::net::RoomPtr room = client ? client->CurrentRoom() : nullptr;
    // Only another player of the room gives food, and only to a horse of the local player.
    const bool fromPeer = call && view && call->viewID == view->viewID() && call->sender && !call->sender->IsLocal() &&
                          room && room->GetPlayer(call->sender->ActorNumber());
    // The short circuit matters: fromPeer already requires a view, so isMine is never called on
    // null.
    if (!fromPeer || !view->isMine()) {
        engine::Log::Warning(name + ": a gift of food from player " +
                             std::to_string(call && call->sender ? call->sender->ActorNumber() : 0) +
                             (view && view->isMine() ? ", who is no other player of the room," : " to a horse not ours,") +
                             " ignored");
        return false;
    }
    return true;
}

void HorseFeedController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("eatingSound", eatingSound);
}

}
