/*
 * Feeds either one of the player's own horses or the horse of another player in the room, and
 * shows the matching bars. SetHorseToFeed or SetHorseToFeedRemote has to choose the target first;
 * Show and FeedFoodToHorse then follow feedingRemoteHorse_. FeedHorse takes in the energy a meal
 * is worth and either pays it at once or shows the reward row and leaves the payment to
 * RewardSequence. Meals not yet paid stay in pendingMeals, so that OnDestroy can settle them. Each
 * of these payments credits the amount that OwedCredits::Take returns.
 */
#include "mainscene/feeding/FeedUI.h"

#include "core/banks/EnergyBank.h"
#include "core/banks/OwedCredits.h"
#include "core/bars/BarController.h"
#include "core/bars/BarDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "core/hub/OversightModel.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/FoodType.h"
#include "horses/feeding/FeedModel.h"
#include "horses/feeding/FoodBank.h"
#include "horses/feeding/FoodPropertyHolder.h"
#include "mainscene/feeding/FeedChatLine.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/feeding/HorseFeedController.h"
#include "mainscene/feeding/HorsePhotonProperties.h"
#include "mainscene/stables/StableController.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Room.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// The energy icon sets off just right of the reward row.
constexpr engine::Vector3 kFlyOffset{0.1f, 0, 0};

}

// Constructor and destructor are defined here because FeedModel is a complete type in this file,
// which the smart pointer in feedModel needs to delete it.
FeedUI::FeedUI() = default;
FeedUI::~FeedUI() = default;

void FeedUI::Awake() {
    oversightModel_ = FindObjectOfType<OversightModel>();
    uiFramework = FindObjectOfType<UIFramework>();
    for (BarController* bars : FindObjectsOfType<BarController>()) barControllers.emplace_back(bars);
    feedModel = std::make_unique<FeedModel>(runtime().GetStores());
    if (auto* label = remoteHorseFollowLabel.Get()) {
        remoteHorseLabelFlasher = label->GetComponent<IndicatorFlasher>();
        // The name is another player's own text.
        if (auto* text = label->UiLabel()) text->SetSupportEncoding(false);
    }
}

void FeedUI::Start() {
    OversightModel* hub = oversightModel_.Get();
    if (hub) {
        // Without a hub energyBank stays unset, so the code that draws or pays energy tests it
        // first.
        energyBank = hub->SharedEnergyBank();
        if (FoodBank* food = hub->Model<FoodBank>())
            foodCountChanged = food->FoodCountChanged.Subscribe([this](FoodBank&, const EventArgs&) { UpdateFoodDisplay(); });
    }
    // The first draw does not wait for a change in the stock. Without a stock each count shows 0
    // and the foods are disabled.
    UpdateFoodDisplay();
    if (engine::GameObject* bars = horseBarsParent.Get()) UIFramework::DeactivateArray(*bars);
    SetFoodEnergyValues();
}

void FeedUI::OnDestroy() {
    // Earned energy is never lost to a scene change: a meal behind its reward row is paid now.
    auto meals = std::move(pendingMeals);
    // The energy goes straight to the bank, with no flight or sound. RewardSequence takes a meal
    // off the list before paying it, so a meal still listed is unpaid and none is paid twice.
    OwedCredits owed(runtime().GetProtectedPrefs());
    if (energyBank)
        for (const auto& meal : meals)
            energyBank->AddEnergy(meal->horseID, owed.Take(OwedCredits::EnergyOf(meal->horseID), meal->energy));
}

// --- the target ---

void FeedUI::SetHorseToFeed(engine::GameObject& horse, int stableID) {
    // The id, the feed controller, the remote flag and the owner have to change together, since
    // feeding, bars and payments each read some of them. Clearing the owner also stops property
    // updates from redrawing the remote bar.
    currentHorseID_ = stableID;
    currentHorseToFeed_ = horse.GetComponent<HorseFeedController>();
    if (HorseFeedController* controller = currentHorseToFeed_.Get()) controller->ID = stableID;
    feedingRemoteHorse_ = false;
    remoteHorsePlayer.reset();
    for (const auto& bars : barControllers)
        if (BarController* controller = bars.Get()) controller->SetCurrentHorse(stableID);
}

// Remote horses share the id REMOTE_HORSE, so the owner is what tells them apart. A horse without
// a network view has no owner: the label and bar keep what they showed, and TargetIsHere refuses
// the feeding.
void FeedUI::SetHorseToFeedRemote(engine::GameObject& horse) {
    currentHorseID_ = REMOTE_HORSE;
    currentHorseToFeed_ = horse.GetComponent<HorseFeedController>();
    if (HorseFeedController* controller = currentHorseToFeed_.Get()) controller->ID = REMOTE_HORSE;
    feedingRemoteHorse_ = true;
    const auto* view = horse.GetComponent<engine::net::NetworkView>();
    remoteHorsePlayer = view ? view->owner() : nullptr;
    if (auto* label = remoteHorseFollowLabel.Get(); label && remoteHorsePlayer)
        label->SetTextFromTerm(FOLLOWING_PARAM, remoteHorsePlayer->NickName(), FOLLOWING_TERM);
    DrawRemoteBar();
}

// The bar's maximum is worked out from the owner's published level, not from the local player's.
void FeedUI::DrawRemoteBar() {
    BarDisplay* bar = remoteHorseEnergyBar.Get();
    if (!bar || !remoteHorsePlayer || !energyBank) return;
    const float energy = HorsePhotonProperties::GetEnergyForHorse(*remoteHorsePlayer);
    const int level = HorsePhotonProperties::GetPlayerLevel(*remoteHorsePlayer);
    bar->UpdateDisplay(energy, static_cast<float>(energyBank->GetMaxEnergy(level)));
}

// An own horse needs only its feed controller. For a remote horse the owner must also be found in
// the current room by actor number; having no client or no room counts as gone.
bool FeedUI::TargetIsHere() const {
    if (!currentHorseToFeed_) return false;
    if (!feedingRemoteHorse_) return true;
    if (!remoteHorsePlayer) return false;
    const auto* client = runtime().FindSingle<engine::net::Client>();
    const engine::net::RoomPtr room = client ? client->CurrentRoom() : nullptr;
    return room && room->GetPlayer(remoteHorsePlayer->ActorNumber()) != nullptr;
}

// --- show and hide ---

void FeedUI::Show(bool showFood) {
    UIFramework* framework = uiFramework.Get();
    if (!framework) return;
    // The food row is this panel's own object. The bars are separate objects and come in with or
    // without it.
    if (showFood) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    if (feedingRemoteHorse_) {
        // The bar's parent is what moves, so a bar without a parent is left where it is.
        if (BarDisplay* bar = remoteHorseEnergyBar.Get(); bar && bar->transform().parent())
            framework->MoveIn(bar->transform().parent()->gameObject(), UIFramework::standardMoveInDelay);
        if (IndicatorFlasher* flash = remoteHorseLabelFlasher.Get()) flash->ToggleLoopIndicatorFlash(true);
    } else if (engine::GameObject* bars = horseBarsParent.Get()) {
        framework->MoveIn(*bars, UIFramework::standardMoveInDelay);
    }
}

void FeedUI::Hide(bool foodShown) {
    UIFramework* framework = uiFramework.Get();
    if (!framework) return;
    if (foodShown) framework->MoveOut(gameObject());
    // Both kinds of bars are sent out whatever the target is now, because it may have changed
    // since Show.
    if (BarDisplay* bar = remoteHorseEnergyBar.Get(); bar && bar->transform().parent())
        framework->MoveOut(bar->transform().parent()->gameObject());
    if (IndicatorFlasher* flash = remoteHorseLabelFlasher.Get()) flash->ToggleLoopIndicatorFlash(false);
    if (engine::GameObject* bars = horseBarsParent.Get()) framework->MoveOut(*bars);
}

// --- feeding ---

void FeedUI::FeedFoodToHorse(int foodType) {
    // Stops a bad number before it is cast to a food or used as an index in ToastMaxFed.
    if (!IsFoodType(foodType)) return;
    // Has to come before UseFood, so that a missing horse costs no food. Passing also guarantees
    // the feed controller and, for a remote horse, the owner, both of which are dereferenced
    // below.
    if (!TargetIsHere()) {
        engine::Log::Warning("FeedUI: the horse to feed is gone; the food stays in the stock");
        return;
    }
    OversightModel* hub = oversightModel_.Get();
    FoodBank* stock = hub ? hub->Model<FoodBank>() : nullptr;
    if (!stock) return;
    const auto food = static_cast<FoodType>(foodType);
    HorseFeedController& horse = *currentHorseToFeed_.Get();
    if (!feedingRemoteHorse_) {
        // The stock is the gate: if it cannot give the unit, the quests count nothing and the
        // horse does not eat.
        if (!stock->UseFood(food, 1)) return;
        if (auto* quests = hub->Model<QuestProgressCheck>()) quests->AddToFeedCount(food, false);
        horse.Eat(*this, foodType);
        if (auto* sound = SoundManager::Instance()) sound->PlayOnce(feedSound);
        HorseFed.Raise();
        return;
    }
    // The order matters: with no gifts left today the test stops before UseFood, so a gift refused
    // by the limit takes nothing from the stock.
    if (feedModel->GetFoodGiftsRemainingToday(food) < 1 || !stock->UseFood(food, 1)) {
        ToastMaxFed(foodType);
        return;
    }
    if (auto* chat = FindObjectOfType<FeedChatLine>()) chat->SendFeedMessageToPlayer(food, *remoteHorsePlayer);
    // Recorded only after the stock has given the unit, so that a refused gift does not use up the
    // day's allowance.
    feedModel->FoodGivenToAnotherPlayer(food);
    horse.Eat(*this, foodType);
    if (auto* sound = SoundManager::Instance()) sound->PlayOnce(feedSound);
}

void FeedUI::OnPlayerPropertiesUpdate(const engine::net::PlayerPtr& player, const engine::net::Properties& changed) {
    // The other horse's bar follows what its owner publishes: a gift's energy once the owner's
    // horse has eaten it, and any other change the owner makes.
    if (!feedingRemoteHorse_ || !player || !remoteHorsePlayer || player->ActorNumber() != remoteHorsePlayer->ActorNumber())
        return;
    // The bar is drawn from energy and level alone, so an update that touches neither needs no
    // redraw.
    if (!changed.contains(HorsePhotonProperties::ENERGY_KEY) && !changed.contains(HorsePhotonProperties::PLAYER_LEVEL_KEY))
        return;
    // Players are matched by actor number, and the object that came with the update is kept, so
    // DrawRemoteBar reads the values from that one.
    remoteHorsePlayer = player;
    DrawRemoteBar();
}

// foodType indexes the table directly, so it must already have passed IsFoodType, as it has in
// FeedFoodToHorse.
void FeedUI::ToastMaxFed(int foodType) const {
    if (OversightModel* hub = oversightModel_.Get())
        hub->ShowInfo(engine::l10n::Parameter{MAX_FED_PARAM, std::to_string(FeedModel::maxFoodGiftsPerDay[static_cast<std::size_t>(foodType)])},
                      MAX_FED_TERM);
}

void FeedUI::FeedHorse(int horseID, int energy) {
    UIFramework* framework = uiFramework.Get();
    // The panel has moved on to another horse: paid at once.
    if (horseID != currentHorseID_ || !framework || !framework->reward) {
        if (energyBank)
            energyBank->AddEnergy(horseID, OwedCredits(runtime().GetProtectedPrefs()).Take(OwedCredits::EnergyOf(horseID), energy));
        return;
    }
    framework->SetReward(*framework->reward, 0, 0, 0, 0, energy);
    framework->MoveIn(*framework->reward, UIFramework::standardMoveInDelay);
    if (auto* sound = SoundManager::Instance()) sound->PlayGainXP();
    auto meal = std::make_shared<PendingMeal>(PendingMeal{horseID, energy});
    // Listed before the coroutine starts, so that OnDestroy can pay the meal if the panel goes
    // away during either wait. The list and the coroutine share the same object.
    pendingMeals.push_back(meal);
    StartCoroutine(RewardSequence(meal));
}

// The row stands for REWARD_SHOW_TIME, then moves out as the icon sets off, and the energy is
// credited after a further FLY_COLLECT_TIME. A missing framework drops only the visible part; both
// waits and the payment still run.
engine::Routine FeedUI::RewardSequence(std::shared_ptr<PendingMeal> meal) {
    co_await engine::WaitForSeconds{REWARD_SHOW_TIME};
    if (UIFramework* framework = uiFramework.Get(); framework && framework->reward) {
        framework->MoveOut(*framework->reward);
        if (framework->energyBank)
            framework->SetAndFlyCollectItem(framework->collectEnergy, framework->reward->transform().position() + kFlyOffset,
                                            framework->energyBank->transform().position(), true, false);
    }
    co_await engine::WaitForSeconds{FLY_COLLECT_TIME};
    // Removed before paying, so that OnDestroy cannot pay it again. The comparison is by pointer:
    // of two waiting meals with the same horse and energy, only this one goes.
    pendingMeals.remove(meal);
    const int energy = OwedCredits(runtime().GetProtectedPrefs()).Take(OwedCredits::EnergyOf(meal->horseID), meal->energy);
    // Take has already run, so the energy must still reach the horse: through the hub if there is
    // one, otherwise directly through the bank.
    if (OversightModel* hub = oversightModel_.Get())
        hub->AddEnergyToHorse(meal->horseID, energy);
    else if (energyBank)
        energyBank->AddEnergy(meal->horseID, energy);
    if (auto* sound = SoundManager::Instance()) sound->PlayCounterIncrement(true);
}

void FeedUI::RaceHorse() {
    OversightModel* hub = oversightModel_.Get();
    if (!hub) return;
    // RaceOffline is given no horse, so the horse shown here is made the selected one first.
    if (currentHorseID_ != hub->SelectedHorse())
        if (auto* stables = hub->GetComponent<StableController>()) stables->SelectHorse(currentHorseID_);
    hub->RaceOffline();
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

// --- the food row ---

void FeedUI::UpdateFoodDisplay() {
    // Labels, items and energy texts share the food type as their index, and each list is tested
    // against its own size. A food with a count of 0 cannot be dragged and its energy text is
    // hidden; both come back when the count rises to 1.
    const OversightModel* hub = oversightModel_.Get();
    const FoodBank* stock = hub ? hub->Model<FoodBank>() : nullptr;
    for (std::size_t i = 0; i < foodCountLabels.size() && i < static_cast<std::size_t>(NumFoodTypes); ++i) {
        const int count = stock ? stock->GetAmountOfFoodType(static_cast<FoodType>(i)) : 0;
        if (auto* label = foodCountLabels[i].Get()) label->SetText(std::to_string(count));
        if (i < foodDragDropItems.size())
            if (FoodDragDropItem* item = foodDragDropItems[i].Get()) {
                if (count <= 0)
                    item->DisableFood();
                else
                    item->EnableFood();
            }
        if (i < foodEnergyLabels.size())
            if (auto* energy = foodEnergyLabels[i].Get()) energy->gameObject().SetActive(count > 0);
    }
}

// The texts are written once, from Start; UpdateFoodDisplay afterwards only shows or hides them.
void FeedUI::SetFoodEnergyValues() {
    for (std::size_t i = 0; i < foodEnergyLabels.size() && i < static_cast<std::size_t>(NumFoodTypes); ++i)
        if (auto* label = foodEnergyLabels[i].Get())
            label->SetText(std::to_string(FoodPropertyHolder::GetFoodEnergyValue(static_cast<FoodType>(i))));
}

// The remote bar, its label and the own horse's bars are not declared here; the code tests them
// for null where it uses them.
void FeedUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("foodCountLabels", foodCountLabels).Need("foodEnergyLabels", foodEnergyLabels)
        .Need("foodDragDropItems", foodDragDropItems).Need("feedSound", feedSound);
}

}
