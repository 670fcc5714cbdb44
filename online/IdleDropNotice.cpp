#include "online/IdleDropNotice.h"

#include "core/flow/InactivePlayerHandler.h"
#include "ui/NoticeDialog.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptInstance.h"
#include "engine/core/RequiredReferences.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

namespace {
void MarkTold() {
    if (auto* handler = engine::KeptInstance<InactivePlayerHandler>::Find()) handler->dropUntold = false;
}
}

void IdleDropNotice::Start() {
    auto* handler = engine::KeptInstance<InactivePlayerHandler>::Find();
    if (!handler || !handler->dropUntold) return;
    // Back online by now (the menu's room change, taken with the notice still up): nothing to tell.
    if (!runtime().Single<engine::net::Client>().OfflineMode()) {
        handler->dropUntold = false;
        return;
    }
    // Its Ok and its close button alike end it: told.
    if (UIFramework* framework = uiFramework.Get())
        NoticeDialog{HEADER_TERM, BODY_TERM, OK_TERM}.ShowWhenFree(WINDOW, *framework, MarkTold);
}

void IdleDropNotice::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiFramework", uiFramework);
}

}
