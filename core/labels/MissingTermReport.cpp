/*
 * Looks a term up in the localisation data and remembers the ones without text, so that each is
 * logged once.
 */
#include "core/labels/MissingTermReport.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

bool MissingTermReport::Check(std::string_view term) {
    if (term.empty()) return true;
    const auto& data = runtime.Single<engine::l10n::Localization>();
    if (const auto text = data.GetTranslation(term); text && !text->empty()) return true;
    // Searching the list itself keeps the order of first meeting; a repeat still returns false.
    if (std::find(terms.begin(), terms.end(), term) == terms.end()) {
        terms.emplace_back(term);
        engine::Runtime::Scope scope(runtime);
        engine::Log::Warning(std::string(LOG_LINE) + "'" + std::string(term) + "'");
    }
    return false;
}

}
