#include "tests/racing/RaceUIFixture.h"

#include "racing/powerups/BoostPowerup.h"
#include "racing/powerups/CollectableMagnet.h"
#include "racing/powerups/MagnetPowerup.h"
#include "racing/powerups/ShieldPowerup.h"
#include "racing/powerups/powerupGUINew.h"

#include "quests/timed/RaceEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/ObjectPool.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace racetest {
namespace {

using RacingScripts::RaceHorsePowerUp;

class PowerupTest : public RaceHudScene {
protected:
    QuillmoorGames::Stallwend::RaceEvents race;

    void SetUp() override {
        LoadRace();
        game.RunFrames(2);
        hud->SetupPowerupGUI(*holder);
        holder->Initialize(race);
        // On the ground at zone 2's speed.
        movement->speed = movement->currentSpeed = movement->previousSpeed = 9;
    }
    static bool Playing(const engine::Ref<GameObject>& effect) {
        auto* system = effect ? effect->GetComponent<engine::render::ParticleSystem>() : nullptr;
        return system && system->isPlaying() && system->emissionEnabled();
    }
};

// A boost on the ground at zone speed 9 runs at 11 until its fuel is gone, then 9 again; its
// button flies in when the fuel is taken and out when it is spent.
TEST_F(PowerupTest, BoostAddsTwoUntilItsFuelIsGone) {
    holder->RefuelBoost();
    game.RunFor(1);
    EXPECT_TRUE(Showing("Boost/Button"));
    EXPECT_FLOAT_EQ(holder->GetBoostFuelPercentage(), 0) << "not active yet";
    holder->ApplyBoost();
    EXPECT_FLOAT_EQ(movement->speed, 11);
    EXPECT_FLOAT_EQ(movement->currentSpeed, 11);
    EXPECT_TRUE(movement->boosting);
    EXPECT_TRUE(Playing(holder->boostParticleSystemParent));
    game.RunFor(1.5);
    EXPECT_NEAR(holder->GetBoostFuelPercentage(), 0.5f, 0.02f);
    EXPECT_LT(gui()->boostFuelSprite->fillAmount(), 0.7f) << "the meter drains with the fuel";
    game.RunFor(2);
    EXPECT_FLOAT_EQ(movement->speed, 9);
    EXPECT_FALSE(movement->boosting);
    EXPECT_FALSE(holder->boostActive);
    EXPECT_FALSE(holder->hasBoostFuel);
    EXPECT_FALSE(Playing(holder->boostParticleSystemParent));
    game.RunFor(1);
    EXPECT_FALSE(Showing("Boost/Button"));
}

// A boost that runs out in mid-jump keeps its speed until the horse lands.
TEST_F(PowerupTest, BoostEndingInMidAirHoldsUntilTheLanding) {
    holder->RefuelBoost();
    holder->ApplyBoost();
    game.RunFor(2.5);
    movement->SetIsJumping(true);
    game.RunFor(1);
    EXPECT_FLOAT_EQ(movement->speed, 11) << "still in the air";
    movement->SetIsJumping(false);
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(movement->speed, 9);
    EXPECT_FALSE(movement->boosting);
}

// Two applies while active add 4; a cease request restores the zone speed at once.
TEST_F(PowerupTest, BoostTwiceAddsFourAndACeaseRestoresTheZoneSpeed) {
    holder->RefuelBoost();
    holder->ApplyBoost();
    holder->ApplyBoost();
    EXPECT_FLOAT_EQ(movement->speed, 13);
    holder->CeaseBoost();
    EXPECT_FLOAT_EQ(movement->speed, 9);
    EXPECT_FALSE(holder->boostActive);
    EXPECT_FALSE(movement->boosting);
}

// Without fuel a boost changes no speed and sets no flag; its button flies out, nothing starts.
TEST_F(PowerupTest, ABoostWithoutFuelStartsNothing) {
    holder->RefuelBoost();
    holder->ApplyBoost();
    game.RunFor(3.5);
    ASSERT_FALSE(holder->boostPowerup->hasFuel);
    int expired = 0;
    holder->FuelExpired.Subscribe(*horse, [&expired](RaceHorsePowerUp&) { ++expired; });
    holder->ApplyBoost();
    EXPECT_EQ(expired, 1);
    EXPECT_FLOAT_EQ(movement->speed, 9);
    EXPECT_FALSE(movement->boosting);
    EXPECT_FALSE(holder->boostActive);
    EXPECT_FALSE(Playing(holder->boostParticleSystemParent));
    game.RunFor(1);
    EXPECT_FALSE(Showing("Boost/Button"));
}

// An active shield refuses to cease: hits neither slow the horse nor cost energy until its
// fuel is out, and then both come back.
TEST_F(PowerupTest, AnActiveShieldRunsUntilItsFuelIsOut) {
    auto* energy = horse->GetComponent<RacingScripts::EnergyDepletionController>();
    energy->canDepleteOnHit = true;
    holder->RefuelShield();
    holder->ApplyShield();
    EXPECT_FALSE(movement->CanSlowDown());
    EXPECT_FALSE(energy->canDepleteOnHit);
    holder->CeaseShield();
    EXPECT_TRUE(holder->shieldActive);
    EXPECT_FALSE(movement->CanSlowDown());
    game.RunFor(4.5);
    EXPECT_FALSE(movement->CanSlowDown());
    game.RunFor(1);
    EXPECT_TRUE(movement->CanSlowDown());
    EXPECT_TRUE(energy->canDepleteOnHit);
    EXPECT_FALSE(holder->shieldActive);
}

// A tank of whole seconds lasts to its frame: a 5 s shield protects through the 300th frame and
// is spent on the 301st, the first past 5 s.
TEST_F(PowerupTest, AFiveSecondShieldProtectsForFiveSeconds) {
    holder->shieldPowerup->SetDuration(5);
    holder->RefuelShield();
    holder->ApplyShield();
    game.RunFrames(300);
    EXPECT_FALSE(movement->CanSlowDown());
    EXPECT_TRUE(holder->shieldPowerup->hasFuel);
    game.RunFrames(1);
    EXPECT_TRUE(movement->CanSlowDown());
    EXPECT_FALSE(holder->shieldPowerup->hasFuel);
}

// With a full duration of 8 s the shield's effect stops when about 2 s remain (remaining / 8
// reaches 0.5 / remaining), the protection itself at 0.
TEST_F(PowerupTest, AnEightSecondShieldsEffectEndsTwoSecondsEarly) {
    holder->shieldPowerup->SetDuration(8);
    holder->RefuelShield();
    holder->ApplyShield();
    game.RunFor(5.8);
    EXPECT_TRUE(Playing(holder->shieldParticleSystemParent)) << "2.2 s left";
    game.RunFor(0.3);
    EXPECT_FALSE(Playing(holder->shieldParticleSystemParent)) << "1.9 s left";
    EXPECT_TRUE(holder->shieldActive);
    EXPECT_FALSE(movement->CanSlowDown());
    game.RunFor(2);
    EXPECT_FALSE(holder->shieldActive);
    EXPECT_TRUE(movement->CanSlowDown());
}

// The race finishing with the magnet active: it stops pulling, its loop stops and every
// button flies out; the shield keeps its protection until its fuel runs out.
TEST_F(PowerupTest, RaceEndAndStartResetEveryKind) {
    holder->RefuelMagnet();
    holder->RefuelShield();
    holder->RefuelBoost();
    holder->ApplyMagnet();
    holder->ApplyShield();
    game.RunFor(1);
    EXPECT_TRUE(Showing("Magnet/Button"));
    auto* attractor = horse->transform().Find(RacingScripts::MagnetPowerup::ATTRACTOR_NAME);
    ASSERT_NE(attractor, nullptr);
    EXPECT_TRUE(attractor->GetComponent<RacingScripts::CollectableMagnet>()->active);
    auto* loop = holder->powerupAudioSources[2].Get();
    EXPECT_TRUE(loop->isPlaying());

    race.RaceFinished.Raise();
    EXPECT_FALSE(attractor->GetComponent<RacingScripts::CollectableMagnet>()->active);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(holder->magnetActive || holder->shieldActive || holder->boostActive);
    EXPECT_FALSE(holder->hasMagnetFuel || holder->hasShieldFuel || holder->hasBoostFuel);
    EXPECT_FALSE(Playing(holder->shieldParticleSystemParent));
    EXPECT_FALSE(movement->CanSlowDown()) << "the shield itself runs on";
    game.RunFor(1);
    for (const char* button : {"Boost/Button", "Magnet/Button", "Shield/Button"}) EXPECT_FALSE(Showing(button)) << button;

    holder->RefuelBoost();
    holder->ApplyBoost();
    race.RaceStarted.Raise();
    EXPECT_FLOAT_EQ(movement->speed, 9);
    EXPECT_FALSE(holder->boostActive);
}

// Fuel taken just before the race resets: the reset's take-out wins over the button's bring-in
// that still waits for its delay, so no empty button is left on screen.
TEST_F(PowerupTest, AButtonWhoseFuelCameJustBeforeTheResetStaysOut) {
    const std::pair<const char*, engine::Event<>*> resets[] = {{"race end", &race.RaceFinished},
                                                               {"race start", &race.RaceStarted}};
    for (const auto& [name, reset] : resets) {
        SCOPED_TRACE(name);
        holder->RefuelBoost();
        game.RunFor(0.1);
        reset->Raise();
        game.RunFor(2);
        EXPECT_FALSE(holder->hasBoostFuel);
        EXPECT_FALSE(Showing("Boost/Button"));
    }
}

// A bought free-run continue fills the shield and starts it at once.
TEST_F(PowerupTest, AFreeRunContinueGivesAFullActiveShield) {
    holder->RefuelAndActivateShield();
    EXPECT_TRUE(holder->hasShieldFuel);
    EXPECT_TRUE(holder->shieldActive);
    EXPECT_FLOAT_EQ(holder->GetShieldFuelPercentage(), 1);
    EXPECT_FALSE(movement->CanSlowDown());
    game.RunFor(1);
    EXPECT_TRUE(Showing("Shield/Button"));
}

// Running through a power-up pickup fills that kind: its button flies in with a full meter;
// a second one while active tops it up without stopping it.
TEST_F(PowerupTest, APowerupPickupFillsItsKind) {
    GameObject* pickup = engine::device::ObjectPool::Current().Take("Pickup_Boost", {0, 0, 30}, engine::Quaternion::identity);
    ASSERT_NE(pickup, nullptr);
    auto& body = horse->AddComponent<engine::SphereCollider>();
    body.radius = 0.5f;
    horse->transform().SetPosition({0, 0, 30});
    game.RunFrames(2);
    EXPECT_TRUE(holder->hasBoostFuel);
    game.RunFor(1);
    EXPECT_TRUE(Showing("Boost/Button"));
    EXPECT_FLOAT_EQ(gui()->boostFuelSprite->fillAmount(), 1);
    holder->ApplyBoost();
    game.RunFor(1);
    holder->RefuelBoost();
    EXPECT_TRUE(holder->boostActive);
    EXPECT_FLOAT_EQ(holder->GetBoostFuelPercentage(), 1);
}

// A pickup run into after the finish (the frame after the horse crossed the line) gives no fuel
// and brings in no button over the results; once the next race starts pickups fill again.
TEST_F(PowerupTest, APickupAfterTheFinishGivesNoFuelUntilTheNextStart) {
    auto& body = horse->AddComponent<engine::SphereCollider>();
    body.radius = 0.5f;
    race.RaceFinished.Raise();
    GameObject* pickup = engine::device::ObjectPool::Current().Take("Pickup_Boost", {0, 0, 30}, engine::Quaternion::identity);
    ASSERT_NE(pickup, nullptr);
    horse->transform().SetPosition({0, 0, 30});
    game.RunFor(1);
    EXPECT_FALSE(holder->hasBoostFuel);
    EXPECT_FALSE(Showing("Boost/Button"));

    race.RaceStarted.Raise();
    horse->transform().SetPosition({0, 0, 0});
    game.RunFrames(2);
    ASSERT_NE(engine::device::ObjectPool::Current().Take("Pickup_Boost", {0, 0, 30}, engine::Quaternion::identity), nullptr);
    horse->transform().SetPosition({0, 0, 30});
    game.RunFor(1);
    EXPECT_TRUE(holder->hasBoostFuel);
    EXPECT_TRUE(Showing("Boost/Button"));
}

}
}
