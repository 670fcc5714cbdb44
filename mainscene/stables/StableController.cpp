/*
 * Keeps the row of stable objects in step with the stables model and passes the player's requests
 * on to it. Requests from the view and the shop call the model, and the model's events come back
 * here to rebuild one place or the whole row, or to start a timer. When a timer ends, its handler
 * tells the model to finish the work. Awake finds the collaborators, then Start connects the model
 * before it builds the row. The timer references, one per slot, link the two halves: StartTimer
 * stores them and SpawnStable hands them to the stables.
 */
#include "mainscene/stables/StableController.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/hub/StableSlots.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeDelay.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/stables/BoughtHorseSource.h"
#include "mainscene/stables/LikesReset.h"
#include "mainscene/stables/Stable.h"
#include "mainscene/stables/StablesCamera.h"
#include "mainscene/stables/StablesModel.h"
#include "mainscene/stables/StablesUI.h"
#include "mainscene/stables/StablesViewOpener.h"
#include "mainscene/world/PlayerSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"

namespace QuillmoorGames::Stallwend::MainScene {

void StableController::Awake() {
    oversightModel = GetComponent<OversightModel>();
    horseBodySpawner = engine::Object::FindObjectOfType<HorseSpawner>();
    stablesUI = engine::Object::FindObjectOfType<StablesUI>();
    if (StablesUI* ui = stablesUI.Get()) {
        subscriptions.push_back(
            ui->OnUpgradeStable.Subscribe([this](StablesUI&, const IntIdEventArgs& args) { UpgradeStable(args); }));
        subscriptions.push_back(ui->OnBuyStable.Subscribe([this](StablesUI&, const EventArgs&) { BuyStable(); }));
        subscriptions.push_back(
            ui->OnSelectHorse.Subscribe([this](StablesUI&, const IntIdEventArgs& args) { SelectHorse(args.ID); }));
        subscriptions.push_back(
            ui->OnSellHorse.Subscribe([this](StablesUI&, const IntIdEventArgs& args) { SellHorseInStable(args); }));
        subscriptions.push_back(ui->ChangeHorseName.Subscribe(
            [this](int stableID, const std::string& name) { ChangeHorseName(stableID, name); }));
    }
    stablesCamera = engine::Object::FindObjectOfType<StablesCamera>();
    playerSpawner = engine::Object::FindObjectOfType<PlayerSpawner>();
    shopController = GetComponent<BoughtHorseSource>();
    if (BoughtHorseSource* shop = shopController.Get())
        subscriptions.push_back(shop->OnBoughtHorse().Subscribe(
            [this](BoughtHorseSource&, const IntIdEventArgs& args) { AddHorseToStable(args); }));
    stableTimeDelays = {};
}

void StableController::Start() {
    // Timers first, so that the stables built next find their slot's timer object.
    SetStablesModel();
    RefreshStables();
    if (StablesCamera* camera = stablesCamera.Get(); camera && oversightModel)
        camera->SetCameraPosition(oversightModel->SelectedHorse());
}

void StableController::SetStablesModel() {
    OversightModel* hub = oversightModel.Get();
    stablesModel_ = hub ? hub->SharedModel<StablesModel>() : nullptr;
    StablesModel* model = stablesModel_.get();
    if (!model) {
        engine::Log::Error("StableController: the hub has no stables model");
        return;
    }
    subscriptions.push_back(
        model->OnStableChanged.Subscribe([this](StablesModel&, const IntIdEventArgs& args) { OnStableChangedEvent(args); }));
    subscriptions.push_back(
        model->OnUpgradeStarted.Subscribe([this](StablesModel&, const TimerEventArgs& args) { OnStableUpgradingEvent(args); }));
    subscriptions.push_back(
        model->OnAddHorseStarted.Subscribe([this](StablesModel&, const TimerEventArgs& args) { OnAddingHorseEvent(args); }));
    subscriptions.push_back(
        model->OnStableCountChanged.Subscribe([this](StablesModel&, const EventArgs&) { RefreshStables(); }));
    if (StablesUI* ui = stablesUI.Get()) ui->UpdateBuyStableCost(model->GetBuyStableCost());
    // Comes after the subscriptions, because a start event raised during this check would
    // otherwise reach no handler and its slot would get no timer.
    model->CheckForExistingProgress();
}

// --- stable objects ---

engine::Transform* StableController::Place(int stableID) const {
    engine::Transform* row = stablesParent.Get();
    // Both limits matter: the slot number must be valid, and the row in the scene may hold fewer
    // places than there are slots. Callers take null as nothing to do.
    if (!row || !IsStableSlot(stableID) || stableID >= row->childCount()) return nullptr;
    return row->GetChild(stableID);
}

void StableController::ClearPlace(int stableID) {
    engine::Transform* place = Place(stableID);
    if (!place) return;
    // Detached at once, so that the camera, refreshed in this same step, sees the place empty.
    while (place->childCount() > 0) {
        engine::GameObject& stable = place->GetChild(0)->gameObject();
        // Detaching is also what ends the loop, as it lowers the child count that the condition
        // reads.
        stable.transform().SetParent(nullptr);
        engine::Object::Destroy(&stable);
    }
}

void StableController::RefreshStables() {
    StablesModel* model = stablesModel_.get();
    if (!model) return;
    // Every slot is cleared, not just the owned ones, so no old object survives whatever the count
    // was before. Building then runs from slot 0 up to the owned count, which takes the owned
    // slots to be the lowest ones.
    for (int s = 0; s < StablesModel::MAX_NUM_OF_STABLES; ++s) ClearPlace(s);
    const int owned = model->GetOwnedStablesCount();
    for (int s = 0; s < owned; ++s) SpawnStable(s);
    if (StablesCamera* camera = stablesCamera.Get()) camera->Refresh();
    if (StablesUI* ui = stablesUI.Get()) ui->UpdateBuyStableCost(model->GetBuyStableCost());
}

void StableController::SpawnStable(int stableID) {
    StablesModel* model = stablesModel_.get();
    engine::Transform* place = Place(stableID);
    if (!model || !place || !model->IsOwned(stableID)) return;
    const int level = model->GetStableLevel(stableID);
    // Levels count from 1 and templates from 0, so level 3 uses index 2. A level without a
    // template leaves the place empty.
    if (level < 1 || level > static_cast<int>(stablePrefabs.size())) return;
    engine::GameObject* made = runtime().GetTemplates().Instantiate(stablePrefabs[static_cast<std::size_t>(level - 1)], place);
    Stable* stable = made ? made->GetComponent<Stable>() : nullptr;
    if (!stable) {
        engine::Log::Error("StableController: no stable object for level " + std::to_string(level));
        return;
    }
    stable->ID = stableID;
    stable->Level = level;
    // Only a positive cost marks the stable as upgradable; otherwise CanUpgrade keeps its default
    // of false and the camera hides the upgrade button.
    if (const int cost = model->GetStableLevelUpCost(stableID); cost > 0) stable->SetUpgradeCost(cost);
    // Null when no timer object is stored for the slot, so a stable can be marked busy and still
    // have no timer to read.
    TimeDelay* timer = stableTimeDelays[static_cast<std::size_t>(stableID)].Get();
    if (model->StableIsUpgrading(stableID)) stable->SetUpgrading(timer);
    if (model->IsDelivering(stableID)) {
        // A delivery ends the set-up here: the horse is not at home yet, so no display horse is
        // made and HasHorse stays false.
        stable->SetAddingHorse(timer);
        return;
    }
    const int occupant = model->GetHorseInStable(stableID);
    if (occupant == StablesModel::STABLE_EMPTY) return;
    HorseBody* horse = nullptr;
    // Two keys are in use from here on: the slot finds the horse's record and its name, while the
    // occupant value from the model finds its kind and sell price.
    const auto record = runtime().Single<HorseDataManager>().GetHorseData(stableID);
    HorseSpawner* spawner = horseBodySpawner.Get();
    if (record && spawner && made->transform().childCount() > 0)
        horse = spawner->SpawnStableDisplayHorse(record, *made->transform().GetChild(0), engine::Vector3::zero,
                                                 engine::Quaternion::Euler(0, 0, 0));
    if (!horse)
        engine::Log::Warning("StableController: no display horse for slot " + std::to_string(stableID));
    // Set before AddHorseToStable, which raises the event, so that a listener already finds the
    // kind filled in.
    stable->HorseKind = model->GetHorseKind(occupant);
    stable->AddHorseToStable(horse, model->GetHorseName(stableID), model->GetHorseSellPrice(occupant));
}

void StableController::OnStableChangedEvent(const IntIdEventArgs& args) {
    // Only this place is rebuilt. If the slot is not owned, SpawnStable returns early and the
    // place stays empty.
    ClearPlace(args.ID);
    SpawnStable(args.ID);
    if (StablesCamera* camera = stablesCamera.Get()) camera->Refresh();
}

// --- timers ---

void StableController::StartTimer(const TimerEventArgs& args, const char* description,
                                  void (StableController::*finished)(const TimeDelayActionData&)) {
    if (!IsStableSlot(args.ID)) return;
    const TimeDelayActionData data = TimeDelayActionData::ForStable(args.ID);
    // Work that is already over, for instance when its end passed before this event came, is
    // finished directly and never gets a timer object.
    if (TimeDelay::TimeHasPassed(args.TimerFinishTime)) {
        (this->*finished)(data);
        return;
    }
    engine::GameObject* made = runtime().GetTemplates().Instantiate(timeDelayPrefab, timeDelaysParent.Get());
    TimeDelay* timer = made ? made->GetComponent<TimeDelay>() : nullptr;
    if (!timer) {
        engine::Log::Error("StableController: the timer template has no TimeDelay");
        return;
    }
    timer->Initialise(description, args.TimerFinishTime, args.TotalTime, oversightModel.Get());
    // The callback holds a Ref instead of a bare this and tests it before the call, since the
    // timer is an object of its own and may still fire when the controller is gone.
    engine::Ref<StableController> self(this);
    timer->StartTimerForAction(
        [self, finished](const TimeDelayActionData& done) {
            if (self) (self.Get()->*finished)(done);
        },
        data);
    // One entry serves both upgrades and deliveries of a slot; the finish handlers empty it again.
    stableTimeDelays[static_cast<std::size_t>(args.ID)] = timer;
}

void StableController::OnStableUpgradingEvent(const TimerEventArgs& args) {
    StartTimer(args, UPGRADING_TERM, &StableController::UpgradeStableTimerFinished);
}

void StableController::OnAddingHorseEvent(const TimerEventArgs& args) {
    StartTimer(args, ADDING_HORSE_TERM, &StableController::AddHorseTimerFinished);
}

void StableController::UpgradeStableTimerFinished(const TimeDelayActionData& data) {
    if (!IsStableSlot(data.StableID)) return;
    // Emptied before the model is told, so that a stable rebuilt in answer to the finished upgrade
    // does not pick up the old timer.
    stableTimeDelays[static_cast<std::size_t>(data.StableID)].Reset();
    if (StablesModel* model = stablesModel_.get()) model->FinishStableUpgrade(data.StableID);
}

void StableController::AddHorseTimerFinished(const TimeDelayActionData& data) {
    const int s = data.StableID;
    StablesModel* model = stablesModel_.get();
    if (!IsStableSlot(s) || !model) return;
    stableTimeDelays[static_cast<std::size_t>(s)].Reset();
    // The order matters: the horse needs its look before it counts as at home, because from then
    // on it can be displayed and ridden. The quests and the listeners come last and so see the
    // delivery completed.
    model->GiveBaseLook(s);
    model->FinishAddingHorse(s);
    CheckQuests();
    OnAddHorseTimerFinished.Raise(*this, EventArgs{});
}

void StableController::CheckQuests() const {
    if (OversightModel* hub = oversightModel.Get())
        if (auto* quests = hub->Model<QuestProgressCheck>()) quests->CheckCurrentQuests();
}

// --- the view's and the shop's requests ---

void StableController::AddHorseToStable(const IntIdEventArgs& args) {
    StablesModel* model = stablesModel_.get();
    if (!model) return;
    if (model->GetNumOfFreeStables() <= 0) {
        if (OversightModel* hub = oversightModel.Get()) hub->ShowInfo(NO_FREE_STABLES_TERM);
        return;
    }
    // The argument is a catalogue id while the result is the slot chosen for the horse. A negative
    // slot means that nothing was started, so the camera stays put and no event goes out.
    const int s = model->StartAddingHorseToStable(args.ID);
    if (s < 0) return;
    if (StablesCamera* camera = stablesCamera.Get()) camera->MoveToStable(s);
    OpenStablesView();
    OnHorseAdded.Raise(*this, args);
}

void StableController::OpenStablesView() {
    if (auto* shell = engine::Object::FindObjectOfType<StablesViewOpener>()) shell->ShowStablesView();
}

void StableController::UpgradeStable(const IntIdEventArgs& args) {
    StablesModel* model = stablesModel_.get();
    // The sound depends on the model accepting the upgrade. The stable's new look is not made here
    // but follows from the model's events.
    if (model && model->StartUpgradingStable(args.ID))
        if (auto* sound = SoundManager::Instance()) sound->PlaySpendHorseshoes();
}

void StableController::BuyStable() {
    StablesModel* model = stablesModel_.get();
    if (model && model->BuyStable())
        if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
}

void StableController::SelectHorse(int stableID) {
    StablesModel* model = stablesModel_.get();
    OversightModel* hub = oversightModel.Get();
    if (!model || !hub) return;
    // Brings the model's ownership up to date before the checks below rely on it.
    model->RefreshOwnedStables();
    // A horse on its way has no look yet to ride.
    if (!model->IsOwned(stableID) || !model->HasHorseAtHome(stableID)) return;
    hub->SetSelectedHorse(stableID);
    if (PlayerSpawner* spawner = playerSpawner.Get()) spawner->ChangeHorse(stableID);
}

void StableController::ChangeHorseName(int stableID, const std::string& name) {
    StablesModel* model = stablesModel_.get();
    if (!model || !model->ChangeHorseName(stableID, name)) return;
    // The name is written into the standing object, which spares a rebuild of the stable and its
    // display horse for a change of text.
    if (engine::Transform* place = Place(stableID); place && place->childCount() > 0)
        if (auto* stable = place->GetChild(0)->GetComponent<Stable>()) stable->HorseName = name;
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

void StableController::SellHorseInStable(const IntIdEventArgs& args) {
    const int s = args.ID;
    StablesModel* model = stablesModel_.get();
    // The model must agree to the sale before anything is deleted; a refused sale leaves all the
    // horse's data in place.
    if (!model || !model->SellHorseInStable(s)) return;
    // These stores are keyed by slot, not by horse, so whatever stayed behind would pass to the
    // next horse put in this stable.
    runtime().Single<HorseDataManager>().RemoveHorseData(s);
    runtime().Single<UnlockedAccessoryHolder>().ClearDataForHorse(s);
    model->ResetHorseName(s);
    if (auto* likes = engine::Object::FindObjectOfType<LikesReset>()) likes->ResetLikesForHorse(s);
    if (auto* sound = SoundManager::Instance()) sound->PlayGainConsumable();
    // Runs after every sale, even if another horse was being ridden. It goes through the usual
    // checks, so a slot that is not owned or has no horse at home changes nothing.
    SelectHorse(model->GetFirstHorse());
}

bool StableController::GoToLowestLevelStable() {
    StablesModel* model = stablesModel_.get();
    if (!model) return true;
    const int s = model->GetLowestLevelStable();
    if (s < 0) return true;
    // The camera moves and the view opens even when the stable is busy; the result only tells the
    // caller about that.
    if (StablesCamera* camera = stablesCamera.Get()) camera->MoveToStable(s);
    OpenStablesView();
    return model->StableIsUpgrading(s) || model->IsHorseBeingAdded(s);
}

void StableController::GoToLowestLevelHorse() {
    StablesModel* model = stablesModel_.get();
    OversightModel* hub = oversightModel.Get();
    if (!model || !hub) return;
    // The bank picks the horse by experience and reads the stables from the model passed in. A
    // negative slot means there is no horse to go to.
    const int s = hub->XpAndLevelBank().GetLowestXPHorse(*model);
    if (s < 0) return;
    if (StablesCamera* camera = stablesCamera.Get()) camera->MoveToStable(s);
    OpenStablesView();
}

int StableController::GetNumOwnedHorses() const { return stablesModel_ ? stablesModel_->GetNumberOfHorses() : 0; }

int StableController::GetNumOwnedStables() const { return stablesModel_ ? stablesModel_->GetOwnedStablesCount() : 0; }

void StableController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // Lists just what the scene has to supply; the objects that Awake looks up are not declared.
    refs.Need("stablesParent", stablesParent).Need("stablePrefabs", stablePrefabs)
        .Need("timeDelaysParent", timeDelaysParent).NeedTemplate("timeDelayPrefab", timeDelayPrefab);
}

}
