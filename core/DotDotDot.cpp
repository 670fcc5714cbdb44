/*
 * Types a label's own text out character by character, starting over every REPEAT_SECONDS; Start
 * captures the text, Update advances the clock.
 */
#include "core/DotDotDot.h"

#include "engine/core/Time.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace QuillmoorGames::Stallwend {

void DotDotDot::Start() {
    auto* label = GetComponent<engine::ui::UILabel>();
    if (!label) return;
    text = engine::Utf8::Decode(label->text());
    elapsed = 0.0;
    Show();
}

void DotDotDot::Update() {
    elapsed += engine::Time::Current().deltaTime();
    // The 1e-9 absorbs rounding in the summed frame times, so a sum a hair short of REPEAT_SECONDS
    // still wraps.
    if (elapsed >= REPEAT_SECONDS - 1e-9) elapsed = std::fmod(elapsed + 1e-9, REPEAT_SECONDS);
    Show();
}

void DotDotDot::Show() {
    auto* label = GetComponent<engine::ui::UILabel>();
    if (!label || text.empty()) return;
    const auto count = std::min(text.size(), static_cast<std::size_t>(std::floor(elapsed * CHARACTERS_PER_SECOND + 1e-9)));
    label->SetText(engine::Utf8::Encode(text.substr(0, count)));
}

}
