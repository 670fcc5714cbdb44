#include "core/flow/SaveRecoveryNotice.h"

#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

namespace {

using engine::prefs::OpenRecovery;
using engine::prefs::ProtectedStore;

const char* RecoveryTerm(const OpenRecovery& recovery) {
    const bool restored = recovery.outcome == OpenRecovery::Outcome::Restored;
    if (recovery.cause == OpenRecovery::Cause::Missing)
        return restored ? SaveRecoveryNotice::MISSING_RESTORED_TERM : SaveRecoveryNotice::MISSING_STARTED_AFRESH_TERM;
    return restored ? SaveRecoveryNotice::RESTORED_TERM : SaveRecoveryNotice::STARTED_AFRESH_TERM;
}

}

std::optional<std::string> SaveRecoveryNotice::Text(engine::Runtime& runtime) {
    const auto& stores = runtime.GetStores();
    auto& localization = runtime.Single<engine::l10n::Localization>();
    const auto translated = [&](const char* term, const std::vector<engine::l10n::Parameter>& parameters) {
        return engine::l10n::Localization::ApplyParameters(localization.GetTranslation(term).value_or(term), parameters);
    };
    std::vector<std::string> said;
    if (const auto& recovery = stores.Recovery()) {
        const engine::l10n::Parameter parameter =
            recovery->outcome == OpenRecovery::Outcome::Restored
                ? engine::l10n::Parameter{TIME_PARAMETER, engine::DateText::ToStorage(
                                                              engine::DateTime::FromSystemTime(recovery->copyMade))}
                : engine::l10n::Parameter{FILE_PARAMETER, recovery->keptAt.string()};
        said.push_back(translated(RecoveryTerm(*recovery), {parameter}));
    }
    switch (stores.ProtectedValuesReset()) {
    case ProtectedStore::Reset::None: break;
    case ProtectedStore::Reset::DeviceKeyLost: said.push_back(translated(KEY_LOST_TERM, {})); break;
    case ProtectedStore::Reset::RecordUntrusted: said.push_back(translated(UNTRUSTED_TERM, {})); break;
    }
    if (runtime.GetPrefs().GetInt(PROFILE_RESTARTED_KEY, 0) == 1) said.push_back(translated(PROFILE_RESTARTED_TERM, {}));
    if (said.empty()) return std::nullopt;
    std::string text = said.front();
    for (std::size_t i = 1; i < said.size(); ++i) text += ". " + said[i];
    return text;
}

void SaveRecoveryNotice::NoteProfileRestarted(engine::Runtime& runtime) {
    runtime.GetPrefs().SetInt(PROFILE_RESTARTED_KEY, 1);
}

void SaveRecoveryNotice::Told(engine::Runtime& runtime) {
    runtime.GetStores().RecoveryTold();
    runtime.GetPrefs().DeleteKey(PROFILE_RESTARTED_KEY);
}

}
