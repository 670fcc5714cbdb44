/*
 * Typing, deleting and direct sets all go through SetValue, which applies the limit, refreshes the
 * label and runs onChange. The selection is held by UIEvents: SetSelected only asks it for a
 * change, and OnSelect updates the state kept here.
 */
#include "engine/ui/UIInputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/text/Utf8.h"

namespace engine::ui {

void UIInputField::Start() { ShowOnLabel(); }

void UIInputField::SetValue(std::string value) {
    if (characterLimit > 0) {
        // Cutting decoded code points rather than bytes keeps a multi-byte character from being
        // split.
        std::u32string points = Utf8::Decode(value);
        if (points.size() > static_cast<std::size_t>(characterLimit)) {
            points.resize(static_cast<std::size_t>(characterLimit));
            value = Utf8::Encode(points);
        }
    }
    // Compared after the cut: with limit 3 and value "abc", typing "d" gives "abcd", is cut back
    // to "abc" and runs no onChange.
    if (value == value_) return;
    value_ = std::move(value);
    ShowOnLabel();
    onChange.Execute();
}

void UIInputField::SetSelected(bool value) {
    UIEvents& events = UIEvents::Current();
    if (value) events.Select(&gameObject());
    else if (events.selectedObject() == &gameObject()) events.Select(nullptr);
}

void UIInputField::OnSelect(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    // Set before the event and any submit, so their handlers see the new state.
    textSelected_ = selected && selectTextOnSelect && !value_.empty();
    selectionChanged.Raise(selected);
    if (!selected && submitOnDeselect) Submit();
}

void UIInputField::Type(std::string_view text) {
    std::string next = textSelected_ ? std::string() : value_;
    textSelected_ = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The text before the break is stored first, so the submit sees it, and the rest is
        // dropped: "ab\ncd" adds "ab" and submits.
        if (text[i] == '\n' || text[i] == '\r') {
            SetValue(std::move(next));
            SubmitByEnter();
            return;
        }
        next.push_back(text[i]);
    }
    SetValue(std::move(next));
}

void UIInputField::DeleteBackward() {
    if (textSelected_) {
        textSelected_ = false;
        SetValue({});
        return;
    }
    std::u32string points = Utf8::Decode(value_);
    if (points.empty()) return;
    points.pop_back();
    SetValue(Utf8::Encode(points));
}

void UIInputField::Submit() { onSubmit.Execute(); }

void UIInputField::SubmitByEnter() {
    // A field that submits when it loses the selection submits once: by losing it.
    if (deselectOnSubmit && submitOnDeselect && selected_) {
        // OnSelect(false) does the submit here; if the field is still selected afterwards, the
        // plain submit below runs instead.
        SetSelected(false);
        if (!selected_) return;
    }
    Submit();
    if (deselectOnSubmit) SetSelected(false);
}

UILabel* UIInputField::label() const { return GetComponentInChildren<UILabel>(true); }

void UIInputField::ShowOnLabel() {
    UILabel* shown = label();
    if (!shown) return;
    shown->SetSupportEncoding(false);
    shown->SetText(value_.empty() ? placeholder : value_);
}

}
