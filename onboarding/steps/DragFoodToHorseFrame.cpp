/*
 * Teaches feeding by a drag gesture. StartFrame queues the message, the hiding of the view's
 * buttons and the gesture, and listens for HorseFed. EndFrame, whenever it comes, puts the arrow's
 * picture back.
 */
#include "onboarding/steps/DragFoodToHorseFrame.h"

#include "mainscene/feeding/FeedUI.h"
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void DragFoodToHorseFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainViewUI.Get()) view->HideBottomRightGroup();
    const auto onView = [this](void (QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript::*hide)()) {
        return [this, hide] {
            if (auto* view = mainViewUI.Get()) (view->*hide)();
        };
    };
    using View = QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;
    // The message answers the feeding quest's Go at once; the follow view's own buttons leave
    // while the camera settles, and the drag gesture comes after them.
    Queue([this] { ShowDialogue(); });
    // The gesture starts at least 3 s after the message: 2 s here and 1 s after the hides. Feeding
    // the horse earlier still ends the step.
    Queue(Wait(2.0f));
    Queue(onView(&View::HideHorseFollowGroup));
    Queue(onView(&View::HideShareButton));
    Queue(onView(&View::HideChatButton));
    Queue(Wait(1.0f));
    Queue([this] { PlayFoodDrag(appleSpriteName, food1.Get(), UIRootPosition()); });
    if (auto* feed = feedUI.Get()) EndOn(feed->HorseFed);
    StartFrameEvents();
}

void DragFoodToHorseFrame::EndFrame() {
    // An end call on a step that is not running must not touch the arrow's picture, which other
    // steps use too.
    if (!running()) return;
    StepFrame::EndFrame();
    RevertArrowPicture();
}

void DragFoodToHorseFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("feedUI", feedUI).Need("mainViewUI", mainViewUI).Need("food1", food1)
        .Need("appleSpriteName", !appleSpriteName.empty());
}
