#include "core/flow/SaveRecoveryNotice.h"

#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

namespace QuillmoorGames::Stallwend {

std::optional<std::string> SaveRecoveryNotice::Text(engine::Runtime& runtime) {
    const auto& recovery = runtime.GetStores().Recovery();
    if (!recovery) return std::nullopt;
    const bool restored = recovery->outcome == engine::prefs::OpenRecovery::Outcome::Restored;
    const std::string term = restored ? RESTORED_TERM : STARTED_AFRESH_TERM;
    const engine::l10n::Parameter parameter =
        restored ? engine::l10n::Parameter{TIME_PARAMETER, engine::DateText::ToStorage(
                                                               engine::DateTime::FromSystemTime(recovery->copyMade))}
                 : engine::l10n::Parameter{FILE_PARAMETER, recovery->keptAt.string()};
    const std::string text = runtime.Single<engine::l10n::Localization>().GetTranslation(term).value_or(term);
    return engine::l10n::Localization::ApplyParameters(text, {parameter});
}

}
