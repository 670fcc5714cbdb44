#pragma once

#include "core/tables/FoodType.h"
#include "core/hub/CollectFlights.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace QuillmoorGames::Stallwend {

class OversightModel;
class UIFramework;

// Flies the icons of earned amounts into the bank counters; each icon credits its share as it
// lands, so the counters tick up with the arrivals. Each flight keeps its own account, so
// flights in the air together credit exactly their own amounts, and what a flight has not
// credited yet is credited at once when the controller goes with its scene. What the flights
// still owe is also kept in the store (OwedCredits) from the step that starts them; and when its
// scene starts the controller pays whatever a killed run still owed (its flights, a level's
// reward, a race's), being the one part that reaches every bank, and tells the player what it
// paid, with the amounts (PaidBackNotice).
class CollectController : public engine::Behaviour, public CollectFlights {
public:
    CollectController();

    float timeBetweenSpriteSpawn = 0.3f;

    void AddResourcesToBankFromReward(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                      int numGlobalXP) override;
    void AddResourcesToBankFromWorld(int numHorseshoes, int numGems, int numEnergy, int numHorseXP, int numGlobalXP,
                                     engine::Vector3 worldPos) override;
    void AddFoodToBank(FoodType foodType, int num, engine::Vector3 startPos, engine::Vector3 endPos,
                       bool isWorldSpaceObject);
    void CloseReward();

    // One flight's account: the share of the next arriving icon, out of what is pending.
    struct Flight {
        int amount = 0;
        int cap = 1;
        int pending = 0;    // the share rule's count
        int uncredited = 0; // what has not reached the bank yet
        std::function<void(int)> credit;
        std::string owedAccount; // where the store keeps what it owes
    };
    static int GetPointsPerCollectSprite(Flight& flight);

    void Awake() override;
    // Pays what an earlier run still owed, and notes it to be told.
    void Start() override;
    // Tells on the info toast what was paid back (PaidBackNotice) once the toast is free.
    void Update() override;
    void OnDestroy() override;

private:
    enum class Kind { Horseshoes, Gems, Energy, HorseXP, PlayerXP };
    std::function<void(int)> CreditFor(Kind kind);
    std::function<void(int)> FoodCreditFor(FoodType food);
    static std::string OwedAccount(Kind kind);
    // The credit for an owed account, or none for an account no bank takes.
    std::function<void(int)> CreditForAccount(const std::string& account);
    void StartFlight(const std::string& icon, engine::Vector3 from, engine::Vector3 to, bool fromWorld, int amount,
                     int cap, std::function<void(int)> credit, std::string owedAccount);
    engine::Routine Fly(std::shared_ptr<Flight> flight, std::string icon, engine::Vector3 from, engine::Vector3 to,
                        bool fromWorld);
    void Arrive(const std::shared_ptr<Flight>& flight, int share);
    void FlyKinds(engine::Vector3 from, bool fromWorld, int cap, int horseshoes, int gems, int energy, int horseXP,
                  int globalXP);

    engine::Ref<OversightModel> oversightModel;
    engine::Ref<UIFramework> uiFramework;
    std::list<std::shared_ptr<Flight>> flights;
    // What was paid back at a start is still to be told, and since when its toast shows.
    bool paidBackUntold = false;
    std::optional<double> paidBackShownAt;
};

}
