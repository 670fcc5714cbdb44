/*
 * Builds an opponent's look in three steps: it picks a base look near the player's level, marks a
 * level-dependent number of accessory kinds, then draws values and applies those of the marked
 * kinds. The last position picked lives in the runtime, shared by all generators, and steers only
 * the redraws made at either end of the list.
 */
#include "horses/records/RandomHorseDataGenerator.h"

#include "core/tables/DifficultyCurves.h"
#include "horses/records/BaseHorseDataContainer.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>

namespace QuillmoorGames::Stallwend {

struct RandomHorseDataGenerator::SharedState {
    // Starting at 0 means that position 0 cannot come out of a redraw until another look has been
    // picked.
    int previousHorseIndex = 0;
};

int RandomHorseDataGenerator::PreviousHorseIndex() {
    return engine::Runtime::Current().Single<SharedState>().previousHorseIndex;
}

HorseData RandomHorseDataGenerator::GenerateRandomHorseData(int /*horseLevel*/, int globalLevel) {
    auto& rt = engine::Runtime::Current();
    auto& random = engine::Random::Current();
    int& previous = rt.Single<SharedState>().previousHorseIndex;
    const auto& container = BaseHorseDataContainer::Instance();
    const int g = globalLevel;
    const int n = container.GetNumBaseHorses();

    // The upper bound is excluded, so level 10 draws positions 8 to 15.
    int p = random.Range(g - 2, g + 6);
    if (g == 2) p = random.Range(0, 5);
    // Levels 0 and 1 can draw below zero; the pick then comes from positions 0 to 3, skipping the
    // previous one.
    if (p < 0) {
        do p = random.Range(0, 4); while (p == previous);
    } else if (p >= n) {
        // With 82 looks, level 80 draws 78 to 85, and a draw of 82 or more is replaced by one from
        // 76 to 81.
        do p = random.Range(n - 6, n); while (p == previous);
    }
    HorseData look = container.GetBaseHorseDataAtIndex(p);
    previous = p;

    // The accessory table covers player levels 0..49; a level beyond it uses its nearest end.
    const auto& table = DifficultyCurves::AIHorseAccessoriesPerGlobalLevel;
    const auto& [least, most] = table[static_cast<std::size_t>(std::clamp(g, 0, static_cast<int>(table.size()) - 1))];
    // The + 1 lets the table's upper count itself be drawn.
    const int k = random.Range(static_cast<int>(least), static_cast<int>(most) + 1);

    std::array<bool, NumAccessoryTypes> marked{};
    for (int i = 0; i < k; ++i) {
        int kind;
        // Redraws until an unmarked kind turns up, so k must not exceed NumAccessoryTypes or the
        // loop would never end.
        do kind = random.Range(0, NumAccessoryTypes); while (marked[static_cast<std::size_t>(kind)]);
        marked[static_cast<std::size_t>(kind)] = true;
    }

    // The last value of each kind is never drawn. The body kind has no wearable value, so a
    // marked body leaves the horse without one; the effect kinds are never applied, so an
    // opponent never glows or trails.
    const int head = random.Range(1, NumWearableValues(AccessoryType::HEAD));
    const int leg = random.Range(1, NumWearableValues(AccessoryType::LEG));
    const int tail = random.Range(1, NumWearableValues(AccessoryType::TAIL));
    const int mane = random.Range(1, NumWearableValues(AccessoryType::MANE));
    const int eye = random.Range(0, NumWearableValues(AccessoryType::EYE));

    auto isMarked = [&](AccessoryType t) { return marked[static_cast<std::size_t>(t)]; };
    if (isMarked(AccessoryType::HEAD)) look.headAccessory = static_cast<HeadAccessory>(head);
    if (isMarked(AccessoryType::LEG)) look.legAccessory = static_cast<LegAccessory>(leg);
    if (isMarked(AccessoryType::TAIL)) look.tailAccessory = static_cast<TailAccessory>(tail);
    if (isMarked(AccessoryType::MANE)) look.maneAccessory = static_cast<ManeAccessory>(mane);
    if (isMarked(AccessoryType::EYE)) look.eyeMaterial = static_cast<EyeMaterial>(eye);
    return look;
}

}
