#pragma once

// The accessory kinds and the values of each kind. Values are stored and sent as plain
// integers; value 0 of every kind means nothing worn (for the eye kind it is the default
// eye Eye1, which is never unlocked).
enum class AccessoryType { HEAD = 0, BODY = 1, LEG = 2, TAIL = 3, MANE = 4, EYE = 5, PARTICLE = 6, TRAIL = 7 };

enum class HeadAccessory {
    NONE = 0, Mask1 = 1, Mask2 = 2, Mask3 = 3, Mask4 = 4, Mask5 = 5, Mask6 = 6, Mask7 = 7,
    Mask8 = 8, Mask9 = 9, Mask10 = 10, Mask11 = 11, Mask12 = 12, Mask13 = 13,
};

// No body accessory exists; the kind is kept so that every kind has its field.
enum class BodyAccessory { NONE = 0 };

enum class LegAccessory {
    NONE = 0, LEGWRAP1 = 1, LEGWRAP2 = 2, LEGWRAP3 = 3, LEGWRAP4 = 4, LEGWRAP5 = 5, LEGWRAP6 = 6,
    LEGWRAP7 = 7, LEGWRAP8 = 8, LEGWRAP9 = 9, LEGWRAP10 = 10, LEGWRAP11 = 11, LEGWRAP12 = 12,
    LEGWRAP_SIMPLE_DARK = 13, LEGWRAP_SIMPLE_Pink = 14, LEGWRAP_SIMPLE_RED = 15, LEGWRAP_SIMPLE_WHITE = 16,
};

enum class TailAccessory { NONE = 0, TAILBOW_Blue = 1, TAILBOW_ORANGE = 2, TAILBOW_PURPLE = 3, TAILBOW_RED = 4, TAILBOW_WHITE = 5 };

enum class ManeAccessory { NONE = 0, TAILBOW_Blue = 1, TAILBOW_ORANGE = 2, TAILBOW_PURPLE = 3, TAILBOW_RED = 4, TAILBOW_WHITE = 5 };

enum class EyeMaterial {
    Eye1 = 0, Eye2 = 1, Eye3 = 2, Eye4 = 3, Eye5 = 4, Eye6 = 5, Eye7 = 6, Eye8 = 7, Eye9 = 8, Eye10 = 9, Eye11 = 10,
};

enum class ParticleAccessory { NONE = 0, RED_CLOUD = 1, Blue_CLOUD = 2, GREEN_CLOUD = 3 };

enum class TrailAccessory { NONE = 0, BLUE = 1, GREEN = 2, ORANGE = 3, PURPLE = 4, WHITE = 5 };

constexpr int NumAccessoryTypes = 8;

// The number of wearable values of a kind: the members of its enumeration less the
// nothing-worn value. Unlock lists and random dressing are sized by it.
constexpr int NumWearableValues(AccessoryType type) {
    switch (type) {
    case AccessoryType::HEAD: return 13;
    case AccessoryType::BODY: return 0;
    case AccessoryType::LEG: return 16;
    case AccessoryType::TAIL: return 5;
    case AccessoryType::MANE: return 5;
    case AccessoryType::EYE: return 10;
    case AccessoryType::PARTICLE: return 3;
    case AccessoryType::TRAIL: return 5;
    }
    return 0;
}
