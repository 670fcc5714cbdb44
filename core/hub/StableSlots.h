#pragma once

#include <type_traits>
#include <vector>

namespace QuillmoorGames::Stallwend {

// Stable slots 0..19 key everything a horse owns. The hub passes -1 while no horse is
// selected and the console passes any number, so every per-slot operation checks first.
constexpr int MAX_STABLE_SLOTS = 20;

constexpr bool IsStableSlot(int slot) { return slot >= 0 && slot < MAX_STABLE_SLOTS; }

// A stored per-slot (or per-food) array may be shorter than its table (an older or damaged
// store); it is padded with the default so that no read goes past its end. A longer one
// is kept as stored.
template <class T>
std::vector<T> PadArray(std::vector<T> values, std::size_t length, const std::type_identity_t<T>& fill) {
    if (values.size() < length) values.resize(length, fill);
    return values;
}

}
