/*
 * Guides the player back from the new horse to the map view, switching to a quest notice's claim
 * whenever one appears.
 */
#include "onboarding/steps/FirstHorseClaimedFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/QuestAchievedNotice.h"

#include "engine/core/RequiredReferences.h"

void FirstHorseClaimedFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    auto* view = mainViewGUI.Get();
    if (auto* notice = view ? view->questNotifier.Get() : nullptr) {
        // A notice already up may have raised its event before this step listened, so it is taken
        // here; the listener below takes those that come later.
        if (notice->IsShowing()) TakeClaimOf(*notice);
        ListenUntilEnd(notice->QuestAchieved(),
                       [this](QuillmoorGames::Stallwend::MainScene::QuestAchievedNotice& shown,
                              const QuillmoorGames::Stallwend::IntIdEventArgs&) { TakeClaimOf(shown); });
    }
    QueueMessageThenArrow(1.0f);
    if (view) EndOn(view->ReturnedToMainViewUI());
    StartFrameEvents();
}

void FirstHorseClaimedFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
