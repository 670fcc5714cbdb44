#include "core/bars/LevelBar.h"

#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void LevelBar::Awake() { bar = GetComponent<BarDisplay>(); }

void LevelBar::RefreshBar() {
    auto* display = bar.Get();
    Reading reading;
    if (!display || !read || !read(reading)) return;
    display->UpdateDisplay(static_cast<float>(reading.points - reading.lower),
                           static_cast<float>(reading.upper - reading.lower));
}

void LevelBar::RefreshLevel() {
    auto* label = levelLabel ? levelLabel->Get() : nullptr;
    Reading reading;
    if (label && read && read(reading)) label->SetText(std::to_string(reading.level));
}

}
