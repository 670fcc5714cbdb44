/*
 * Pulls a fresh reading for each refresh of the bar or the label. Nothing is drawn until Follow
 * has set the read function, or once that function returns false.
 */
#include "core/bars/LevelBar.h"

#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void LevelBar::Awake() { bar = GetComponent<BarDisplay>(); }

void LevelBar::RefreshBar(bool atOnce) {
    auto* display = bar.Get();
    Reading reading;
    if (!display || !read || !read(reading)) return;
    // Both numbers are relative to the level's lower bound: 130 points between 100 and 250 show as
    // 30 of 150.
    const auto value = static_cast<float>(reading.points - reading.lower);
    const auto max = static_cast<float>(reading.upper - reading.lower);
    if (atOnce) display->ShowSettled(value, max);
    else display->UpdateDisplay(value, max);
}

void LevelBar::RefreshLevel() {
    auto* label = levelLabel ? levelLabel->Get() : nullptr;
    Reading reading;
    if (label && read && read(reading)) label->SetText(std::to_string(reading.level));
}

}
