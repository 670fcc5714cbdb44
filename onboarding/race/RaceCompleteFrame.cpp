#include "onboarding/race/RaceCompleteFrame.h"

#include "mainscene/shell/QuestAchievedNotice.h"
#include "quests/log/QuestNotifier.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/StateRaceComplete.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UIButton.h"

void RaceCompleteFrame::StartFrame() {
    auto* hud = raceViewGUI.Get();
    if (auto* notice = hud ? hud->questNotifier.Get() : nullptr) {
        TakeClaimOf(*notice);
        claimQuestButton = notice->claimButton();
        notice->claimButton().SetIsEnabled(false);
    }
    StepFrame::StartFrame();
    if (!running()) return;
    if (hud) EndOn(hud->QuestClaimed);
    if (auto* manager = raceManager.Get()) ListenUntilEnd(manager->RaceFinished, &RaceCompleteFrame::OnRaceFinished);
    Queue(HoldAction());
    // The player reads the place and rewards before the claim takes them home. The board always
    // comes: a horse level-up waits for it (and behind the notice), never holding it back.
    Queue(HoldUntil([this] {
        const auto* shown = raceViewGUI.Get();
        return !shown || shown->scoreboardShowing();
    }));
    Queue(Wait(CLAIM_WAIT));
    // The notice comes over the board once the board has stood; one due is waited for.
    Queue(HoldUntil([this] {
        const auto* shown = raceViewGUI.Get();
        return !shown || shown->questNotifierShowing() ||
               !runtime().GetPrefs().HasKey(QuillmoorGames::Stallwend::QuestNotifier::NOTICE_DUE_KEY);
    }));
    Queue([this] { OfferClaim(); });
    StartFrameEvents();
}

void RaceCompleteFrame::OnRaceFinished() {
    if (auto* state = stateRaceComplete.Get()) state->StopTimer();
    // The race is over: its jump and power-ups answer no more, only the claim the step leads to.
    liveWhileRunning.clear();
    Release();
}

void RaceCompleteFrame::OfferClaim() {
    auto* hud = raceViewGUI.Get();
    auto* claim = claimQuestButton.Get();
    if (!hud || !claim || !hud->questNotifierShowing()) {
        // Nothing to claim: the results must not wait for a tap that cannot come.
        if (auto* state = stateRaceComplete.Get()) state->canCountdown = true;
        if (claim) claim->SetIsEnabled(true);
        EndFrame();
        return;
    }
    claim->SetIsEnabled(true);
    PointArrowToTarget();
}

void RaceCompleteFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("raceManager", raceManager).Need("stateRaceComplete", stateRaceComplete)
        .Need("raceViewGUI", raceViewGUI);
}
