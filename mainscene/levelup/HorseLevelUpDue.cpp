#include "mainscene/levelup/HorseLevelUpDue.h"

#include "core/hub/StableSlots.h"

#include "engine/prefs/PlainStore.h"

namespace QuillmoorGames::Stallwend::MainScene {

void HorseLevelUpDue::LevelUp(int slot) {
    if (IsStableSlot(slot)) store.SetInt(PANEL_KEY, slot);
}

std::optional<int> HorseLevelUpDue::Panel() const { return Slot(PANEL_KEY); }

void HorseLevelUpDue::Answered() { store.DeleteKey(PANEL_KEY); }

void HorseLevelUpDue::Claimed(int slot) {
    store.DeleteKey(PANEL_KEY);
    if (IsStableSlot(slot)) store.SetInt(PRIZE_KEY, slot);
}

std::optional<int> HorseLevelUpDue::Prize() const { return Slot(PRIZE_KEY); }

void HorseLevelUpDue::PrizeShown(int slot) {
    if (Prize() == slot) store.DeleteKey(PRIZE_KEY);
}

std::optional<int> HorseLevelUpDue::Slot(const char* key) const {
    if (!store.HasKey(key)) return std::nullopt;
    const int slot = store.GetInt(key, -1);
    if (IsStableSlot(slot)) return slot;
    return std::nullopt;
}

}
