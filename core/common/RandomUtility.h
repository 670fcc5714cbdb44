#pragma once

#include "engine/core/Random.h"

#include <span>
#include <utility>
#include <vector>

namespace QuillmoorGames::Stallwend {

// Weighted choice and shuffle over the runtime's seeded random source.
class RandomUtility {
public:
    RandomUtility() = delete;

    // Draws r in [0, 1] and returns the index of the first odd at which the running sum
    // reaches r; -1 when the odds end first (their total is below r, or there are none).
    static int GetRandomChoiceIndex(std::span<const float> choiceOdds);

    // For i from 0 to count - 2, swaps item i with an item drawn from i .. count - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        auto& random = engine::Random::Current();
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = random.Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};

}
