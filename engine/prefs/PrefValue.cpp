/*
 * Gives a stored value's type a name and its content a text form for listings.
 */
#include "engine/prefs/PrefValue.h"

#include "engine/prefs/FloatText.h"

namespace engine::prefs {

const char* TypeName(PrefType type) {
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    // Reached only by a number cast to PrefType that is none of its enumerators.
    return "?";
}

std::string PrefValue::Text() const {
    // Type() is the variant's index, so PrefType must list its types in the variant's order.
    switch (Type()) {
    case PrefType::Int: return std::to_string(std::get<int>(data));
    case PrefType::Float: return FloatText(std::get<float>(data));
    case PrefType::String: return std::get<std::string>(data);
    }
    return {};
}

}
