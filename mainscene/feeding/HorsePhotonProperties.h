#pragma once

#include "horses/feeding/RiddenHorseProperties.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine::net {
class Player;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

// Tells the room the local player's level ("PlayerLevel") and the energy of the horse being
// ridden ("EnergyValue", sent as a float), and reads them back for other players' horses.
class HorsePhotonProperties : public engine::Behaviour, public RiddenHorseProperties {
public:
    static constexpr const char* ENERGY_KEY = "EnergyValue";
    static constexpr const char* PLAYER_LEVEL_KEY = "PlayerLevel";

    int currentHorse() const { return currentHorse_; }
    void SetCurrentHorse(int horseID) override;

    // What a peer published, read with its kind checked: a missing, mistyped, negative or
    // non-finite energy reads 0; a level reads onto 1..40, and 1 when absent.
    static float GetEnergyForHorse(const engine::net::Player& player);
    static int GetPlayerLevel(const engine::net::Player& player);

    void Awake() override;
    void Start() override;

private:
    void PublishEnergy() const;
    void PublishLevel(int level) const;

    engine::Ref<OversightModel> oversightModel;
    int currentHorse_ = 0;
    std::vector<engine::Subscription> subscriptions;
};

}
