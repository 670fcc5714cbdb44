/*
 * Keeps the farm plots, their food icons and their timers in step with the farm model. The panel's
 * requests go to the model, which answers through events; when a farm changes, its plot is torn
 * down and built anew from the model's data, not patched. Upgrades and growing food get timer
 * objects, whose end comes back here and is passed to the model. Awake must come before Start,
 * because it finds the hub and the panel and empties the timer arrays that the model's check then
 * fills.
 */
#include "mainscene/farms/FarmController.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/time/TimeDelay.h"
#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/farms/FarmModel.h"
#include "mainscene/farms/FarmUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

void DestroyChildren(engine::Transform* place) {
    if (!place) return;
    // Detached at once, so that a place's first child is always its current plot.
    while (place->childCount() > 0) {
        engine::GameObject& old = place->GetChild(0)->gameObject();
        old.transform().SetParent(nullptr);
        engine::Object::Destroy(&old);
    }
}

}

void FarmController::Awake() {
    oversightModel = GetComponent<OversightModel>();
    farmUI = FindObjectOfType<FarmUI>();
    if (FarmUI* ui = farmUI.Get()) {
        ui->SetFarmController(*this);
        subscriptions.push_back(
            ui->OnAddFarmSlot.Subscribe([this](FarmUI&, const IntIdEventArgs& args) { AddSlotToFarm(args); }));
        subscriptions.push_back(
            ui->OnAddFoodToSlot.Subscribe([this](FarmUI&, const FarmFoodEventArgs& args) { AddFoodToSlot(args); }));
        subscriptions.push_back(
            ui->OnUpgradeFarm.Subscribe([this](FarmUI&, const IntIdEventArgs& args) { UpgradeFarm(args); }));
    }
    selectedFarm_ = 0;
    farmUpgradeTimeDelays = {};
    farmFoodTimeDelays = {};
}

void FarmController::Start() {
    // The model comes first: plots are built from its data, and its check for existing progress
    // sets up the timers they show.
    SetFarmModel();
    CreateFarmInteractables();
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    // Noted after the build, as the number of farms that the plots on the map now stand for.
    // OnFarmChangedEvent and SpawnNewFarmsIfNeeded compare against it.
    currentNumOfFarms = hub->GetCurrentNumOfFarms();
    subscriptions.push_back(hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs&) { SpawnNewFarmsIfNeeded(); }));
}

void FarmController::SetFarmModel() {
    OversightModel* hub = oversightModel.Get();
    // Without a hub or a model the pointer stays null, and the methods below test for that and do
    // nothing.
    farmModel_ = hub ? hub->SharedModel<FarmModel>() : nullptr;
    FarmModel* model = farmModel_.get();
    if (!model) {
        engine::Log::Error("FarmController: the hub has no farm model");
        return;
    }
    subscriptions.push_back(
        model->OnFarmChanged.Subscribe([this](FarmModel&, const IntIdEventArgs& args) { OnFarmChangedEvent(args); }));
    subscriptions.push_back(
        model->OnUpgradeStarted.Subscribe([this](FarmModel&, const TimerEventArgs& args) { OnFarmUpgradingEvent(args); }));
    subscriptions.push_back(model->OnFarmFoodStarted.Subscribe(
        [this](FarmModel&, const FarmFoodTimerEventArgs& args) { OnFoodFarmingEvent(args); }));
    if (FarmUI* ui = farmUI.Get()) {
        ui->SetFoodCosts(model->GetFoodTypeCosts());
        ui->SetFoodTypesFarmLevelRequired(std::vector<int>(DifficultyCurves::FoodTypesFarmLevelRequired.begin(),
                                                           DifficultyCurves::FoodTypesFarmLevelRequired.end()));
    }
    // Timers first, so that the plots built next find their timer objects.
    model->CheckForExistingProgress();
}

// --- plots ---

engine::Transform* FarmController::Place(const engine::Ref<engine::Transform>& parent, int farmID) const {
    engine::Transform* places = parent.Get();
    // The farm's number is also the index of its place under the parent, so the order of the
    // children in the scene decides which place belongs to which farm. A scene with too few places
    // gives null instead of a bad index.
    if (!places || !FarmModel::IsFarm(farmID) || farmID >= places->childCount()) return nullptr;
    return places->GetChild(farmID);
}

FarmInteractable* FarmController::Plot(int farmID) const {
    engine::Transform* place = Place(farmsParent, farmID);
    return place && place->childCount() > 0 ? place->GetChild(0)->GetComponent<FarmInteractable>() : nullptr;
}

void FarmController::ClearFarm(int farmID) {
    DestroyChildren(Place(farmsParent, farmID));
    DestroyChildren(Place(foodSpawnParent, farmID));
}

void FarmController::CreateFarmInteractables() {
    // Clears the places of farms not yet owned too, so anything placed there in the scene
    // disappears.
    for (int f = 0; f < FarmModel::NUM_OF_FARMS; ++f) ClearFarm(f);
    OversightModel* hub = oversightModel.Get();
    // The cap keeps a larger count from the hub within the farms the model knows; with no hub
    // nothing is built.
    const int farms = hub ? std::min(hub->GetCurrentNumOfFarms(), FarmModel::NUM_OF_FARMS) : 0;
    for (int f = 0; f < farms; ++f) SpawnFarmInteractable(f);
}

void FarmController::SpawnFarmInteractable(int farmID) {
    FarmModel* model = farmModel_.get();
    engine::Transform* place = Place(farmsParent, farmID);
    if (!model || !place) return;
    const int level = model->GetFarmLevel(farmID);
    // Levels count from 1 and templates from 0, so level 3 uses entry 2. A level of 0, or one
    // beyond the last template, leaves the place empty.
    if (level < 1 || level > static_cast<int>(farmPrefabs.size())) return;
    engine::GameObject* made = runtime().GetTemplates().Instantiate(farmPrefabs[At(level - 1)], place);
    FarmInteractable* plot = made ? made->GetComponent<FarmInteractable>() : nullptr;
    if (!plot) {
        engine::Log::Error("FarmController: no farm plot for level " + std::to_string(level));
        return;
    }
    plot->FarmID = farmID;
    plot->SetLevel(level);
    plot->NumOfSlots = model->GetNumOfSlots(farmID);
    // A cost of 0 or less is not handed to the plot, and likewise no slot price is set once the
    // farm has its full number of slots.
    if (const int cost = model->GetFarmLevelUpCost(farmID); cost > 0) plot->SetUpgradeCost(cost);
    if (plot->NumOfSlots < FarmModel::MAX_SLOTS_PER_FARM) plot->SetAddSlotCost(model->GetAddSlotCost(farmID));
    plot->SetFoodSlots(model->GetFoodSlotsForFarm(farmID), GetFoodTimeDelaysForFarm(farmID));

    // One icon at most: the first ready slot's food, else the first growing slot's.
    int ready = -1, growing = -1;
    // With slot 0 growing, 1 empty and 2 and 3 ready, the search ends with ready = 2 and growing =
    // 0, and the icon is for slot 2.
    for (int s = 0; s < plot->NumOfSlots; ++s) {
        if (plot->FoodInSlots[At(s)] == FarmModel::FARM_SLOT_EMPTY) continue;
        const bool isGrowing = model->SlotIsFarming(FarmModel::GetFoodSlotID(farmID, s));
        if (!isGrowing && ready < 0) ready = s;
        if (isGrowing && growing < 0) growing = s;
    }
    if (engine::Transform* iconPlace = Place(foodSpawnParent, farmID)) {
        if (ready >= 0) {
            const int food = plot->FoodInSlots[At(ready)];
            // Food without an entry in the icon list shows nothing; the growing slot's icon does
            // not step in for it.
            if (food < static_cast<int>(foodCollectableIcons.size()))
                plot->SetCurrentCollectable(foodCollectableIcons[At(food)], *iconPlace, ready, mainViewCamera.Get());
        } else if (growing >= 0) {
            plot->SetCurrentTimerIcon(foodTimerPrefab, *iconPlace, plot->FoodInSlots[At(growing)]);
        }
    }
    // Get gives null if the farm has no timer object, for instance when its template could not be
    // made.
    if (model->FarmIsUpgrading(farmID)) plot->SetUpgrading(farmUpgradeTimeDelays[At(farmID)].Get());
    // This subscription is not put in the subscriptions list, which would otherwise grow with each
    // rebuilt plot.
    plot->OnFarmSelected.Subscribe(*this, [this](FarmInteractable&, const IntIdEventArgs& args) { OnFarmSelectedEvent(args); });
    // A rebuild replaces the plot object, so the panel must be handed the new one if it shows this
    // farm.
    if (farmID == selectedFarm_)
        if (FarmUI* ui = farmUI.Get()) ui->SetFarmToDisplay(*plot);
}

std::array<engine::Ref<TimeDelay>, 4> FarmController::GetFoodTimeDelaysForFarm(int farmID) const {
    // The array holds four, so MAX_SLOTS_PER_FARM must not go above that. Slots with no timer, and
    // a number that is not a farm, give empty references.
    std::array<engine::Ref<TimeDelay>, 4> timers;
    if (!FarmModel::IsFarm(farmID)) return timers;
    for (int s = 0; s < FarmModel::MAX_SLOTS_PER_FARM; ++s)
        timers[At(s)] = farmFoodTimeDelays[At(FarmModel::GetFoodSlotID(farmID, s))];
    return timers;
}

void FarmController::OnFarmSelectedEvent(const IntIdEventArgs& args) {
    // Only remembered here; it decides which plot is given to the panel at the next rebuild.
    if (FarmModel::IsFarm(args.ID)) selectedFarm_ = args.ID;
}

void FarmController::OnFarmChangedEvent(const IntIdEventArgs& args) {
    if (!FarmModel::IsFarm(args.ID)) return;
    // The plot and its icon go before anything new is spawned, because Plot and the icon's place
    // work with the first child.
    ClearFarm(args.ID);
    // A farm not shown at the last build (not had yet, or opened since without a level-up)
    // keeps its data but shows no plot until the farms are built again.
    if (args.ID < currentNumOfFarms) SpawnFarmInteractable(args.ID);
}

void FarmController::SpawnNewFarmsIfNeeded() {
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    const int farms = hub->GetCurrentNumOfFarms();
    // Most level-ups add no farm and end here. When the count goes from 2 to 3, all three plots
    // are built again, not just the new one.
    if (farms == currentNumOfFarms) return;
    CreateFarmInteractables();
    currentNumOfFarms = farms;
}

// --- the panel's requests ---

void FarmController::UpgradeFarm(const IntIdEventArgs& args) {
    FarmModel* model = farmModel_.get();
    // The model decides whether the request goes through, and the spending sound plays only if it
    // does. The two methods below work the same way.
    if (model && model->StartUpgradingFarm(args.ID))
        if (auto* sound = SoundManager::Instance()) sound->PlaySpendHorseshoes();
}

void FarmController::AddSlotToFarm(const IntIdEventArgs& args) {
    FarmModel* model = farmModel_.get();
    if (model && model->AddSlotToFarm(args.ID))
        if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
}

void FarmController::AddFoodToSlot(const FarmFoodEventArgs& args) {
    FarmModel* model = farmModel_.get();
    if (model && model->AddFoodToSlot(args.ID, args.SlotNum, args.FoodID))
        if (auto* sound = SoundManager::Instance()) sound->PlaySpendHorseshoes();
}

bool FarmController::CollectFoodInSlot(const FarmFoodEventArgs& args) {
    FarmModel* model = farmModel_.get();
    // A refusal by the model returns false before the quest count is touched, so food that was not
    // collected is never counted.
    if (!model || !model->CollectFoodInSlot(args.ID, args.SlotNum)) return false;
    if (OversightModel* hub = oversightModel.Get())
        if (auto* quests = hub->Model<QuestProgressCheck>()) quests->AddToFarmFoodCount(args.FoodID, 1, false);
    return true;
}

// --- timers ---

TimeDelay* FarmController::MakeTimer(const TimerEventArgs& args, const char* description,
                                     void (FarmController::*finished)(const TimeDelayActionData&),
                                     TimeDelayActionData data) {
    // A finish time already behind us, as after a long break from the game, needs no timer: the
    // finish handler runs at once and null is returned.
    if (TimeDelay::TimeHasPassed(args.TimerFinishTime)) {
        (this->*finished)(data);
        return nullptr;
    }
    engine::GameObject* made = runtime().GetTemplates().Instantiate(timeDelayPrefab, timeDelaysParent.Get());
    TimeDelay* timer = made ? made->GetComponent<TimeDelay>() : nullptr;
    if (!timer) {
        engine::Log::Error("FarmController: the timer template has no TimeDelay");
        return nullptr;
    }
    timer->Initialise(description, args.TimerFinishTime, args.TotalTime, oversightModel.Get());
    // The timer object may outlast this controller, so its callback tests a Ref before calling
    // back.
    const engine::Ref<FarmController> self(this);
    timer->StartTimerForAction(
        [self, finished](const TimeDelayActionData& done) {
            if (self) (self.Get()->*finished)(done);
        },
        data);
    return timer;
}

void FarmController::OnFarmUpgradingEvent(const TimerEventArgs& args) {
    if (!FarmModel::IsFarm(args.ID)) return;
    TimeDelay* timer = MakeTimer(args, UPGRADING_TERM, &FarmController::UpgradeFarmTimerFinished,
                                 TimeDelayActionData::ForFarmSlot(args.ID, 0));
    // Null means that the upgrade has already finished or no timer could be made. It is not
    // stored, since the finish handler has by then cleared the entry itself.
    if (timer) farmUpgradeTimeDelays[At(args.ID)] = timer;
}

void FarmController::OnFoodFarmingEvent(const FarmFoodTimerEventArgs& args) {
    const FarmFoodEventArgs& food = args.FoodArgs;
    // FoodSlotID numbers the slots across all farms and indexes the timer array directly, so it is
    // checked apart from the farm's own number.
    if (!FarmModel::IsFarm(food.ID) || food.FoodSlotID < 0 || food.FoodSlotID >= FarmModel::NUM_OF_FOOD_SLOTS) return;
    TimeDelay* timer = MakeTimer(args.TimerArgs, "", &FarmController::MakeFarmedFoodAvailable,
                                 TimeDelayActionData::ForFarmSlot(food.ID, food.SlotNum));
    if (timer) farmFoodTimeDelays[At(food.FoodSlotID)] = timer;
}

void FarmController::UpgradeFarmTimerFinished(const TimeDelayActionData& data) {
    if (!FarmModel::IsFarm(data.FarmID)) return;
    // Cleared before the model is told, so if that leads to a rebuild the new plot does not pick
    // up the finished timer.
    farmUpgradeTimeDelays[At(data.FarmID)].Reset();
    if (FarmModel* model = farmModel_.get()) model->FinishFarmUpgrade(data.FarmID);
}

void FarmController::MakeFarmedFoodAvailable(const TimeDelayActionData& data) {
    // Both parts are checked before they are combined: a slot number that is too high could
    // otherwise land on another farm's timer.
    if (!FarmModel::IsFarm(data.FarmID) || data.SlotNum < 0 || data.SlotNum >= FarmModel::MAX_SLOTS_PER_FARM) return;
    const int i = FarmModel::GetFoodSlotID(data.FarmID, data.SlotNum);
    farmFoodTimeDelays[At(i)].Reset();
    if (FarmModel* model = farmModel_.get()) model->FinishFarmingFood(data.FarmID, data.SlotNum);
    // Raised after the model has finished the slot, so listeners that look at the model see the
    // new state.
    FarmFoodMadeAvailable.Raise();
}

void FarmController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("farmsParent", farmsParent).Need("foodSpawnParent", foodSpawnParent).Need("farmPrefabs", farmPrefabs)
        .Need("foodCollectableIcons", foodCollectableIcons).NeedTemplate("foodTimerPrefab", foodTimerPrefab)
        .Need("mainViewCamera", mainViewCamera).NeedTemplate("timeDelayPrefab", timeDelayPrefab)
        .Need("timeDelaysParent", timeDelaysParent);
}

}
