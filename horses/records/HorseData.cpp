/*
 * Maps breed, coat and hair values to their member names and fills a horse record from explicit
 * looks. The three name lookups share one bounds-checked helper, which uses the enumeration's
 * number as the index into a table. The constructor stores its arguments without range checks, so
 * a value with no member can reach the lookups and must be handled there.
 */
#include "horses/records/HorseData.h"

#include "engine/core/Log.h"

#include <array>

namespace QuillmoorGames::Stallwend {

namespace {

// A value below zero or past the table's end gives an empty view instead of an out-of-range read:
// breed 4 gives "Horse_Pegasus_Foal", breed 5 gives empty text.
template <std::size_t N, class E>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<std::size_t>(i)] : std::string_view();
}

constexpr std::array<std::string_view, 5> breedNames{
    "Horse_Pegasus_Mustang", "Horse_Clydesdale", "Horse_Friesian", "Horse_Pegasus_Pony", "Horse_Pegasus_Foal"};

// Position is the BodyMaterial number (GALAXY is 18 in both), so a coat inserted in one place only
// would shift the names after it.
constexpr std::array<std::string_view, 30> coatNames{
    "BAY", "BLACK", "BLACK_DARK", "APPOLUSA", "DAPPLE_GREY", "PALOMINO", "BROWN", "BLUE_ROAN",
    "PIEBALD_COW", "PIEBALD_COW_BROWN", "RED_ROAN", "WHITE", "WHITE_BLUE", "WHITE_GREEN", "WHITE_PINK",
    "EMISSIVE", "FIRE", "FIRE_NIGHT", "GALAXY", "GALAXY_FANTASY", "GALAXY_FIRE", "NIGHT", "NIGHT_FIRE",
    "NEWBODY1", "NEWBODY2", "NEWBODY3", "NEWBODY4", "NEWBODY5", "NEWBODY6", "NEWBODY7"};

constexpr std::array<std::string_view, 20> hairNames{
    "BLACK", "BROWN", "BROWN_WHITE", "WHITE", "ROAN_RED", "BLUE", "GREEN", "PINK", "BLUE_PURPLE", "BLONDE",
    "DARKER", "FANTASY", "FIRE", "GALAXY", "WHITER", "NEWHAIR1", "NEWHAIR2", "NEWHAIR3", "NEWHAIR4", "NEWHAIR5"};

}

std::string_view MemberName(HorseBreed breed) { return NameOf(breedNames, breed); }
std::string_view MemberName(BodyMaterial coat) { return NameOf(coatNames, coat); }
std::string_view MemberName(TailAndManeMaterial hair) { return NameOf(hairNames, hair); }

HorseData::HorseData(HorseBreed breed, BodyMaterial bodyMaterial, TailAndManeMaterial tailAndManeMaterial,
                     HornMaterial hornMaterial, bool hasWings, bool emissive, EyeMaterial eyeMaterial,
                     HeadAccessory headAccessory, BodyAccessory bodyAccessory, LegAccessory legAccessory,
                     TailAccessory tailAccessory, ManeAccessory maneAccessory, TrailAccessory trailAccessory,
                     ParticleAccessory particleAccessory, int stableID)
    : stableID(stableID),
      horseBreed(breed),
      bodyMaterial(bodyMaterial),
      tailAndManeMaterial(tailAndManeMaterial),
      eyeMaterial(eyeMaterial),
      headAccessory(headAccessory),
      bodyAccessory(bodyAccessory),
      legAccessory(legAccessory),
      tailAccessory(tailAccessory),
      maneAccessory(maneAccessory),
      particleAccessory(particleAccessory),
      trailAccessory(trailAccessory),
      hornMaterial(hornMaterial),
      hasWings(hasWings),
      emissive(emissive) {}

// Logs on each call, even when the value stays the same.
void HorseData::SetEmissive(bool value) {
    emissive = value;
    engine::Log::Info(value ? "Emission value = True" : "Emission value = False");
}

}
