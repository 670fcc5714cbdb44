/*
 * Builds the short result strings from plain numbers; it keeps no state, so the calls can come in
 * any order.
 */
#include "racing/results/PlacementText.h"

#include <cmath>

namespace RacingScripts {

std::string PlacementText::AddSuffixToPlacement(int placement) {
    switch (placement) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

std::string PlacementText::PlacementTerm(int placement) {
    return std::to_string(placement) + AddSuffixToPlacement(placement) + PLACE_SUFFIX;
}

// The cast to an integer keeps to_string from printing decimals: 2.5 gives "2ft", 3.5 gives "4ft".
std::string PlacementText::Feet(float distance) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(distance)))) + "ft";
}

}
