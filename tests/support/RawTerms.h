#pragma once

#include <set>
#include <string>
#include <vector>

namespace test {

// The localisation's terms a screen must never show as they are: every known term that none of
// its English texts (each plural form, each filling of its parameters) reads as.
class KnownTerms {
public:
    // The terms of the game's own localisation folder.
    static const KnownTerms& Game();

    // The lines of the screen's widget texts ("label X: text", "#1 button X: text" and a text's
    // further lines) that show a term raw: a whole text that is such a term, a word that reads as a term's key (words
    // joined by underscores, "InfoLabel_RaceEnergyReq"), or a parameter marker left unfilled.
    std::vector<std::string> RawOn(const std::string& screen) const;

private:
    std::set<std::string> raw_;
};

}
