#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/UITouchHandler.h"

#include <string>

namespace engine::ui {

class UILabel;

// A text input. Tapping it selects it; typed text goes into the selected input at the caret,
// which stands after the last character, and backspace deletes the character before it. The
// label (on its object or below it) shows the value, or the placeholder text while the value
// is empty, with colour markup off, since what players type is shown as typed. onChange runs
// after every change of the value, onSubmit when the input submits.
class UIInputField : public Behaviour, public UITouchHandler {
public:
    CallbackList onChange;
    CallbackList onSubmit;
    // Raised with true when the input gains the selection and false when it loses it.
    Event<bool> selectionChanged;
    std::string placeholder;
    // At most this many characters (code points); 0 is no limit.
    int characterLimit = 0;
    // Lose the selection after a submit by Enter.
    bool deselectOnSubmit = true;
    // Submit whenever the input loses the selection.
    bool submitOnDeselect = false;
    // Gaining the selection selects the whole text, so that what is typed first replaces it
    // and backspace clears it (a field that starts with the name it renames).
    bool selectTextOnSelect = false;

    const std::string& value() const { return value_; }
    // Cut to the character limit; runs onChange when the value changed.
    void SetValue(std::string value);
    bool isSelected() const { return selected_; }
    void SetSelected(bool value);
    // The whole text is selected (selectTextOnSelect): the next key replaces it.
    bool textSelected() const { return textSelected_; }

    // Typing: text is appended (up to the limit), replacing the text when it is selected; a
    // line break submits instead.
    void Type(std::string_view text);
    // Deletes the character (code point) before the caret, or the selected text.
    void DeleteBackward();
    void Submit();
    // What the Enter key does: submits, then loses the selection when deselectOnSubmit.
    void SubmitByEnter();
    UILabel* label() const;

    void Start() override;
    void OnSelect(bool selected) override;

private:
    void ShowOnLabel();

    std::string value_;
    bool selected_ = false;
    bool textSelected_ = false;
};

}
