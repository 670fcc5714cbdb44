/*
 * Turns earned amounts into flying icons and pays each share into a bank as its icon lands. An
 * amount enters through StartFlight, which books it as owed in the store and lists a Flight. Fly
 * then sends the icons one after another, and Arrive takes each landed share off the store and
 * passes it to the flight's credit function. OnDestroy settles the flights still listed, while
 * Start and Update pay and announce what the store held from before. The stored debt and a
 * flight's uncredited count must go down in the same step as the credit, or value is lost or paid
 * twice.
 */
#include "ui/CollectController.h"

#include "core/banks/OwedCredits.h"
#include "core/hub/OversightModel.h"
#include "core/hub/StableSlots.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "ui/DestroyUIObject.h"
#include "ui/FoodStock.h"
#include "ui/PaidBackNotice.h"
#include "ui/UIFramework.h"

#include <charconv>
#include <cmath>
#include <string>

namespace QuillmoorGames::Stallwend {

namespace {
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& anchor) {
    return anchor ? anchor->transform().position() : engine::Vector3::zero;
}
}

// Invoke finds CloseReward by this name, so the string must match the one used in
// AddResourcesToBankFromReward.
CollectController::CollectController() { RegisterMethod("CloseReward", &CollectController::CloseReward); }

void CollectController::Awake() {
    oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
}

void CollectController::Start() {
    OwedCredits owed(runtime().GetProtectedPrefs());
    std::vector<std::pair<std::string, int>> paid;
    for (const auto& [account, held] : owed.Accounts()) {
        auto credit = CreditForAccount(account);
        // What Take returns, not the listed amount, is what gets credited and later told.
        const int amount = owed.Take(account, held);
        if (credit) {
            credit(amount);
            paid.emplace_back(account, amount);
        } else {
            engine::Log::Warning("CollectController: no bank takes the " + std::to_string(amount) + " owed as \"" +
                                 account + "\"; dropped");
        }
    }
    // Told with the payment's own step: a kill before the toast leaves it for the next start.
    PaidBackNotice::Note(runtime().GetPrefs(), paid);
    // Asks the store rather than paid, so a notice left untold by an earlier run counts even when
    // nothing was paid now.
    paidBackUntold = PaidBackNotice::Untold(runtime().GetPrefs());
}

// Works in two phases told apart by paidBackShownAt: first it waits for a free toast and shows the
// text, then it waits out the show time before the notice is cleared from the store.
void CollectController::Update() {
    if (!paidBackUntold) return;
    UIFramework* framework = uiFramework.Get();
    if (!framework) return;
    const double now = runtime().GetTime().unscaledTime();
    if (!paidBackShownAt) {
        if (!framework->canShowInfo()) return;
        // Without a text to show, control falls through to Told, so an entry that yields no words
        // does not keep this waiting.
        if (const std::optional<std::string> text = PaidBackNotice::Text(runtime())) {
            framework->ShowInfoText(*text);
            paidBackShownAt = now;
            return;
        }
    } else if (now - *paidBackShownAt < UIFramework::INFO_SHOW_TIME) {
        return;
    }
    PaidBackNotice::Told(runtime().GetPrefs());
    paidBackUntold = false;
}

// Tries whole account names first, then the form with a slot number. A plain horse account gets
// the credit that follows the selected horse, while a numbered one pays that very slot whichever
// horse is selected.
std::function<void(int)> CollectController::CreditForAccount(const std::string& account) {
    for (const Kind kind : {Kind::Horseshoes, Kind::Gems, Kind::Energy, Kind::HorseXP, Kind::PlayerXP})
        if (account == OwedAccount(kind)) return CreditFor(kind);
    for (int food = 0; IsFoodType(food); ++food)
        if (account == OwedCredits::FoodOf(food)) return FoodCreditFor(static_cast<FoodType>(food));
    // Horse XP or energy owed to one stable slot: "HorseXP.3", "Energy.0".
    auto* hub = oversightModel.Get();
    const auto slotAfter = [&](const std::string& kind) {
        const std::string prefix = kind + ".";
        // Stays -1 when from_chars fails, for instance on a number too large for int, so such an
        // account yields no slot.
        int slot = -1;
        if (!account.starts_with(prefix)) return -1;
        const char* digits = account.data() + prefix.size();
        const char* end = account.data() + account.size();
        // The digits must fill the rest of the name: "HorseXP.3" gives 3 if that is a stable slot,
        // while "HorseXP." and "HorseXP.3x" give -1.
        if (std::from_chars(digits, end, slot).ptr != end || digits == end || !IsStableSlot(slot)) return -1;
        return slot;
    };
    if (!hub) return {};
    if (const int slot = slotAfter(OwedCredits::HORSE_XP); slot >= 0)
        return [bank = hub->SharedXpAndLevelBank(), slot](int n) { bank->AddHorseXP(slot, n); };
    if (const int slot = slotAfter(OwedCredits::ENERGY); slot >= 0)
        return [bank = hub->SharedEnergyBank(), slot](int n) { bank->AddEnergy(slot, n); };
    return {};
}

void CollectController::OnDestroy() {
    // Icons still in the air, or not yet sent, go with the scene; their value does not.
    OwedCredits owed(runtime().GetProtectedPrefs());
    // The list is moved out first, so nothing that touches the member while the credits run can
    // disturb this loop.
    auto landing = std::move(flights);
    for (const auto& flight : landing) {
        const int paid = owed.Take(flight->owedAccount, flight->uncredited);
        if (paid > 0 && flight->credit) flight->credit(paid);
        // An Arrive that still comes for this flight is now clamped to a share of 0 and pays
        // nothing a second time.
        flight->uncredited = 0;
    }
}

std::string CollectController::OwedAccount(Kind kind) {
    switch (kind) {
    case Kind::Horseshoes: return OwedCredits::HORSESHOES;
    case Kind::Gems: return OwedCredits::GEMS;
    case Kind::Energy: return OwedCredits::ENERGY;
    case Kind::HorseXP: return OwedCredits::HORSE_XP;
    case Kind::PlayerXP: return OwedCredits::PLAYER_XP;
    }
    return "Unknown";
}

// Splits an amount so that the icons' shares add up to it exactly. Each call divides pending by
// cap, rounded up, and lowers pending by one, not by the share. With an amount of 7 and a cap of
// 5, the calls see 7, 6, 5, 5, 5 and return 2, 2, 1, 1, 1.
int CollectController::GetPointsPerCollectSprite(Flight& flight) {
    if (flight.pending <= flight.cap) return 1;
    // Adding cap - 1 makes the integer division round up: 6 pending with a cap of 5 gives 10 / 5 =
    // 2.
    const int share = (flight.pending + flight.cap - 1) / flight.cap;
    --flight.pending;
    return share;
}

std::function<void(int)> CollectController::CreditFor(Kind kind) {
    // The banks are shared, so that icons still flying when the hub goes can be credited.
    auto* hub = oversightModel.Get();
    if (!hub) return {};
    engine::Ref<OversightModel> hubRef(hub);
    // Remembers the last selection read, for use once the hub is gone. It is shared so that copies
    // of the credit function see the same value.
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
        // GiveReward, like SetReward below, takes global XP, horse XP and energy in the reverse of
        // this method's order. As they are plain ints, a mix-up would compile unnoticed.
        if (auto* hub = oversightModel.Get()) hub->GiveReward(numHorseshoes, numGems, numGlobalXP, numHorseXP, numEnergy);
        return;
    }
    framework->SetReward(*framework->reward, numHorseshoes, numGems, numGlobalXP, numHorseXP, numEnergy);
    framework->MoveIn(*framework->reward, 0.0f);
    Invoke("CloseReward", 2.0);
    // The icons start at the panel, not in the world, so fromWorld is false and the reward cap
    // applies.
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
                    CreditFor(Kind::Horseshoes), OwedAccount(Kind::Horseshoes));
    // Horseshoes are passed as 0 because they already fly above; StartFlight drops a zero amount.
    FlyKinds(worldPos, true, framework->maxWorldCollectSprites, 0, numGems, numEnergy, numHorseXP, numGlobalXP);
}

// Uses the UI framework unchecked, so a caller must have tested it, as both callers here do.
void CollectController::FlyKinds(engine::Vector3 from, bool fromWorld, int cap, int horseshoes, int gems, int energy,
                                 int horseXP, int globalXP) {
    auto* f = uiFramework.Get();
    const auto fly = [&](const std::string& icon, const engine::Ref<engine::GameObject>& bank, int amount, Kind kind) {
        StartFlight(icon, from, PositionOf(bank), fromWorld, amount, cap, CreditFor(kind), OwedAccount(kind));
    };
    fly(f->collectHorseshoe, f->horseshoeBank, horseshoes, Kind::Horseshoes);
    fly(f->collectGem, f->gemBank, gems, Kind::Gems);
    fly(f->collectEnergy, f->energyBank, energy, Kind::Energy);
    fly(f->collectHorseXP, f->horseXpBank, horseXP, Kind::HorseXP);
    fly(f->collectGlobalXP, f->globalXpBank, globalXP, Kind::PlayerXP);
}

void CollectController::AddFoodToBank(FoodType foodType, int num, engine::Vector3 startPos, engine::Vector3 endPos,
                                      bool isWorldSpaceObject) {
    const int food = static_cast<int>(foodType);
    // Tested first because the number indexes collectFoodPrefabs further down.
    if (!IsFoodType(food)) {
        engine::Log::Warning("CollectController: no food flight for food " + std::to_string(food));
        return;
    }
    auto credit = FoodCreditFor(foodType);
    if (!credit) {
        engine::Log::Warning("CollectController: no food stock in this scene");
        return;
    }
    auto* framework = uiFramework.Get();
    // Without icons to fly, the food still reaches the stock.
    if (!framework) {
        // StartFlight, which turns away zero and negative amounts, is not reached on this path, so
        // the test is made here.
        if (num > 0) credit(num);
        return;
    }
    const int cap = isWorldSpaceObject ? framework->maxWorldCollectSprites : framework->maxRewardCollectSprites;
    StartFlight(framework->collectFoodPrefabs[food], startPos, endPos, isWorldSpaceObject, num, cap, credit,
                OwedCredits::FoodOf(food));
}

// Gives an empty function when there is no hub or no stock; callers test for that before paying.
std::function<void(int)> CollectController::FoodCreditFor(FoodType food) {
    auto* hub = oversightModel.Get();
    auto stock = hub ? hub->SharedModel<FoodStock>() : nullptr;
    if (!stock) return {};
    return [stock, food](int n) { stock->AddFood(food, n); };
}

// Invoked two seconds after the panel moved in, by which time the framework or the panel may be
// gone, so both are tested again.
void CollectController::CloseReward() {
    if (auto* framework = uiFramework.Get(); framework && framework->reward) framework->MoveOut(*framework->reward);
}

void CollectController::StartFlight(const std::string& icon, engine::Vector3 from, engine::Vector3 to, bool fromWorld,
                                    int amount, int cap, std::function<void(int)> credit, std::string owedAccount) {
    if (amount <= 0) return;
    auto flight = std::make_shared<Flight>();
    flight->amount = amount;
    // GetPointsPerCollectSprite divides by the cap and Fly uses it as the icon limit, so it must
    // be at least 1.
    flight->cap = cap > 0 ? cap : 1;
    flight->pending = amount;
    flight->uncredited = amount;
    flight->credit = std::move(credit);
    flight->owedAccount = std::move(owedAccount);
    // In the same step as what the action took: a kill from here on still finds it owed.
    OwedCredits(runtime().GetProtectedPrefs()).Owe(flight->owedAccount, amount);
    // Listed before the coroutine starts, so that OnDestroy and the removal in Arrive can find the
    // flight from its first icon on.
    flights.push_back(flight);
    StartCoroutine(Fly(flight, icon, from, to, fromWorld));
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first wait.
engine::Routine CollectController::Fly(std::shared_ptr<Flight> flight, std::string icon, engine::Vector3 from,
                                       engine::Vector3 to, bool fromWorld) {
    // An amount of 3 with a cap of 8 sends 3 icons, an amount of 20 sends 8.
    const int icons = std::min(flight->amount, flight->cap);
    for (int i = 0; i < icons; ++i) {
        // Looked up again on each pass, as the framework may go while the coroutine waits.
        auto* framework = uiFramework.Get();
        engine::GameObject* made = framework ? framework->SetAndFlyCollectItem(icon, from, to, true, fromWorld) : nullptr;
        auto* end = made ? made->GetComponent<DestroyUIObject>() : nullptr;
        if (!end) {
            // An icon that cannot fly still delivers its share.
            Arrive(flight, GetPointsPerCollectSprite(*flight));
        } else {
            // With a cap of 1 the single icon stands for the whole amount, so its value is known
            // now; otherwise shares are worked out only on landing.
            if (flight->cap == 1) end->value = static_cast<float>(flight->amount);
            // The share is drawn at landing, so the larger shares go to the icons that land first.
            // The captured pointer keeps the flight alive after this coroutine has ended.
            Listen(end->ObjectDestroyed,
                   [this, flight](DestroyUIObject&, const EventArgs&) { Arrive(flight, GetPointsPerCollectSprite(*flight)); });
        }
        // There is no wait after the last icon: five icons at the default 0.3 seconds leave within
        // 1.2 seconds.
        if (i + 1 < icons) co_await engine::WaitForSeconds{timeBetweenSpriteSpawn};
    }
}

void CollectController::Arrive(const std::shared_ptr<Flight>& flight, int share) {
    share = std::min(share, flight->uncredited);
    if (share <= 0) return;
    // Lowered before the credit runs, so anything the credit sets off sees this share as already
    // settled.
    flight->uncredited -= share;
    // Off the stored debt in the step that pays it; a wiped profile owes nothing any more.
    const int paid = OwedCredits(runtime().GetProtectedPrefs()).Take(flight->owedAccount, share);
    if (paid > 0 && flight->credit) flight->credit(paid);
    // Compares pointers, so another flight with the same account and amount stays listed.
    if (flight->uncredited == 0) flights.remove(flight);
}

}
