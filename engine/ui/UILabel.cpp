/*
 * Each setter stores its value and wraps again through Process, so the processed text matches the
 * current settings.
 */
#include "engine/ui/UILabel.h"

namespace engine::ui {

void UILabel::SetText(std::string value) {
    text_ = std::move(value);
    Process();
}

void UILabel::SetFontSize(int value) {
    // Zero and negative sizes become 1.
    fontSize_ = value > 0 ? value : 1;
    Process();
}

void UILabel::SetOverflowWidth(float value) {
    overflowWidth_ = value;
    Process();
}

void UILabel::SetSupportEncoding(bool value) {
    supportEncoding_ = value;
    Process();
}

void UILabel::Process() { processed_ = LabelText::Wrap(text_, overflowWidth_, fontSize_, supportEncoding_); }

}
