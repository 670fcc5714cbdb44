/*
 * Keeps two queues of stable slots in the store, one for panels and one for prize draws. Nothing
 * is cached: every call reads its queue afresh through Line, and changes go back through Put, so
 * separate instances over one store see the same state. A slot enters the panel queue first, and
 * its claim moves it to the prize queue.
 */
#include "mainscene/levelup/HorseLevelUpDue.h"

#include "core/hub/StableSlots.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
std::optional<int> First(const std::vector<int>& line) {
    if (line.empty()) return std::nullopt;
    return line.front();
}

bool Holds(const std::vector<int>& line, int slot) { return std::find(line.begin(), line.end(), slot) != line.end(); }

std::vector<int> Without(std::vector<int> line, int slot) {
    line.erase(std::remove(line.begin(), line.end(), slot), line.end());
    return line;
}
}

void HorseLevelUpDue::LevelUp(int slot) { Append(PANEL_KEY, slot); }

std::optional<int> HorseLevelUpDue::Panel() const { return First(Line(PANEL_KEY)); }

void HorseLevelUpDue::Answered(int slot) { Put(PANEL_KEY, Without(Line(PANEL_KEY), slot)); }

// Append leaves a slot that is already queued where it stands, so a second claim before the first
// draw has opened keeps the earlier place and still yields one draw.
void HorseLevelUpDue::Claimed(int slot) {
    Answered(slot);
    Append(PRIZE_KEY, slot);
}

std::optional<int> HorseLevelUpDue::Prize() const { return First(Line(PRIZE_KEY)); }

bool HorseLevelUpDue::PrizeDue(int slot) const { return Holds(Line(PRIZE_KEY), slot); }

void HorseLevelUpDue::PrizeShown(int slot) { Put(PRIZE_KEY, Without(Line(PRIZE_KEY), slot)); }

void HorseLevelUpDue::DropWhere(const std::function<bool(int slot)>& gone) {
    for (const char* key : {PANEL_KEY, PRIZE_KEY}) {
        std::vector<int> line = Line(key);
        line.erase(std::remove_if(line.begin(), line.end(), gone), line.end());
        Put(key, line);
    }
}

// Cleans up while reading and keeps the first occurrence: a stored 3, 25, 3, 7 reads as 3, 7. The
// stored array itself changes only at the next Put.
std::vector<int> HorseLevelUpDue::Line(const char* key) const {
    std::vector<int> line;
    for (const int slot : engine::prefs::ArrayStore(store).GetIntArray(key))
        if (IsStableSlot(slot) && !Holds(line, slot)) line.push_back(slot);
    return line;
}

void HorseLevelUpDue::Append(const char* key, int slot) {
    std::vector<int> line = Line(key);
    if (!IsStableSlot(slot) || Holds(line, slot)) return;
    line.push_back(slot);
    Put(key, line);
}

void HorseLevelUpDue::Put(const char* key, const std::vector<int>& line) {
    if (line.empty()) {
        if (store.HasKey(key)) store.DeleteKey(key);
    } else
        engine::prefs::ArrayStore(store).SetIntArray(key, line);
}

}
