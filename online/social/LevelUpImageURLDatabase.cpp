/*
 * Fills a table of picture addresses by player level, looks entries up with a range check, and
 * tests whether a text has the form of an absolute address. Callers need that test, since entry 0
 * and out-of-range levels give texts that are no address.
 */
#include "online/social/LevelUpImageURLDatabase.h"

#include <cctype>

LevelUpImageURLDatabase::LevelUpImageURLDatabase() {
    imageUrls[0] = "null";
    imageUrls[1] = PICTURES[0];
    for (int i = 2; i <= 43; ++i) imageUrls[i] = PICTURES[(i - 2) % 7];
    // The last four levels leave the cycle: 44 takes PICTURES[3] and 47 takes PICTURES[6].
    for (int i = 44; i <= 47; ++i) imageUrls[i] = PICTURES[i - 41];
}

std::string LevelUpImageURLDatabase::ForLevel(int level) const {
    if (level < 0 || level >= ENTRIES) return {};
    return imageUrls[level];
}

bool LevelUpImageURLDatabase::IsAbsoluteAddress(std::string_view text) {
    const auto sep = text.find("://");
    if (sep == std::string_view::npos || sep == 0) return false;
    // The cast matters because the character functions are undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text.substr(0, sep))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    const std::string_view rest = text.substr(sep + 3);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return false;
    for (char c : host)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
