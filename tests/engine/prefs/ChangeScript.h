#pragma once

#include "engine/prefs/ChangeGroup.h"
#include "engine/prefs/Stores.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine::prefs::testing {

// Random changes of every kind the three stores make, for the durability tests. A script
// is drawn from a seeded generator, so a test replays on a model exactly the changes that
// the store under test completed.
struct Change {
    int kind;
    int key;
    int value;
};

constexpr int ChangeKinds = 14;

// `keys` keys per kind of change: few make the changes overwrite one another, many make a
// database of many pages.
inline Change Draw(std::mt19937& random, int keys = 8) {
    std::uniform_int_distribution<int> kind(0, 199), key(0, keys - 1), value(-1000000, 1000000);
    const int k = kind(random);
    // Wipes are rare, so that the stores fill up between them.
    const int drawn = k == 0 ? ChangeKinds - 2 : k == 1 ? ChangeKinds - 1 : k % (ChangeKinds - 2);
    return {drawn, key(random), value(random)};
}

inline std::string Text(int value) {
    static const char* const pieces[] = {"", "a,b", "\"quoted\"", "back\\slash", "H\u00fcft \U0001F434",
                                         "12/18/2026 2:03:27 PM"};
    return pieces[static_cast<unsigned>(value) % std::size(pieces)] + std::to_string(value);
}

inline void Apply(Stores& stores, const Change& c) {
    PlainStore& plain = stores.Plain();
    ArrayStore& arrays = stores.Arrays();
    ProtectedStore& protectedStore = stores.Protected();
    const std::string n = std::to_string(c.key);
    switch (c.kind) {
    case 0: plain.SetInt("plain" + n, c.value); break;
    case 1: plain.SetFloat("plain" + n, static_cast<float>(c.value) / 7.f); break;
    case 2: plain.SetString("plain" + n, Text(c.value)); break;
    case 3: plain.DeleteKey("plain" + n); break;
    case 4: arrays.SetIntArray("ints" + n, std::vector<int>(static_cast<std::size_t>(c.value & 31), c.value)); break;
    case 5:
        arrays.SetStringArray("texts" + n, std::vector<std::string>(static_cast<std::size_t>(c.value & 7),
                                                                    Text(c.value)));
        break;
    case 6: arrays.SetFloatArray("floats" + n, {static_cast<float>(c.value), 0.1f}); break;
    case 7: arrays.SetBool("flag" + n, (c.value & 1) != 0); break;
    case 8: protectedStore.SetInt("safe" + n, c.value); break;
    case 9: protectedStore.SetString("safe" + n, Text(c.value)); break;
    case 10: protectedStore.SetBool("safe" + n, (c.value & 1) != 0); break;
    case 11: protectedStore.DeleteKey("safe" + n); break;
    case 12: protectedStore.DeleteAll(); break;
    case 13: plain.DeleteAll(); break;
    }
}

// A player action's worth of changes, drawn from the generator: one to four changes made in
// one group, as a frame or a tap makes them, so that they reach the disk together.
inline void ApplyAction(Stores& stores, std::mt19937& random, int keys = 8) {
    const int changes = 1 + static_cast<int>(random() % 4);
    ChangeGroup group(stores.Plain());
    for (int i = 0; i < changes; ++i) Apply(stores, Draw(random, keys));
}

// Every key of the plain store with its raw value: protected values and their record
// included, so equal contents under one device key mean equal decoded values too.
inline std::vector<std::pair<std::string, PrefValue>> Contents(const PlainStore& store) {
    std::vector<std::pair<std::string, PrefValue>> contents;
    for (const auto& key : store.Keys()) contents.emplace_back(key, *store.Find(key));
    return contents;
}

}
