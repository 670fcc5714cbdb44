/*
 * Looks up how a display culture writes numbers, in one constant table built on first use. A
 * lookup compares whole names first, then falls back to the language part and takes the first row
 * that shares it, so "fr_CA" gives fr-FR.
 */
#include "engine/text/Culture.h"

#include <array>

namespace engine {

namespace {

constexpr const char* NoBreakSpace = "\u00A0";
constexpr const char* NarrowNoBreakSpace = "\u202F";

// The common CLDR number symbols of each culture.
const std::array<Culture, 12>& Table() {
    // EnUS() returns the first row, so en-US has to stay in front.
    static const std::array<Culture, 12> cultures{{
        {"en-US", ".", ",", "-"},
        {"fr-FR", ",", NarrowNoBreakSpace, "-"},
        {"de-DE", ",", ".", "-"},
        {"it-IT", ",", ".", "-"},
        {"es-ES", ",", ".", "-"},
        {"pt-BR", ",", ".", "-"},
        {"ru-RU", ",", NoBreakSpace, "-"},
        {"pl-PL", ",", NoBreakSpace, "-"},
        {"sv-SE", ",", NoBreakSpace, "\u2212"},
        {"ja-JP", ".", ",", "-"},
        {"ko-KR", ".", ",", "-"},
        {"zh-CN", ".", ",", "-"},
    }};
    return cultures;
}

// Folds ASCII only and by hand, so the process locale cannot change which names match.
char Fold(char c) {
    if (c == '_') return '-';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

std::string_view Language(std::string_view name) { return name.substr(0, name.find_first_of("-_")); }

}

const Culture& Culture::EnUS() { return Table().front(); }

std::span<const Culture> Culture::Known() { return Table(); }

std::optional<Culture> Culture::Find(std::string_view nameOrLanguage) {
    for (const Culture& culture : Table())
        if (SameName(culture.name, nameOrLanguage)) return culture;
    const std::string_view language = Language(nameOrLanguage);
    // An empty name, or one that starts with a separator such as "_DE", has no language part and
    // matches nothing.
    if (language.empty()) return std::nullopt;
    for (const Culture& culture : Table())
        if (SameName(Language(culture.name), language)) return culture;
    return std::nullopt;
}

}
