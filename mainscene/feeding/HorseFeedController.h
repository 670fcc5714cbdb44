#pragma once

#include "core/sound/SoundManager.h"
#include "horses/feeding/FeedableHorse.h"

#include "engine/core/Behaviour.h"

#include <memory>

namespace engine::anim {
class Animator;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::net {
class NetworkView;
}

namespace QuillmoorGames::Stallwend {
class EnergyBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FeedUI;

// The eating of one horse body (ridden, racing or on show in a stable): foods that reach it
// less than a second apart sum into one meal, which is handed to the feeding panel a second
// after the last. Food given to another player's horse is sent to its owner as the food's
// kind, and the owner's copy eats it as a gift, worth what the owner's own table says; a meal
// with a gift in it is paid straight to the energy bank, with or without a feeding panel.
class HorseFeedController : public engine::Behaviour, public FeedableHorse {
public:
    static constexpr const char* GIFT_RPC = "GiveFoodToCurrentHorse";
    static constexpr const char* EATING_PARAM = "eating";
    static constexpr double timeToWaitBeforeReward = 1.0;

    HorseFeedController();

    // The stable slot the food goes to; -1 while the local panel targets it as another
    // player's horse.
    int ID = -1;
    Clip eatingSound;

    bool eating() const { return eating_; }
    int energyToAdd() const { return energyToAdd_; }
    bool fedByRemotePlayer() const { return fedByRemotePlayer_; }

    void SetFeedingSlot(int stableID) override { ID = stableID; }
    // One food from the panel reaches the horse: eaten here when the horse is the player's,
    // sent to its owner when it is another player's.
    void Eat(FeedUI& feedUI, int foodType);
    void StartEating();
    void StopEating();
    void GiveFoodToRemoteHorse(int foodType);
    // The gift's remote call on the owner's copy of its horse.
    void GiveFoodToCurrentHorse(int foodType);
    void EatFromFoodGift(int foodType);
    // The local player's horse: its own network horse or a local display horse.
    bool IsOwnHorse() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The panel is none for a gift.
    void EatFood(FeedUI* ui, int foodType);
    bool AcceptsGift(int foodType) const;
    engine::net::NetworkView* View() const;

    bool eating_ = false;
    double timeSinceLastFeed = 0;
    int energyToAdd_ = 0;
    bool fedByRemotePlayer_ = false;
    engine::Ref<FeedUI> feedUI;
    // Where a gift is paid, and a meal still summing when the panel has gone first.
    std::shared_ptr<EnergyBank> energyBank;
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::audio::AudioSource> audioSource;
};

}
