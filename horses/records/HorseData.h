#pragma once

#include "core/tables/AccessoryType.h"

#include <string_view>

namespace QuillmoorGames::Stallwend {

// The horse model; the member name is the stem of the model's template name.
enum class HorseBreed { Horse_Pegasus_Mustang = 0, Horse_Clydesdale = 1, Horse_Friesian = 2, Horse_Pegasus_Pony = 3, Horse_Pegasus_Foal = 4 };

}

// Coat.
enum class BodyMaterial {
    BAY = 0, BLACK = 1, BLACK_DARK = 2, APPOLUSA = 3, DAPPLE_GREY = 4, PALOMINO = 5, BROWN = 6, BLUE_ROAN = 7,
    PIEBALD_COW = 8, PIEBALD_COW_BROWN = 9, RED_ROAN = 10, WHITE = 11, WHITE_BLUE = 12, WHITE_GREEN = 13,
    WHITE_PINK = 14, EMISSIVE = 15, FIRE = 16, FIRE_NIGHT = 17, GALAXY = 18, GALAXY_FANTASY = 19, GALAXY_FIRE = 20,
    NIGHT = 21, NIGHT_FIRE = 22, NEWBODY1 = 23, NEWBODY2 = 24, NEWBODY3 = 25, NEWBODY4 = 26, NEWBODY5 = 27,
    NEWBODY6 = 28, NEWBODY7 = 29,
};

// Hair of tail and mane (the wings wear it too).
enum class TailAndManeMaterial {
    BLACK = 0, BROWN = 1, BROWN_WHITE = 2, WHITE = 3, ROAN_RED = 4, BLUE = 5, GREEN = 6, PINK = 7, BLUE_PURPLE = 8,
    BLONDE = 9, DARKER = 10, FANTASY = 11, FIRE = 12, GALAXY = 13, WHITER = 14, NEWHAIR1 = 15, NEWHAIR2 = 16,
    NEWHAIR3 = 17, NEWHAIR4 = 18, NEWHAIR5 = 19,
};

enum class HornMaterial { None = 0, Blue = 1, Blue_Purple = 2, Green = 3, Pink = 4, White = 5, Emissive = 6 };

namespace QuillmoorGames::Stallwend {

// Member names as text (the model template stem, the purchase event); empty for a value
// that is not a member, as a stored or received look value may be.
std::string_view MemberName(HorseBreed breed);
std::string_view MemberName(BodyMaterial coat);
std::string_view MemberName(TailAndManeMaterial hair);

// The looks of one horse. Owned horses are kept per stable slot by HorseDataManager, which
// hands out the very record it holds; base looks and opponents' looks use the same type.
// Values are kept as given: a look value beyond its enumeration is the body's to deal with.
class HorseData {
public:
    HorseData() = default;
    HorseData(HorseBreed breed, BodyMaterial bodyMaterial, TailAndManeMaterial tailAndManeMaterial,
              HornMaterial hornMaterial, bool hasWings, bool emissive, EyeMaterial eyeMaterial,
              HeadAccessory headAccessory, BodyAccessory bodyAccessory, LegAccessory legAccessory,
              TailAccessory tailAccessory, ManeAccessory maneAccessory, TrailAccessory trailAccessory,
              ParticleAccessory particleAccessory, int stableID);

    bool HasWings() const { return hasWings; }
    void SetHasWings(bool value) { hasWings = value; }
    // A glowing base look; only previews read it and it is never stored.
    bool Emissive() const { return emissive; }
    void SetEmissive(bool value);

    int stableID = -1; // slot 0..19 of an owned horse; -1 for a look of no slot
    HorseBreed horseBreed = HorseBreed::Horse_Clydesdale;
    BodyMaterial bodyMaterial = BodyMaterial::BAY;
    TailAndManeMaterial tailAndManeMaterial = TailAndManeMaterial::BROWN_WHITE;
    EyeMaterial eyeMaterial = EyeMaterial::Eye1;
    HeadAccessory headAccessory = HeadAccessory::NONE;
    BodyAccessory bodyAccessory = BodyAccessory::NONE;
    LegAccessory legAccessory = LegAccessory::NONE;
    TailAccessory tailAccessory = TailAccessory::NONE;
    ManeAccessory maneAccessory = ManeAccessory::NONE;
    ParticleAccessory particleAccessory = ParticleAccessory::NONE;
    TrailAccessory trailAccessory = TrailAccessory::NONE;
    HornMaterial hornMaterial = HornMaterial::None;
    bool hasWings = false;

private:
    bool emissive = false;
};

}
