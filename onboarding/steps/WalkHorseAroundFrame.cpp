/*
 * Runs the tutorial step in which the player rides to a marker. StartFrame queues the step in
 * order: clear away other UI, show the message and arrow, wait for a tap, then hold the queue
 * while a coroutine polls the distance between horse and marker. Arrival or the time limit
 * releases the queue, which goes on to EndFrame. There world interaction comes back and the marker
 * and arrow are removed.
 */
#include "onboarding/steps/WalkHorseAroundFrame.h"

#include "onboarding/arrow/PointingArrow.h"

#include "mainscene/follow/FollowTargetGenerator.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/ui/UIFollowTarget.h"

void WalkHorseAroundFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    runtime().GetArrayPrefs().SetBool(PARTIALLY_COMPLETE_KEY, true);
    ToggleButtonActivity(false);
    // A tap on the world rides the horse there: a farm or a horse on the way opens nothing.
    if (auto* navigator = nav.Get()) navigator->canInteract = false;
    if (auto* marker = moveToPoint.Get()) marker->SetActive(true);
    Queue(Wait(1.0f));
    Queue([this] {
        if (auto* view = mainViewGUI.Get()) view->HideBottomLeftGroup(bottomLeftUIToShow);
    });
    Queue([this] {
        if (auto* view = mainViewGUI.Get()) view->HideChatButton();
    });
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { SetUpMarkerArrow(); });
    // The tap on the ground that closes the message is also the ride.
    Queue([this] { WaitForTouchInput(true); });
    Queue([this] { CloseDialogue(); });
    Queue([this] {
        // Hold comes before the coroutine that ends in Release, so the pair stays in order even
        // when the horse already stands at the marker and the loop breaks on its first pass.
        Hold();
        StartCoroutine(WaitForHorseAtMarker());
    });
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}

void WalkHorseAroundFrame::SetUpMarkerArrow() {
    auto* marker = moveToPoint.Get();
    if (!marker) return;
    PointingArrow* arrow = SpawnWorldArrow(followTargetGenerator.Get(), marker->transform(), arrowPrefab, newArrow);
    newPointingArrow = arrow;
    if (!arrow) return;
    arrow->perpendicularOffset = -0.1f;
    arrow->distanceFromTarget = 0.5f;
    arrow->PerformHover3D(*marker);
}

// Compares squared lengths, which saves a square root. Offsets of 1 and 0.9 units give 1.81 and
// count as arrived; 1 and 1 give exactly 2 and do not. A missing marker or horse reads as not
// arrived, which leaves the ending to the time limit.
bool WalkHorseAroundFrame::HorseAtMarker() const {
    auto* marker = moveToPoint.Get();
    auto* navigator = nav.Get();
    auto* horse = navigator ? navigator->PlayerHorse() : nullptr;
    if (!marker || !horse) return false;
    return (marker->transform().position() - horse->transform().position()).sqrMagnitude() < ARRIVED_SQR_DISTANCE;
}

engine::Routine WalkHorseAroundFrame::WaitForHorseAtMarker() {
    double timer = 0.0;
    while (true) {
        timer += runtime().GetTime().deltaTime();
        if (HorseAtMarker() || timer > MAX_RIDE_TIME) break;
        co_await engine::NextFrame{};
    }
    Release();
}

// The running check makes a second call harmless: the marker and arrow are torn down once.
void WalkHorseAroundFrame::EndFrame() {
    if (!running()) return;
    StepFrame::EndFrame();
    if (auto* navigator = nav.Get()) navigator->canInteract = true;
    if (auto* marker = moveToPoint.Get()) Destroy(marker);
    moveToPoint = {};
    DestroyWorldArrow(newArrow);
    newPointingArrow = {};
}

void WalkHorseAroundFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI).Need("moveToPoint", moveToPoint).Need("nav", nav)
        .Need("followTargetGenerator", followTargetGenerator).NeedTemplate("arrowPrefab", arrowPrefab);
}
