/*
 * Picks an index by running sum: odds 0.2, 0.5, 0.3 with r = 0.6 reach 0.7 at index 1.
 */
#include "core/common/RandomUtility.h"

namespace QuillmoorGames::Stallwend {

int RandomUtility::GetRandomChoiceIndex(std::span<const float> choiceOdds) {
    const float r = engine::Random::Current().value();
    float sum = 0.0f;
    for (std::size_t i = 0; i < choiceOdds.size(); ++i) {
        sum += choiceOdds[i];
        if (r <= sum) return static_cast<int>(i);
    }
    return -1;
}

}
