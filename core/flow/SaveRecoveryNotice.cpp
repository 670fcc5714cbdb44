/*
 * Builds the text that tells the player what became of the stored profile. Text gathers up to
 * three sentences in a fixed order: the save's recovery, the reset of the protected values, and
 * the restart noted by NoteProfileRestarted. Each is held as a term with its parameters and
 * translated only at the end, which keeps the choice of wording apart from the language. Text
 * clears none of these records; Told does that, so it belongs after the notice has been shown.
 */
#include "core/flow/SaveRecoveryNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

namespace {

using engine::l10n::Parameter;
using engine::prefs::OpenRecovery;
using engine::prefs::ProtectedStore;

// A term of the notice and what fills it in.
struct Sentence {
    const char* term;
    std::vector<Parameter> parameters;
};

Sentence AboutTheSave(const OpenRecovery& recovery) {
    const bool missing = recovery.cause == OpenRecovery::Cause::Missing;
    const Parameter made{SaveRecoveryNotice::TIME_PARAMETER,
                         engine::DateText::ToStorage(engine::DateTime::FromSystemTime(recovery.copyMade))};
    if (recovery.outcome == OpenRecovery::Outcome::Restored)
        return {missing ? SaveRecoveryNotice::MISSING_RESTORED_TERM : SaveRecoveryNotice::RESTORED_TERM, {made}};
    if (recovery.outcome == OpenRecovery::Outcome::ReadFromCopy)
        return {missing ? SaveRecoveryNotice::MISSING_READ_FROM_COPY_TERM
                        : SaveRecoveryNotice::DAMAGED_READ_FROM_COPY_TERM,
                {made}};
    // An empty path means no copy is left, which changes the wording in all the cases below.
    const bool copyLeft = !recovery.copyKeptAt.empty();
    if (recovery.outcome == OpenRecovery::Outcome::NewGameForRun) {
        if (missing)
            return {copyLeft ? SaveRecoveryNotice::MISSING_NEW_GAME_TERM : SaveRecoveryNotice::NOT_FOUND_NEW_GAME_TERM,
                    {}};
        return {copyLeft ? SaveRecoveryNotice::DAMAGED_NEW_GAME_TERM : SaveRecoveryNotice::DAMAGED_NO_COPY_NEW_GAME_TERM,
                {}};
    }
    // The remaining outcomes name the files that were kept. A missing save names its copy, if
    // there is one; a damaged save names the damaged file, and the copy too when copyKeptAt is
    // set.
    const Parameter copy{SaveRecoveryNotice::COPY_PARAMETER, recovery.copyKeptAt.string()};
    if (missing && !copyLeft) return {SaveRecoveryNotice::NOT_FOUND_TERM, {}};
    if (missing) return {SaveRecoveryNotice::MISSING_STARTED_AFRESH_TERM, {copy}};
    const Parameter damaged{SaveRecoveryNotice::FILE_PARAMETER, recovery.keptAt.string()};
    if (!copyLeft) return {SaveRecoveryNotice::STARTED_AFRESH_TERM, {damaged}};
    return {SaveRecoveryNotice::STARTED_AFRESH_COPY_UNUSABLE_TERM, {damaged, copy}};
}

std::optional<Sentence> AboutTheProtectedValues(const engine::prefs::Stores& stores) {
    // None leaves the switch and ends in nullopt, so Text adds no sentence for it.
    switch (stores.ProtectedValuesReset()) {
    case ProtectedStore::Reset::None: break;
    case ProtectedStore::Reset::DeviceKeyLost: return Sentence{SaveRecoveryNotice::KEY_LOST_TERM, {}};
    case ProtectedStore::Reset::DeviceKeyDamaged: return Sentence{SaveRecoveryNotice::KEY_DAMAGED_TERM, {}};
    case ProtectedStore::Reset::DeviceKeyUnreadable:
        return Sentence{SaveRecoveryNotice::KEY_UNREADABLE_TERM,
                        {{SaveRecoveryNotice::KEY_PARAMETER, stores.KeyPath().string()}}};
    case ProtectedStore::Reset::RecordUntrusted: return Sentence{SaveRecoveryNotice::UNTRUSTED_TERM, {}};
    }
    return std::nullopt;
}

}

std::optional<std::string> SaveRecoveryNotice::Text(engine::Runtime& runtime) {
    const auto& stores = runtime.GetStores();
    std::vector<Sentence> sentences;
    if (const auto& recovery = stores.Recovery()) sentences.push_back(AboutTheSave(*recovery));
    if (auto values = AboutTheProtectedValues(stores)) sentences.push_back(std::move(*values));
    if (runtime.GetPrefs().GetInt(PROFILE_RESTARTED_KEY, 0) == 1) sentences.push_back({PROFILE_RESTARTED_TERM, {}});
    if (sentences.empty()) return std::nullopt;

    auto& localization = runtime.Single<engine::l10n::Localization>();
    std::string text;
    for (const Sentence& sentence : sentences) {
        // The separator goes in only between sentences: "A" and "B" give "A. B", with no stop
        // added at the end.
        if (!text.empty()) text += ". ";
        // A term without a translation is shown as the term itself, so the sentence is not lost.
        text += engine::l10n::Localization::ApplyParameters(
            localization.GetTranslation(sentence.term).value_or(sentence.term), sentence.parameters);
    }
    return text;
}

void SaveRecoveryNotice::NoteProfileRestarted(engine::Runtime& runtime) {
    // The flag lives in the plain store, so it has to be set after EmptyStores; set earlier, it
    // would be wiped with the rest.
    runtime.GetPrefs().SetInt(PROFILE_RESTARTED_KEY, 1);
    // The loading screen says it; standard error has it from here, as the save's other troubles.
    engine::Log::Warning(PROFILE_RESTARTED_LOG_LINE);
}

void SaveRecoveryNotice::Told(engine::Runtime& runtime) {
    runtime.GetStores().RecoveryTold();
    runtime.GetPrefs().DeleteKey(PROFILE_RESTARTED_KEY);
}

}
