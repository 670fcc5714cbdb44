#include "scenes/BootScenes.h"

#include "core/text/ModerationWords.h"

#include "engine/core/Runtime.h"
#include "engine/device/AppStore.h"
#include "engine/device/BadWordFilter.h"
#include "engine/l10n/Localization.h"

namespace stallwend::scenes {

bool LoadBootContent(engine::Runtime& rt, const std::filesystem::path& contentDir) {
    engine::Runtime::Scope scope(rt);
    const bool terms = rt.Single<engine::l10n::Localization>().LoadFolder(contentDir / "l10n");
    const bool words = rt.Single<engine::device::BadWordFilter>().LoadFolder((contentDir / "words").string());
    auto& lists = rt.Single<QuillmoorGames::Stallwend::ModerationWords>();
    const bool moderation = lists.LoadFolder(contentDir / "words" / "moderation");
    const bool products = rt.Single<engine::device::AppStore>().LoadCatalogue(contentDir / "store" / "products.json");
    return terms && words && moderation && products;
}

}
