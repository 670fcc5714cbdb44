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
    const std::string text = runtime.Single<engine::l10n::Localization>().GetTranslation(term).value_or(term);
    return engine::l10n::Localization::ApplyParameters(text, {{CHANGES_PARAMETER, std::to_string(unsaved)}});
}

void SaveTroubleNotice::Update() {
    const WriteTrouble trouble = runtime().GetStores().Trouble();
    if (trouble == WriteTrouble::None) {
        said = false;
        shownBy = {};
        return;
    }
    if (said) return;
    const double now = runtime().GetTime().unscaledTime();
    if (shownBy) {
        if (now - shownAt >= UIFramework::INFO_SHOW_TIME) said = true;
        return;
    }
    // Until a scene's toast is free to show it.
    auto* framework = FindObjectOfType<UIFramework>();
    if (!framework || !framework->canShowInfo()) return;
    framework->ShowInfo(ToastTerm(trouble));
    shownBy = engine::Ref<UIFramework>(framework);
    shownAt = now;
}

}
