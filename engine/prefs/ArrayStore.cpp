/*
 * Keeps booleans and typed arrays on top of a plain key-value store. An array is saved as JSON
 * text with its kind as the sole key, so reading it as another kind fails and gives the default.
 * The array setters replace the whole text under a key, and the array getters share one decoder
 * that accepts every element or none. Describe works the other way round and finds the kind from
 * the text.
 */
#include "engine/prefs/ArrayStore.h"

#include "engine/prefs/FloatText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace engine::prefs {

namespace {

using nlohmann::json;

// An array is stored as {"<kind>": [elements]}: JSON quotes and escapes any text, so
// strings holding separators, quotes, NULs or any Unicode character come back unchanged.
constexpr const char* IntKind = "int";
constexpr const char* FloatKind = "float";
constexpr const char* StringKind = "string";
constexpr const char* BoolKind = "bool";

// The unsigned case comes first because the library's is_number_integer is true for unsigned
// numbers as well, and reading a huge one as int64 would wrap: 18446744073709551615 would pass as
// -1. Values out of int range, such as 3000000000, are refused rather than cut.
std::optional<int> IntElement(const json& item) {
    if (item.is_number_unsigned()) {
        const auto v = item.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    // A number written with a fraction, such as 1.0, is a float to the parser and is refused here.
    if (!item.is_number_integer()) return std::nullopt;
    const auto v = item.get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
}

// JSON has no infinities or NaN: those are kept as their text ("inf", "-inf", "nan").
std::optional<float> FloatElement(const json& item) {
    // Whole numbers count too, so an element written as 1 reads as 1.0f.
    if (item.is_number()) return static_cast<float>(item.get<double>());
    if (item.is_string()) return ParseFloat(item.get_ref<const std::string&>());
    return std::nullopt;
}

// Widening a float to double is exact and the library prints doubles so that they read back the
// same, so a finite value survives the round trip.
json FloatJson(float value) {
    return std::isfinite(value) ? json(static_cast<double>(value)) : json(FloatText(value));
}

std::optional<std::string> StringElement(const json& item) {
    if (!item.is_string()) return std::nullopt;
    return item.get<std::string>();
}

std::optional<bool> BoolElement(const json& item) {
    if (!item.is_boolean()) return std::nullopt;
    return item.get<bool>();
}

// The elements under `kind`, or nothing when the text is not such an array.
const json* Items(const json& document, const char* kind) {
    // Text that failed to parse arrives as a discarded value, which is not an object, so it ends
    // here too. An object with a second key is also refused.
    if (!document.is_object() || document.size() != 1) return nullptr;
    const auto it = document.find(kind);
    // The pointer leads into the document, which must outlive it.
    return it != document.end() && it->is_array() ? &*it : nullptr;
}

template <class T, class Element>
std::optional<std::vector<T>> Decode(const std::string& text, const char* kind, Element element) {
    // The false turns off exceptions: bad text yields a discarded value instead.
    const json document = json::parse(text, nullptr, false);
    const json* items = Items(document, kind);
    if (!items) return std::nullopt;
    std::vector<T> values;
    values.reserve(items->size());
    for (const json& item : *items) {
        std::optional<T> value = element(item);
        // One unreadable element rejects the whole array, so that the others never shift to wrong
        // indices.
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

template <class T, class Element>
std::vector<T> Read(const PlainStore& plain, std::string_view key, const char* kind, Element element, T defaultValue,
                    int defaultLength) {
    // A missing key gives the default silently. A value that is no string, or does not decode as
    // this kind, gives it with a warning and stays in the store as it was.
    if (const std::optional<PrefValue> stored = plain.Find(key)) {
        const std::string* text = std::get_if<std::string>(&stored->data);
        if (text)
            if (std::optional<std::vector<T>> values = Decode<T>(*text, kind, element)) return std::move(*values);
        Log::Warning("prefs: the value of \"" + std::string(key) + "\" does not read as an array of " + kind +
                     "s; using the default");
    }
    // Default 7 with length 3 gives {7, 7, 7}; a negative length counts as 0 and gives an empty
    // array.
    return std::vector<T>(static_cast<std::size_t>(std::max(defaultLength, 0)), defaultValue);
}

void Write(PlainStore& plain, std::string_view key, const char* kind, json items) {
    json document = json::object();
    document[kind] = std::move(items);
    // Text that is not valid UTF-8 cannot be JSON; its bad bytes become U+FFFD.
    plain.SetString(key, document.dump(-1, ' ', false, json::error_handler_t::replace));
}

}

bool ArrayStore::GetBool(std::string_view key, bool defaultValue) const {
    if (!plain_.HasKey(key)) return defaultValue;
    // Only 1 reads as true. The caller's default serves a missing key alone, not a stored number
    // other than 0 or 1.
    return plain_.GetInt(key, 0) == 1;
}

void ArrayStore::SetBool(std::string_view key, bool value) { plain_.SetInt(key, value ? 1 : 0); }

std::vector<int> ArrayStore::GetIntArray(std::string_view key, int defaultValue, int defaultLength) const {
    return Read<int>(plain_, key, IntKind, IntElement, defaultValue, defaultLength);
}

// Int arrays change most (energy, XP): their text is written directly, exactly as the
// JSON library would write it, without building a document first.
void ArrayStore::SetIntArray(std::string_view key, const std::vector<int>& values) {
    std::string text = "{\"";
    text += IntKind;
    text += "\":[";
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its error code needs no check. It writes no terminator, hence the append up to the returned
    // end.
    char digits[16];
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text.append(digits, std::to_chars(digits, digits + sizeof digits, values[i]).ptr);
    }
    // {1, -2} becomes {"int":[1,-2]} and an empty array {"int":[]}. Items must find the same shape
    // when reading, so the quotes and the kind have to match what Write produces.
    text += "]}";
    plain_.SetString(key, text);
}

std::vector<float> ArrayStore::GetFloatArray(std::string_view key, float defaultValue, int defaultLength) const {
    return Read<float>(plain_, key, FloatKind, FloatElement, defaultValue, defaultLength);
}

void ArrayStore::SetFloatArray(std::string_view key, const std::vector<float>& values) {
    json items = json::array();
    // Goes element by element because infinities and NaN must become strings; handed over as
    // numbers, the library would dump them as null.
    for (float v : values) items.push_back(FloatJson(v));
    Write(plain_, key, FloatKind, std::move(items));
}

std::vector<std::string> ArrayStore::GetStringArray(std::string_view key, std::string_view defaultValue,
                                                    int defaultLength) const {
    return Read<std::string>(plain_, key, StringKind, StringElement, std::string(defaultValue), defaultLength);
}

void ArrayStore::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
    Write(plain_, key, StringKind, json(values));
}

std::vector<bool> ArrayStore::GetBoolArray(std::string_view key, bool defaultValue, int defaultLength) const {
    return Read<bool>(plain_, key, BoolKind, BoolElement, defaultValue, defaultLength);
}

void ArrayStore::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    json items = json::array();
    // Iterating a vector<bool> yields proxy objects; the bool loop variable makes each a real bool
    // before it becomes JSON.
    for (bool v : values) items.push_back(v);
    Write(plain_, key, BoolKind, std::move(items));
}

// Returns nothing for a missing key, a value that is no string, or text that is not an array of a
// known kind. It logs no warning, unlike the getters.
std::optional<PrefEntry> ArrayStore::Describe(std::string_view key) const {
    const std::optional<PrefValue> stored = plain_.Find(key);
    const std::string* text = stored ? std::get_if<std::string>(&stored->data) : nullptr;
    if (!text) return std::nullopt;
    const json document = json::parse(*text, nullptr, false);
    using Check = bool (*)(const json&);
    // The checks accept what the getters' element readers accept, so an array described here also
    // decodes. The lambdas capture nothing, which lets them convert to plain function pointers.
    const std::pair<const char*, Check> kinds[] = {
        {IntKind, [](const json& item) { return IntElement(item).has_value(); }},
        {FloatKind, [](const json& item) { return FloatElement(item).has_value(); }},
        {StringKind, [](const json& item) { return item.is_string(); }},
        {BoolKind, [](const json& item) { return item.is_boolean(); }},
    };
    for (const auto& [kind, check] : kinds) {
        const json* items = Items(document, kind);
        // An empty array passes any check, so its key alone decides the kind: {"bool":[]} is
        // described as bool[].
        if (!items || !std::all_of(items->begin(), items->end(), check)) continue;
        // Only the elements are given as the value, without the wrapping object: {"int":[1,2]}
        // yields the type int[] and the text [1,2].
        return PrefEntry{"array", std::string(key), std::string(kind) + "[]",
                         items->dump(-1, ' ', false, json::error_handler_t::replace)};
    }
    return std::nullopt;
}

}
