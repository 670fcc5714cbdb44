/*
 * Mirrors the local player's level and the ridden horse's energy into network player properties,
 * and decodes the same properties of a peer. Start publishes the level and subscribes to both
 * banks. Energy goes out when SetCurrentHorse names a horse, or when the bank reports a change for
 * that horse. The values are written as a float and a 32-bit integer, the types the static readers
 * ask for.
 */
#include "mainscene/feeding/HorsePhotonProperties.h"

#include "core/banks/EnergyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/PlayerLevelReward.h"

#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace QuillmoorGames::Stallwend::MainScene {

void HorsePhotonProperties::Awake() {
    oversightModel = FindObjectOfType<OversightModel>();
    if (OversightModel* hub = oversightModel.Get()) currentHorse_ = hub->SelectedHorse();
}

void HorsePhotonProperties::Start() {
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    // Sent once here because the subscription below reports only later changes.
    PublishLevel(hub->XpAndLevelBank().PlayerLevel());
    subscriptions.push_back(hub->EnergyBank().EnergyValueChanged.Subscribe([this](EnergyBank&, const IntIdEventArgs& args) {
        // Changes to other horses are skipped, since the room holds one energy value per player.
        if (args.ID == currentHorse_) PublishEnergy();
    }));
    subscriptions.push_back(hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs& args) { PublishLevel(args.ID); }));
}

void HorsePhotonProperties::SetCurrentHorse(int horseID) {
    currentHorse_ = horseID;
    // Without this the room would keep the previous horse's energy until the new one's next
    // changed.
    PublishEnergy();
}

void HorsePhotonProperties::PublishEnergy() const {
    const OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    const float energy = static_cast<float>(hub->EnergyBank().GetHorseEnergy(currentHorse_));
    runtime().Single<engine::net::Client>().SetLocalPlayerProperties({{ENERGY_KEY, engine::net::Value(energy)}});
}

void HorsePhotonProperties::PublishLevel(int level) const {
    runtime().Single<engine::net::Client>().SetLocalPlayerProperties(
        {{PLAYER_LEVEL_KEY, engine::net::Value(static_cast<std::int32_t>(level))}});
}

float HorsePhotonProperties::GetEnergyForHorse(const engine::net::Player& player) {
    const float energy = player.GetOr<float>(ENERGY_KEY, 0.0f);
    return std::isfinite(energy) && energy > 0.0f ? energy : 0.0f;
}

int HorsePhotonProperties::GetPlayerLevel(const engine::net::Player& player) {
    // A published 0 reads as 1, and a level above the maximum reads as the maximum.
    return std::clamp<int>(player.GetOr<std::int32_t>(PLAYER_LEVEL_KEY, 1), 1, PlayerLevelReward::MAX_PLAYER_LEVEL);
}

}
