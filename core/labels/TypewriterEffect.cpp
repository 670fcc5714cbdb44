#include "core/labels/TypewriterEffect.h"

#include "engine/core/Time.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace QuillmoorGames::Stallwend {

void TypewriterEffect::ResetToBeginning() {
    auto* label = GetComponent<engine::ui::UILabel>();
    if (!label) return;
    // Mid-typing the label shows only a part: start that same text again, unless someone has
    // put a new text on the label since.
    if (!typing || label->text() != shown) text = engine::Utf8::Decode(label->text());
    elapsed = 0.0;
    typing = true;
    Show();
}

void TypewriterEffect::Update() {
    if (!typing) return;
    elapsed += engine::Time::Current().deltaTime();
    Show();
}

void TypewriterEffect::Show() {
    auto* label = GetComponent<engine::ui::UILabel>();
    if (!label) return;
    const auto count = std::min(text.size(), static_cast<std::size_t>(std::floor(elapsed * charsPerSecond + 1e-9)));
    shown = engine::Utf8::Encode(text.substr(0, count));
    label->SetText(shown);
    if (count == text.size()) typing = false;
}

}
