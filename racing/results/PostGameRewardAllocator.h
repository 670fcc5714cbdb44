#pragma once

#include "racing/flow/RaceRewardSequence.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <deque>
#include <memory>

namespace QuillmoorGames::Stallwend {
class CurrencyBank;
class OversightModel;
class XPandLevelBank;
}

namespace RacingScripts {

class CollectableHandler;
class RacingViewGUICallerScript;

// Turns the placing the master hands the local finisher into the placement reward (half of
// the level's horseshoes per race, by placing, and the horse XP of the horse's level), shows
// the results `time` seconds later and pays the reward a second after that. A reward still
// waiting when the scene ends (a quest claim, leaving the race, Home) is paid at once. The
// reward is owed in the store (OwedCredits) from the step the placing arrives in, with what the
// finish stored and the horse level-up it brings, so a game killed while it waits is paid when
// it next starts, and shown its level-up.
class PostGameRewardAllocator : public engine::Behaviour, public RaceRewardSequence {
public:
    engine::Ref<CollectableHandler> collectableStorer;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<RacingViewGUICallerScript> raceGUICaller;
    int placement = 0;
    int horseshoeReward = 0;
    int horseXPReward = 0;
    int gemReward = 0;

    void StartPostRaceRewardSequence(int placement, float time) override;
    void CalculateHorseshoeReward(int placement);
    void CalculateHorseXP(int placement);
    void ShowPostRaceGUI();
    void GiveRewards();
    // Placement rewards scheduled and not yet paid.
    int pendingPayments() const { return static_cast<int>(pending.size()); }

    void Awake() override;
    void OnDestroy() override;

private:
    // One placing's reward, with the banks and the horse it goes to, so that it can still be
    // paid when the hub has gone first.
    struct Payment {
        int horseshoes = 0, gems = 0, horseXP = 0;
        int horse = -1;
        std::shared_ptr<QuillmoorGames::Stallwend::CurrencyBank> currency;
        std::shared_ptr<QuillmoorGames::Stallwend::XPandLevelBank> xp;
    };
    void Pay(const Payment& payment);

    std::deque<Payment> pending;
};

}
