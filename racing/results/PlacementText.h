#pragma once

#include <string>

namespace RacingScripts {

// The texts of a placing that the placement banner and the results board share.
struct PlacementText {
    static constexpr const char* PLACE_SUFFIX = " Place!";

    // 1 "st", 2 "nd", 3 "rd", anything else "th".
    static std::string AddSuffixToPlacement(int placement);
    // The banner's term: "1st Place!" to "5th Place!" (a placing of 0 gives "0th Place!").
    static std::string PlacementTerm(int placement);
    // A distance as the boards show it: rounded to an integer, halves to even, then "ft".
    static std::string Feet(float distance);
};

}
