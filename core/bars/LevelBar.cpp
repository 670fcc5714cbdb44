#include "core/bars/LevelBar.h"

#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void LevelBar::Awake() { bar = GetComponent<BarDisplay>(); }

void LevelBar::RefreshBar() {
    const auto reading = read ? read() : std::nullopt;
    auto* display = bar.Get();
    if (!reading || !display) return;
    display->UpdateDisplay(static_cast<float>(reading->points - reading->lower),
                           static_cast<float>(reading->upper - reading->lower));
}

void LevelBar::RefreshLevel() {
    const auto reading = read ? read() : std::nullopt;
    auto* label = levelLabel ? levelLabel->Get() : nullptr;
    if (reading && label) label->SetText(std::to_string(reading->level));
}

}
