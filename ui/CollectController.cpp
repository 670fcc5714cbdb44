#include "ui/CollectController.h"

#include "core/hub/OversightModel.h"
#include "engine/core/Log.h"
#include "ui/DestroyUIObject.h"
#include "ui/FoodStock.h"
#include "ui/UIFramework.h"

#include <cmath>
#include <string>

namespace QuillmoorGames::Stallwend {

namespace {
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& anchor) {
    return anchor ? anchor->transform().position() : engine::Vector3::zero;
}
}

CollectController::CollectController() { RegisterMethod("CloseReward", &CollectController::CloseReward); }

void CollectController::Awake() {
    oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
}

void CollectController::OnDestroy() {
    // Icons still in the air, or not yet sent, go with the scene; their value does not.
    auto landing = std::move(flights);
    for (const auto& flight : landing) {
        if (flight->uncredited > 0 && flight->credit) flight->credit(flight->uncredited);
        flight->uncredited = 0;
    }
}

int CollectController::GetPointsPerCollectSprite(Flight& flight) {
    if (flight.pending <= flight.cap) return 1;
    const int share = (flight.pending + flight.cap - 1) / flight.cap;
    --flight.pending;
    return share;
}

std::function<void(int)> CollectController::CreditFor(Kind kind) {
    // The banks are shared, so that icons still flying when the hub goes can be credited.
    auto* hub = oversightModel.Get();
    if (!hub) return {};
    engine::Ref<OversightModel> hubRef(hub);
    auto slot = std::make_shared<int>(hub->SelectedHorse());
    // The selected horse is read when the icon lands.
    auto selected = [hubRef, slot] {
        if (hubRef) *slot = hubRef->SelectedHorse();
        return *slot;
    };
    switch (kind) {
        case Kind::Horseshoes: return [bank = hub->SharedCurrencyBank()](int n) { bank->AddHorseshoes(n); };
        case Kind::Gems: return [bank = hub->SharedCurrencyBank()](int n) { bank->AddGems(n); };
        case Kind::PlayerXP: return [bank = hub->SharedXpAndLevelBank()](int n) { bank->AddPlayerXP(n); };
        case Kind::Energy:
            return [bank = hub->SharedEnergyBank(), selected](int n) {
                if (const int s = selected(); s >= 0) bank->AddEnergy(s, n);
            };
        case Kind::HorseXP:
            return [bank = hub->SharedXpAndLevelBank(), selected](int n) {
                if (const int s = selected(); s >= 0) bank->AddHorseXP(s, n);
            };
    }
    return {};
}

void CollectController::AddResourcesToBankFromReward(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                                     int numGlobalXP) {
    auto* framework = uiFramework.Get();
    if (!framework || !framework->reward) {
        engine::Log::Error("CollectController: no UI framework with a reward panel; the reward is paid at once");
        if (auto* hub = oversightModel.Get()) hub->GiveReward(numHorseshoes, numGems, numGlobalXP, numHorseXP, numEnergy);
        return;
    }
    framework->SetReward(*framework->reward, numHorseshoes, numGems, numGlobalXP, numHorseXP, numEnergy);
    framework->MoveIn(*framework->reward, 0.0f);
    Invoke("CloseReward", 2.0);
    FlyKinds(framework->reward->transform().position(), false, framework->maxRewardCollectSprites, numHorseshoes,
             numGems, numEnergy, numHorseXP, numGlobalXP);
}

void CollectController::AddResourcesToBankFromWorld(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                                    int numGlobalXP, engine::Vector3 worldPos) {
    auto* framework = uiFramework.Get();
    if (!framework) {
        if (auto* hub = oversightModel.Get()) hub->GiveReward(numHorseshoes, numGems, numGlobalXP, numHorseXP, numEnergy);
        return;
    }
    // One horseshoe icon carries the whole amount.
    if (numHorseshoes > 0)
        StartFlight(framework->collectHorseshoe, worldPos, PositionOf(framework->horseshoeBank), true, numHorseshoes, 1,
                    CreditFor(Kind::Horseshoes));
    FlyKinds(worldPos, true, framework->maxWorldCollectSprites, 0, numGems, numEnergy, numHorseXP, numGlobalXP);
}

void CollectController::FlyKinds(engine::Vector3 from, bool fromWorld, int cap, int horseshoes, int gems, int energy,
                                 int horseXP, int globalXP) {
    auto* f = uiFramework.Get();
    StartFlight(f->collectHorseshoe, from, PositionOf(f->horseshoeBank), fromWorld, horseshoes, cap,
                CreditFor(Kind::Horseshoes));
    StartFlight(f->collectGem, from, PositionOf(f->gemBank), fromWorld, gems, cap, CreditFor(Kind::Gems));
    StartFlight(f->collectEnergy, from, PositionOf(f->energyBank), fromWorld, energy, cap, CreditFor(Kind::Energy));
    StartFlight(f->collectHorseXP, from, PositionOf(f->horseXpBank), fromWorld, horseXP, cap, CreditFor(Kind::HorseXP));
    StartFlight(f->collectGlobalXP, from, PositionOf(f->globalXpBank), fromWorld, globalXP, cap,
                CreditFor(Kind::PlayerXP));
}

void CollectController::AddFoodToBank(FoodType foodType, int num, engine::Vector3 startPos, engine::Vector3 endPos,
                                      bool isWorldSpaceObject) {
    const int food = static_cast<int>(foodType);
    if (!IsFoodType(food)) {
        engine::Log::Warning("CollectController: no food flight for food " + std::to_string(food));
        return;
    }
    auto* hub = oversightModel.Get();
    auto stock = hub ? hub->SharedModel<FoodStock>() : nullptr;
    if (!stock) {
        engine::Log::Warning("CollectController: no food stock in this scene");
        return;
    }
    auto credit = [stock, foodType](int n) { stock->AddFood(foodType, n); };
    auto* framework = uiFramework.Get();
    // Without icons to fly, the food still reaches the stock.
    if (!framework) {
        if (num > 0) credit(num);
        return;
    }
    const int cap = isWorldSpaceObject ? framework->maxWorldCollectSprites : framework->maxRewardCollectSprites;
    StartFlight(framework->collectFoodPrefabs[food], startPos, endPos, isWorldSpaceObject, num, cap, credit);
}

void CollectController::CloseReward() {
    if (auto* framework = uiFramework.Get(); framework && framework->reward) framework->MoveOut(*framework->reward);
}

void CollectController::StartFlight(const std::string& icon, engine::Vector3 from, engine::Vector3 to, bool fromWorld,
                                    int amount, int cap, std::function<void(int)> credit) {
    if (amount <= 0) return;
    auto flight = std::make_shared<Flight>();
    flight->amount = amount;
    flight->cap = cap > 0 ? cap : 1;
    flight->pending = amount;
    flight->uncredited = amount;
    flight->credit = std::move(credit);
    flights.push_back(flight);
    StartCoroutine(Fly(flight, icon, from, to, fromWorld));
}

engine::Routine CollectController::Fly(std::shared_ptr<Flight> flight, std::string icon, engine::Vector3 from,
                                       engine::Vector3 to, bool fromWorld) {
    const int icons = std::min(flight->amount, flight->cap);
    for (int i = 0; i < icons; ++i) {
        auto* framework = uiFramework.Get();
        engine::GameObject* made = framework ? framework->SetAndFlyCollectItem(icon, from, to, true, fromWorld) : nullptr;
        auto* end = made ? made->GetComponent<DestroyUIObject>() : nullptr;
        if (!end) {
            // An icon that cannot fly still delivers its share.
            Arrive(flight, GetPointsPerCollectSprite(*flight));
        } else {
            if (flight->cap == 1) end->value = static_cast<float>(flight->amount);
            Listen(end->ObjectDestroyed,
                   [this, flight](DestroyUIObject&, const EventArgs&) { Arrive(flight, GetPointsPerCollectSprite(*flight)); });
        }
        if (i + 1 < icons) co_await engine::WaitForSeconds{timeBetweenSpriteSpawn};
    }
}

void CollectController::Arrive(const std::shared_ptr<Flight>& flight, int share) {
    share = std::min(share, flight->uncredited);
    if (share <= 0) return;
    flight->uncredited -= share;
    if (flight->credit) flight->credit(share);
    if (flight->uncredited == 0) flights.remove(flight);
}

}
