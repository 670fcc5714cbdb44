#pragma once

#include "engine/ui/LabelText.h"
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

namespace engine::ui {

// A widget that shows text. The processed text is the text wrapped to the overflow width
// (0: no wrapping) by the deterministic glyph model of LabelText; colour markup
// [RRGGBB]text[-] is read when supportEncoding is on and shown as written when it is off
// (texts typed by players).
class UILabel : public UIWidget {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    float overflowWidth() const { return overflowWidth_; }
    void SetOverflowWidth(float value);
    bool supportEncoding() const { return supportEncoding_; }
    void SetSupportEncoding(bool value);

    // The wrapped text, tags kept where the text has them.
    const std::string& processedText() const { return processed_; }
    int lineCount() const { return LabelText::CountLines(processed_); }
    // The wrapped text as read on screen: tags removed when markup is on.
    std::string visibleText() const { return LabelText::Visible(processed_, supportEncoding_); }
    std::vector<TextRun> runs() const { return LabelText::Parse(processed_, supportEncoding_); }

private:
    void Process();

    std::string text_;
    std::string processed_;
    int fontSize_ = 20;
    float overflowWidth_ = 0.0f;
    bool supportEncoding_ = true;
};

}
