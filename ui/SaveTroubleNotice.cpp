#include "ui/SaveTroubleNotice.h"

#include "ui/UIFramework.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/Stores.h"

namespace QuillmoorGames::Stallwend {

using engine::prefs::WriteTrouble;

namespace {

const char* ToastTerm(WriteTrouble trouble) {
    switch (trouble) {
    case WriteTrouble::DiskFull: return SaveTroubleNotice::DISK_FULL_TERM;
    case WriteTrouble::ReadOnly: return SaveTroubleNotice::READ_ONLY_TERM;
    case WriteTrouble::OpenedReadOnly: return SaveTroubleNotice::OPENED_READ_ONLY_TERM;
    case WriteTrouble::MemoryOnly: return SaveTroubleNotice::MEMORY_ONLY_TERM;
    case WriteTrouble::FileReadOnly: return SaveTroubleNotice::FILE_READ_ONLY_TERM;
    case WriteTrouble::LogReadOnly: return SaveTroubleNotice::LOG_READ_ONLY_TERM;
    case WriteTrouble::KeyUnreadable: return SaveTroubleNotice::KEY_UNREADABLE_TERM;
    case WriteTrouble::None:
    case WriteTrouble::Failing: break;
    }
    return SaveTroubleNotice::FAILING_TERM;
}

const char* UnsavedTerm(WriteTrouble trouble) {
    switch (trouble) {
    case WriteTrouble::DiskFull: return SaveTroubleNotice::UNSAVED_DISK_FULL_TERM;
    case WriteTrouble::ReadOnly:
    case WriteTrouble::OpenedReadOnly: return SaveTroubleNotice::UNSAVED_READ_ONLY_TERM;
    case WriteTrouble::MemoryOnly: return SaveTroubleNotice::UNSAVED_MEMORY_ONLY_TERM;
    case WriteTrouble::FileReadOnly: return SaveTroubleNotice::UNSAVED_FILE_READ_ONLY_TERM;
    case WriteTrouble::LogReadOnly: return SaveTroubleNotice::UNSAVED_LOG_READ_ONLY_TERM;
    case WriteTrouble::KeyUnreadable: return SaveTroubleNotice::UNSAVED_KEY_UNREADABLE_TERM;
    case WriteTrouble::None:
    case WriteTrouble::Failing: break;
    }
    return SaveTroubleNotice::UNSAVED_FAILING_TERM;
}

}

std::optional<std::string> SaveTroubleNotice::AtGameEnd(engine::Runtime& runtime) {
    const auto& stores = runtime.GetStores();
    const int unsaved = stores.UnsavedChanges();
    if (unsaved <= 0) return std::nullopt;
    const char* term = UnsavedTerm(stores.Trouble());
    const std::string text = runtime.Single<engine::l10n::Localization>().GetTranslation(term, unsaved).value_or(term);
    return engine::l10n::Localization::ApplyParameters(text, {{CHANGES_PARAMETER, std::to_string(unsaved)}});
}

bool SaveTroubleNotice::Up(const Told& told) const {
    return told.shownBy && !told.said && runtime().GetTime().unscaledTime() - told.shownAt < UIFramework::INFO_SHOW_TIME;
}

void SaveTroubleNotice::Update() {
    const auto& stores = runtime().GetStores();
    const WriteTrouble cause = stores.Trouble();
    if (cause != WriteTrouble::None) {
        // Changes that are not saved outweigh a copy that is not renewed, and a word that saving
        // worked again: the trouble takes the place of their toast still up, on this frame,
        // rather than wait for its time.
        const bool replacing = Up(copy) || Up(worksAgain);
        if (Up(copy)) copy.said = true;
        worksAgain = {};
        worksAgainDue = false;
        Say(trouble, ToastTerm(cause), replacing);
        return;
    }
    // The trouble that was told is over: its toast, if still up, gives way at once to the word
    // that saving works again (else that word waits for the toast to be free).
    if (trouble.shownBy) {
        worksAgainReplaces = Up(trouble);
        worksAgainDue = true;
    }
    trouble = {};
    if (worksAgainDue) {
        Say(worksAgain, WORKS_AGAIN_TERM, worksAgainReplaces);
        if (worksAgain.said) worksAgainDue = false;
    }
    // A copy is made only while changes are written: it is worth a word only then.
    if (stores.CopyNotRenewed())
        Say(copy, COPY_NOT_RENEWED_TERM);
    else
        copy = {};
}

void SaveTroubleNotice::Say(Told& told, const char* term, bool replacing) {
    if (told.said) return;
    const double now = runtime().GetTime().unscaledTime();
    if (told.shownBy) {
        if (now - told.shownAt >= UIFramework::INFO_SHOW_TIME) told.said = true;
        return;
    }
    // Until a scene's toast is free to show it.
    auto* framework = FindObjectOfType<UIFramework>();
    if (!framework) return;
    if (replacing)
        framework->ReplaceInfo({}, term);
    else if (framework->canShowInfo())
        framework->ShowInfo(term);
    else
        return;
    told.shownBy = engine::Ref<UIFramework>(framework);
    told.shownAt = now;
}

}
