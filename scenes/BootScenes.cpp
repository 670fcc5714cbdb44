/*
 * Loads the texts, word lists and shop catalogue into the runtime's singletons and links the
 * chosen language to the preferences.
 */
#include "scenes/BootScenes.h"

#include "core/text/ModerationWords.h"

#include "engine/core/Runtime.h"
#include "engine/device/AppStore.h"
#include "engine/device/BadWordFilter.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PlainStore.h"

namespace stallwend::scenes {

bool LoadBootContent(engine::Runtime& rt, const std::filesystem::path& contentDir) {
    engine::Runtime::Scope scope(rt);
    auto& localization = rt.Single<engine::l10n::Localization>();
    const bool terms = localization.LoadFolder(contentDir / "l10n");
    // The language chosen last is remembered in the plain store, and comes back at once.
    const std::string key(engine::l10n::Localization::kStoredLanguageKey);
    // The callbacks can outlive this function, so key is copied into them; rt is held by reference
    // and must live as long as localization may call them.
    localization.ConnectStore([&rt, key] { return rt.GetPrefs().GetString(key, ""); },
                              [&rt, key](const std::string& name) { rt.GetPrefs().SetString(key, name); });
    const bool words = rt.Single<engine::device::BadWordFilter>().LoadFolder((contentDir / "words").string());
    auto& lists = rt.Single<QuillmoorGames::Stallwend::ModerationWords>();
    const bool moderation = lists.LoadFolder(contentDir / "words" / "moderation");
    const bool products = rt.Single<engine::device::AppStore>().LoadCatalogue(contentDir / "store" / "products.json");
    // Each load has already run by now, so one failure does not keep the others from loading.
    return terms && words && moderation && products;
}

}
