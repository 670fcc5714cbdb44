/*
 * Fills the box's labels from terms, places it at an anchor and has the UI framework tween it in
 * and out. Public calls that touch the labels or the framework look up missing parts first, so
 * they also work before Awake. Listeners hear of a new text or a close through the two events, and
 * holding touches is a separate call that neither showing nor closing makes.
 */
#include "ui/tutorial/TutorialDialogue.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/ShowTerm.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIFramework.h"

using QuillmoorGames::Stallwend::UIFramework;

void TutorialDialogue::Awake() { FindParts(); }

// Only empty references are searched for, so those already set stay, and a part not found is tried
// again on the next call.
void TutorialDialogue::FindParts() {
    if (!titleLabel)
        if (auto* t = transform().Find(TITLE_LABEL)) titleLabel = t->gameObject().GetComponent<DynamicLocalizedUILabel>();
    if (!dialogueLabel)
        if (auto* t = transform().Find(DIALOGUE_LABEL))
            dialogueLabel = t->gameObject().GetComponent<DynamicLocalizedUILabel>();
    if (!touchHintLabel)
        if (auto* t = transform().Find(TOUCH_HINT_LABEL))
            touchHintLabel = t->gameObject().GetComponent<DynamicLocalizedUILabel>();
    if (!dialogueWidget) dialogueWidget = GetComponent<engine::ui::UIWidget>();
    if (!uiFramework) uiFramework = FindObjectOfType<UIFramework>();
}

void TutorialDialogue::ShowMessage(const std::string& titleTerm, const std::string& dialogueTerm, int anchorIndex) {
    FindParts();
    if (auto* title = titleLabel.Get()) title->SetTextFromTerm(titleTerm);
    if (auto* body = dialogueLabel.Get()) body->SetTextFromTerm(dialogueTerm);
    ShowTouchHint(false);
    SetPosition(anchorIndex);
    // Raised once texts and position are set, so listeners see the new state, but before the move
    // in is asked for.
    TextChanged.Raise();
    if (auto* ui = uiFramework.Get()) ui->MoveIn(gameObject(), MOVE_IN_DELAY);
}

void TutorialDialogue::CloseMessage() {
    FindParts();
    ShowTouchHint(false);
    if (auto* ui = uiFramework.Get()) ui->MoveOut(gameObject());
    // Raised in the same call that starts the move out, and also when there is no framework or no
    // message was shown.
    DialogueClosed.Raise();
}

void TutorialDialogue::ShowTouchHint(bool shown) {
    FindParts();
    auto* hint = touchHintLabel.Get();
    if (!hint) return;
    if (shown)
        QuillmoorGames::Stallwend::ShowTerm(hint->gameObject(), TOUCH_HINT_TERM);
    else
        QuillmoorGames::Stallwend::ShowText(hint->gameObject(), "");
}

void TutorialDialogue::SetPosition(int anchorIndex) {
    // With three anchors, 0 to 2 pass; -1 must be stopped before the unsigned cast makes it huge.
    if (anchorIndex < 0 || anchorIndex >= static_cast<int>(dialogueAnchors.size())) return;
    if (auto* anchor = dialogueAnchors[static_cast<std::size_t>(anchorIndex)].Get())
        transform().SetPosition(anchor->transform().position());
}

void TutorialDialogue::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("dialogueAnchors", dialogueAnchors);
}

engine::Subscription TutorialDialogue::TakeTouches() {
    return engine::ui::UIEvents::Current().HoldTouches(gameObject(), liveControls);
}
