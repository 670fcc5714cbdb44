/*
 * Sends the player to the horse in the world with an arrow of the step's own. StartFrame allows
 * the close-up view and queues the arrow ahead of the message. PointAtHorse keeps the arrow in
 * newArrow, from which EndFrame destroys it.
 */
#include "onboarding/steps/FeedButtonFrame.h"

#include "onboarding/arrow/PointingArrow.h"

#include "mainscene/follow/FollowTargetGenerator.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIFollowTarget.h"

void FeedButtonFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    auto* view = mainViewGUI.Get();
    // Undoes DisableHorseViewFrame, and EndFrame leaves it set, so the view stays allowed
    // afterwards.
    if (view) view->canShowCloseUpView = true;
    Queue(Wait(1.0f));
    Queue([this] {
        if (auto* v = mainViewGUI.Get()) v->HideChatButton();
    });
    Queue([this] { PointAtHorse(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { ShowDialogue(); });
    if (view) EndOn(view->HorseFollowViewEnabled());
    StartFrameEvents();
}

void FeedButtonFrame::PointAtHorse() {
    auto* navigator = nav.Get();
    // Asked for only when the arrow is due; with no horse then, the step goes on without an arrow.
    auto* horse = navigator ? navigator->PlayerHorse() : nullptr;
    if (!horse) return;
    if (auto* arrow = SpawnWorldArrow(followTargetGenerator.Get(), horse->transform(), arrowPrefab, newArrow))
        arrow->PerformHover3D(horse->gameObject());
}

void FeedButtonFrame::EndFrame() {
    if (!running()) return;
    StepFrame::EndFrame();
    // Also reached when the step ends before the arrow was spawned, with newArrow as it stood.
    DestroyWorldArrow(newArrow);
}

void FeedButtonFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI).Need("nav", nav).Need("followTargetGenerator", followTargetGenerator)
        .NeedTemplate("arrowPrefab", arrowPrefab);
}
