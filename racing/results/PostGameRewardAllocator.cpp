/*
 * Works out a finisher's reward, records it as owed at once and pays it later from a queue.
 * StartPostRaceRewardSequence computes the amounts, queues a Payment, books it in OwedCredits and
 * schedules ShowPostRaceGUI and then GiveRewards by name. Each GiveRewards call pays the oldest
 * entry, and Pay takes the amounts back out of OwedCredits, so booking has to come before paying.
 * OnDestroy empties the queue through the same path.
 */
#include "racing/results/PostGameRewardAllocator.h"

#include "racing/collectables/CollectableHandler.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/results/RaceRewardDivisor.h"

#include "core/banks/OwedCredits.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::OwedCredits;
using QuillmoorGames::Stallwend::OversightModel;

void PostGameRewardAllocator::Awake() {
    // References already set are kept; the scene is searched only for the empty ones.
    if (!collectableStorer) collectableStorer = engine::GameObject::FindObjectOfType<CollectableHandler>();
    if (!oversightModel) oversightModel = engine::GameObject::FindObjectOfType<OversightModel>();
    if (!raceGUICaller) raceGUICaller = engine::GameObject::FindObjectOfType<RacingViewGUICallerScript>();
    RegisterMethod("ShowPostRaceGUI", &PostGameRewardAllocator::ShowPostRaceGUI);
    RegisterMethod("GiveRewards", &PostGameRewardAllocator::GiveRewards);
}

void PostGameRewardAllocator::CalculateHorseshoeReward(int place) {
    horseshoeReward = 0;
    const OversightModel* hub = oversightModel.Get();
    if (!hub || place <= 0) return;
    const int level = hub->XpAndLevelBank().PlayerLevel();
    const auto& grind = DifficultyCurves::HorseshoeGrindPerLevel;
    const int divisor = RaceRewardDivisor::Divisor(*hub);
    // The level indexes the table and the divisor divides, so both are checked first; at player
    // level 0 the reward stays 0.
    if (level < 0 || level >= static_cast<int>(grind.size()) || divisor <= 0) return;
    // Integer division drops the remainder at each step: a table value of 100 with divisor 2 and
    // place 3 goes 50, 25, 8.
    horseshoeReward = grind[static_cast<std::size_t>(level)] / 2 / divisor / place;
}

void PostGameRewardAllocator::CalculateHorseXP(int place) {
    horseXPReward = 0;
    const OversightModel* hub = oversightModel.Get();
    if (!hub || place <= 0) return;
    const int horseLevel = hub->GetCurrentHorseLevel();
    const auto& table = DifficultyCurves::XPGainPerRace;
    if (horseLevel < 0 || horseLevel >= static_cast<int>(table.size())) return;
    // Second place gets half of the winner's XP, third place a third, rounded down.
    horseXPReward = table[static_cast<std::size_t>(horseLevel)] / place;
}

void PostGameRewardAllocator::StartPostRaceRewardSequence(int place, float time) {
    placement = place;
    CalculateHorseshoeReward(place);
    CalculateHorseXP(place);
    if (OversightModel* hub = oversightModel.Get()) {
        pending.push_back({horseshoeReward, gemReward, horseXPReward, hub->SelectedHorse(), hub->SharedCurrencyBank(),
                           hub->SharedXpAndLevelBank()});
        const Payment& payment = pending.back();
        OwedCredits owed(runtime().GetProtectedPrefs());
        owed.Owe(OwedCredits::HORSESHOES, payment.horseshoes);
        owed.Owe(OwedCredits::GEMS, payment.gems);
        if (payment.horse >= 0) {
            const std::string account = OwedCredits::HorseXPOf(payment.horse);
            // Booked before the level check, which reads this account back to find the level the
            // horse will have once paid.
            owed.Owe(account, payment.horseXP);
            // A level the owed XP reaches is earned with it: its panel is due from this step on,
            // also when the XP is paid only at the next start.
            const auto* xp = payment.xp.get();
            if (xp && xp->CalcHorseLevelWith(payment.horse, owed.Owed(account)) > xp->CalcHorseLevel(payment.horse))
                QuillmoorGames::Stallwend::MainScene::HorseLevelUpDue(runtime().GetPrefs()).LevelUp(payment.horse);
        }
    }
    if (auto* hud = raceGUICaller.Get()) hud->HideRewards();
    // The amounts shown are read from the fields when this call fires, while the payment uses the
    // copy queued above.
    Invoke("ShowPostRaceGUI", time);
    Invoke("GiveRewards", time + 1.0);
}

void PostGameRewardAllocator::ShowPostRaceGUI() {
    CollectableHandler* handler = collectableStorer.Get();
    const int collected = handler ? handler->GetCollectableCount(CollectableType::HORSESHOE) : 0;
    if (auto* hud = raceGUICaller.Get())
        hud->ShowPostRaceGUI(oversightModel.Get(), collected, horseshoeReward, gemReward, horseXPReward, placement);
    // Reset only now, after the count has been read and handed to the HUD.
    if (handler) handler->ResetCollectedItems();
}

void PostGameRewardAllocator::Pay(const Payment& payment) {
    // The hub's GiveReward with no player XP and no energy, on the banks themselves; only what is
    // still owed (a wiped profile is owed nothing).
    OwedCredits owed(runtime().GetProtectedPrefs());
    // Take sits inside the check, so without a bank the amount is not taken and stays owed.
    if (payment.currency) {
        payment.currency->AddHorseshoes(owed.Take(OwedCredits::HORSESHOES, payment.horseshoes));
        payment.currency->AddGems(owed.Take(OwedCredits::GEMS, payment.gems));
    }
    if (payment.xp && payment.horse >= 0)
        payment.xp->AddHorseXP(payment.horse, owed.Take(OwedCredits::HorseXPOf(payment.horse), payment.horseXP));
}

void PostGameRewardAllocator::GiveRewards() {
    if (pending.empty()) return;
    const Payment payment = std::move(pending.front());
    // Off the queue before Pay runs; the local copy keeps the banks alive until it is done.
    pending.pop_front();
    Pay(payment);
}

void PostGameRewardAllocator::OnDestroy() {
    // Earned value is never lost to a scene change: what is still waiting is paid now.
    while (!pending.empty()) GiveRewards();
}

}
