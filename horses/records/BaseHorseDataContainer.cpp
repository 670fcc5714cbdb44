/*
 * Holds the fixed table of base horse looks and hands out fresh records made from it. The
 * constructor turns each row into a HorseData and files it twice: under its id, and in a list in
 * table order. GetBaseHorseData uses the first and GetBaseHorseDataAtIndex the second, and both
 * return through CopyLook, so callers get a record of their own. The two lookups differ in one
 * more way: only the one by id keeps the glow.
 */
#include "horses/records/BaseHorseDataContainer.h"

#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

namespace {

// One row of the table, holding just what tells base looks apart; eyes, accessories and the rest
// are the same for all and filled in by the constructor. Rows are written as plain lists of
// values, so the order of these fields is the order of the columns, and swapping the two bools
// would compile without complaint.
struct BaseLook {
    int id;
    HorseBreed breed;
    BodyMaterial coat;
    TailAndManeMaterial hair;
    HornMaterial horn;
    bool wings;
    bool emissive;
};

using B = HorseBreed;
using C = BodyMaterial;
using H = TailAndManeMaterial;
using N = HornMaterial;
// Names for true, so that a row which has wings or glows stands out among the false entries.
constexpr bool wings = true;
constexpr bool glow = true;

// Ids have gaps and differ from positions: the row at position 7 has id 15, and the one at
// position 70 has id 200. New rows need an unused id. Inserting a row in the middle shifts the
// position of each later one, which changes what GetBaseHorseDataAtIndex returns for them, while
// lookups by id are unaffected. The glowing looks are those from 200 to 211, and of these 207 to
// 211 have wings as well.
constexpr BaseLook baseLooks[] = {
    {0, B::Horse_Pegasus_Mustang, C::BAY, H::BLACK, N::None, false, false},
    {1, B::Horse_Pegasus_Mustang, C::BLACK, H::BLACK, N::None, false, false},
    {2, B::Horse_Pegasus_Mustang, C::DAPPLE_GREY, H::BLACK, N::None, false, false},
    {3, B::Horse_Pegasus_Mustang, C::APPOLUSA, H::BLACK, N::None, false, false},
    {4, B::Horse_Pegasus_Mustang, C::BAY, H::WHITE, N::None, false, false},
    {5, B::Horse_Pegasus_Mustang, C::PIEBALD_COW, H::BLACK, N::None, false, false},
    {6, B::Horse_Pegasus_Mustang, C::PIEBALD_COW_BROWN, H::BROWN, N::None, false, false},
    {15, B::Horse_Pegasus_Pony, C::PALOMINO, H::WHITE, N::None, false, false},
    {16, B::Horse_Pegasus_Pony, C::BLACK_DARK, H::WHITE, N::None, false, false},
    {17, B::Horse_Pegasus_Pony, C::RED_ROAN, H::ROAN_RED, N::None, false, false},
    {18, B::Horse_Pegasus_Pony, C::DAPPLE_GREY, H::BLACK, N::None, false, false},
    {25, B::Horse_Clydesdale, C::BAY, H::BLACK, N::None, false, false},
    {26, B::Horse_Clydesdale, C::BROWN, H::BROWN_WHITE, N::None, false, false},
    {27, B::Horse_Clydesdale, C::PALOMINO, H::WHITE, N::None, false, false},
    {28, B::Horse_Clydesdale, C::PIEBALD_COW_BROWN, H::BROWN, N::None, false, false},
    {29, B::Horse_Clydesdale, C::BLACK_DARK, H::BLACK, N::None, false, false},
    {30, B::Horse_Clydesdale, C::BLUE_ROAN, H::WHITE, N::None, false, false},
    {40, B::Horse_Friesian, C::BLACK_DARK, H::BLACK, N::None, false, false},
    {41, B::Horse_Friesian, C::APPOLUSA, H::BLACK, N::None, false, false},
    {42, B::Horse_Friesian, C::PIEBALD_COW, H::BLACK, N::None, false, false},
    {50, B::Horse_Pegasus_Foal, C::BLACK_DARK, H::BLACK, N::None, false, false},
    {51, B::Horse_Pegasus_Foal, C::WHITE, H::WHITE, N::None, false, false},
    {52, B::Horse_Pegasus_Foal, C::BAY, H::BLONDE, N::None, false, false},
    {53, B::Horse_Pegasus_Foal, C::BLACK_DARK, H::WHITE, N::None, false, false},
    {54, B::Horse_Pegasus_Foal, C::PALOMINO, H::BLONDE, N::None, false, false},
    {55, B::Horse_Pegasus_Foal, C::PIEBALD_COW, H::BLACK, N::None, false, false},
    {65, B::Horse_Pegasus_Mustang, C::WHITE, H::WHITE, N::White, false, false},
    {66, B::Horse_Pegasus_Mustang, C::WHITE_BLUE, H::BLUE, N::Blue, false, false},
    {67, B::Horse_Pegasus_Mustang, C::WHITE_PINK, H::PINK, N::Pink, false, false},
    {75, B::Horse_Pegasus_Mustang, C::WHITE, H::WHITE, N::None, wings, false},
    {76, B::Horse_Pegasus_Mustang, C::BLACK_DARK, H::BLACK, N::None, wings, false},
    {77, B::Horse_Pegasus_Mustang, C::WHITE_BLUE, H::BLUE, N::None, wings, false},
    {78, B::Horse_Pegasus_Mustang, C::WHITE_BLUE, H::BLUE_PURPLE, N::Blue_Purple, wings, false},
    {79, B::Horse_Pegasus_Foal, C::WHITE_PINK, H::PINK, N::None, wings, false},
    {100, B::Horse_Pegasus_Mustang, C::BLACK_DARK, H::BLACK, N::None, false, false},
    {101, B::Horse_Pegasus_Mustang, C::WHITE, H::WHITE, N::None, false, false},
    {102, B::Horse_Pegasus_Mustang, C::BLUE_ROAN, H::BLACK, N::None, false, false},
    {103, B::Horse_Pegasus_Mustang, C::RED_ROAN, H::ROAN_RED, N::None, false, false},
    {104, B::Horse_Pegasus_Mustang, C::WHITE_BLUE, H::BLUE, N::None, false, false},
    {105, B::Horse_Pegasus_Mustang, C::WHITE_GREEN, H::GREEN, N::None, false, false},
    {106, B::Horse_Pegasus_Pony, C::WHITE_PINK, H::PINK, N::None, false, false},
    {107, B::Horse_Pegasus_Pony, C::WHITE_PINK, H::BLUE, N::None, false, false},
    {108, B::Horse_Pegasus_Mustang, C::WHITE, H::BLACK, N::None, false, false},
    {120, B::Horse_Clydesdale, C::WHITE, H::WHITE, N::None, false, false},
    {121, B::Horse_Clydesdale, C::APPOLUSA, H::BLACK, N::None, false, false},
    {122, B::Horse_Clydesdale, C::WHITE_BLUE, H::BLUE, N::None, false, false},
    {123, B::Horse_Clydesdale, C::WHITE_BLUE, H::BLUE_PURPLE, N::None, false, false},
    {138, B::Horse_Pegasus_Pony, C::WHITE, H::WHITE, N::White, false, false},
    {139, B::Horse_Friesian, C::WHITE_BLUE, H::BLUE_PURPLE, N::None, false, false},
    {140, B::Horse_Friesian, C::BLACK_DARK, H::WHITE, N::None, false, false},
    {141, B::Horse_Friesian, C::WHITE_GREEN, H::GREEN, N::None, false, false},
    {148, B::Horse_Pegasus_Foal, C::WHITE_BLUE, H::BLUE_PURPLE, N::None, false, false},
    {149, B::Horse_Pegasus_Foal, C::RED_ROAN, H::ROAN_RED, N::None, false, false},
    {150, B::Horse_Pegasus_Foal, C::WHITE_PINK, H::PINK, N::Blue_Purple, false, false},
    {151, B::Horse_Friesian, C::WHITE_PINK, H::PINK, N::Pink, false, false},
    {158, B::Horse_Pegasus_Foal, C::WHITE, H::WHITE, N::White, false, false},
    {159, B::Horse_Pegasus_Foal, C::APPOLUSA, H::BLACK, N::None, false, false},
    {160, B::Horse_Pegasus_Pony, C::WHITE_GREEN, H::GREEN, N::None, wings, false},
    {161, B::Horse_Pegasus_Pony, C::WHITE_BLUE, H::BLUE, N::None, wings, false},
    {169, B::Horse_Pegasus_Pony, C::WHITE_BLUE, H::BLUE_PURPLE, N::Blue_Purple, wings, false},
    {170, B::Horse_Pegasus_Mustang, C::PALOMINO, H::BLONDE, N::None, wings, false},
    {171, B::Horse_Pegasus_Pony, C::WHITE_PINK, H::PINK, N::Blue_Purple, wings, false},
    {172, B::Horse_Pegasus_Pony, C::PALOMINO, H::BLONDE, N::None, wings, false},
    {180, B::Horse_Pegasus_Foal, C::BLACK_DARK, H::BLACK, N::None, wings, false},
    {181, B::Horse_Pegasus_Foal, C::PALOMINO, H::BLONDE, N::White, wings, false},
    {182, B::Horse_Pegasus_Mustang, C::WHITE, H::WHITE, N::White, wings, false},
    {183, B::Horse_Pegasus_Foal, C::WHITE_GREEN, H::GREEN, N::Green, wings, false},
    {191, B::Horse_Friesian, C::PALOMINO, H::BLONDE, N::None, wings, false},
    {192, B::Horse_Friesian, C::WHITE_BLUE, H::BLUE_PURPLE, N::Blue_Purple, wings, false},
    {193, B::Horse_Friesian, C::WHITE, H::WHITE, N::White, wings, false},
    {200, B::Horse_Pegasus_Mustang, C::NIGHT, H::GALAXY, N::None, false, glow},
    {201, B::Horse_Pegasus_Mustang, C::GALAXY_FANTASY, H::GALAXY, N::None, false, glow},
    {202, B::Horse_Pegasus_Pony, C::EMISSIVE, H::GALAXY, N::None, false, glow},
    {203, B::Horse_Clydesdale, C::FIRE, H::FIRE, N::None, false, glow},
    {204, B::Horse_Friesian, C::FIRE_NIGHT, H::GALAXY, N::None, false, glow},
    {205, B::Horse_Pegasus_Foal, C::NIGHT, H::WHITER, N::None, false, glow},
    {206, B::Horse_Pegasus_Foal, C::FIRE, H::FIRE, N::None, false, glow},
    {207, B::Horse_Pegasus_Mustang, C::GALAXY_FIRE, H::GALAXY, N::None, wings, glow},
    {208, B::Horse_Pegasus_Mustang, C::GALAXY_FANTASY, H::GALAXY, N::None, wings, glow},
    {209, B::Horse_Friesian, C::NIGHT_FIRE, H::GALAXY, N::None, wings, glow},
    {210, B::Horse_Pegasus_Foal, C::NIGHT, H::BLUE, N::None, wings, glow},
    {211, B::Horse_Pegasus_Pony, C::EMISSIVE, H::GALAXY, N::None, wings, glow},
};

// Stops the build when a row is lost or added by accident; a deliberate change to the table has to
// change this number too.
static_assert(std::size(baseLooks) == 82);

}

// The container belongs to the current runtime and is not a static object, so a runtime must be
// current when this is called.
BaseHorseDataContainer& BaseHorseDataContainer::Instance() {
    return engine::Runtime::Current().Single<BaseHorseDataContainer>();
}

BaseHorseDataContainer::BaseHorseDataContainer() {
    for (const BaseLook& look : baseLooks) {
        // Built directly: the glow flag's setter writes a debug line meant for previews.
        HorseData data(look.breed, look.coat, look.hair, look.horn, look.wings, look.emissive, EyeMaterial::Eye1,
                       HeadAccessory::NONE, BodyAccessory::NONE, LegAccessory::NONE, TailAccessory::NONE,
                       ManeAccessory::NONE, TrailAccessory::NONE, ParticleAccessory::NONE, -1);
        // A repeated id would be dropped here, since emplace keeps the first entry, yet the list
        // below would still take the row. The two would then no longer hold the same horses.
        baseHorses.emplace(look.id, data);
        baseHorsesList.push_back(data);
    }
}

// An unknown id falls back to the look with id 0 and reports nothing. Id 7, for example, has no
// row, so the caller gets the bay mustang with the black mane.
HorseData BaseHorseDataContainer::GetBaseHorseData(int horseID) const {
    auto it = baseHorses.find(horseID);
    // The result is used without a second check, so the table must keep its row with id 0.
    if (it == baseHorses.end()) it = baseHorses.find(0);
    // Keeps the glow of the row: id 203 comes back as the FIRE Clydesdale with its emissive flag
    // set.
    return CopyLook(it->second, true);
}

// Takes a position in the table, not an id: 7 gives the palomino pony whose id is 15. A position
// below 0 or past the end gives the first row.
HorseData BaseHorseDataContainer::GetBaseHorseDataAtIndex(int horseIndex) const {
    if (horseIndex < 0 || horseIndex >= GetNumBaseHorses()) horseIndex = 0;
    // The glow is left out here. Position 70 returns the NIGHT mustang with its coat and mane but
    // with the emissive flag off, so a caller who wants the glow has to look it up by id.
    return CopyLook(baseHorsesList[static_cast<std::size_t>(horseIndex)], false);
}

// Builds a new record from the look fields alone, so changing the result leaves the table as it
// was. withGlow can only take the glow away: a row that does not glow stays so even when it is
// true. Wings and horn are carried over, while eyes and accessories are set to their plain values
// again. A field added to the look must be passed on here as well as in the constructor, or it is
// lost on the way out.
HorseData BaseHorseDataContainer::CopyLook(const HorseData& base, bool withGlow) {
    return HorseData(base.horseBreed, base.bodyMaterial, base.tailAndManeMaterial, base.hornMaterial, base.hasWings,
                     withGlow && base.Emissive(), EyeMaterial::Eye1, HeadAccessory::NONE, BodyAccessory::NONE,
                     LegAccessory::NONE, TailAccessory::NONE, ManeAccessory::NONE, TrailAccessory::NONE,
                     ParticleAccessory::NONE, -1);
}

}
