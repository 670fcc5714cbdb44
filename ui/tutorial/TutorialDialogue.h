#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIWidget;
}
namespace QuillmoorGames::Stallwend {
class UIFramework;
}

// The tutorial's message box: a title and a body from localisation terms, shown at one of
// the scene's anchors. Its object is a UI framework panel (an anchor whose children are its
// items), so showing and hiding tween it in and out.
class TutorialDialogue : public engine::Behaviour {
public:
    using OnDialogueClosed = std::function<void()>;
    using OnTextChanged = std::function<void()>;
    static constexpr const char* TITLE_LABEL = "titleLabel";
    static constexpr const char* DIALOGUE_LABEL = "dialogueLabel";
    static constexpr const char* TOUCH_HINT_LABEL = "touchHintLabel";
    static constexpr const char* TOUCH_HINT_TERM = "Dialogue_TapToGoOn";
    static constexpr float MOVE_IN_DELAY = 0.25f;

    engine::Ref<DynamicLocalizedUILabel> titleLabel;
    engine::Ref<DynamicLocalizedUILabel> dialogueLabel;
    // Under the text: that a touch of the screen goes on, while a wait takes any touch.
    engine::Ref<DynamicLocalizedUILabel> touchHintLabel;
    engine::Ref<QuillmoorGames::Stallwend::UIFramework> uiFramework;
    engine::Ref<engine::ui::UIWidget> dialogueWidget;
    std::vector<engine::Ref<engine::GameObject>> dialogueAnchors;

    // Controls that stay live over the box while it takes the touches (the tutorial's skip).
    std::vector<engine::Ref<engine::GameObject>> liveControls;

    engine::Event<> DialogueClosed;
    engine::Event<> TextChanged;

    // Replaces the texts of a box already on screen without closing it first; the touch hint
    // goes until it is asked for again.
    void ShowMessage(const std::string& titleTerm, const std::string& dialogueTerm, int anchorIndex);
    void CloseMessage();
    // Says, or no longer says, under the text that a touch of the screen goes on: for a wait
    // whose text does not say so itself.
    void ShowTouchHint(bool shown);
    // An index outside the anchors leaves the box where it is.
    void SetPosition(int anchorIndex);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    // While the token lives, a touch on the screen reaches the box and nothing under it:
    // the touch that closes the text is the box's own.
    engine::Subscription TakeTouches();

    void Awake() override;

private:
    void FindParts();
};
