#include "ui/SaveTroubleNotice.h"

#include "ui/UIFramework.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Stores.h"

namespace QuillmoorGames::Stallwend {

using engine::prefs::WriteTrouble;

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
    framework->ShowInfo(trouble == WriteTrouble::DiskFull   ? DISK_FULL_TERM
                        : trouble == WriteTrouble::ReadOnly ? READ_ONLY_TERM
                                                            : FAILING_TERM);
    shownBy = engine::Ref<UIFramework>(framework);
    shownAt = now;
}

}
