#include "online/OfflineNotice.h"

#include "core/flow/InactivePlayerHandler.h"
#include "core/flow/WentOffline.h"
#include "ui/NoticeDialog.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptInstance.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

namespace {

void MarkTold(engine::Runtime& runtime) {
    if (auto* handler = engine::KeptInstance<InactivePlayerHandler>::Find()) handler->dropUntold = false;
    runtime.Single<WentOffline>().Told();
}

// What the dialog says of the drop not yet told; none when there is none.
const char* UntoldDrop(engine::Runtime& runtime) {
    if (const auto* handler = engine::KeptInstance<InactivePlayerHandler>::Find(); handler && handler->dropUntold)
        return OfflineNotice::BODY_TERM;
    switch (runtime.Single<WentOffline>().Untold()) {
    case WentOffline::Cause::ServerFull: return OfflineNotice::SERVER_FULL_TERM;
    case WentOffline::Cause::ServerUnreachable: return OfflineNotice::SERVER_UNREACHABLE_TERM;
    case WentOffline::Cause::ConnectionLost: return OfflineNotice::CONNECTION_LOST_TERM;
    case WentOffline::Cause::None: break;
    }
    return nullptr;
}

}

void OfflineNotice::Start() {
    const char* body = UntoldDrop(runtime());
    if (!body) return;
    // Back online by now (the menu's room change, taken with the notice still up): nothing to tell.
    if (!runtime().Single<engine::net::Client>().OfflineMode()) {
        MarkTold(runtime());
        return;
    }
    // Its Ok and its close button alike end it: told.
    if (UIFramework* framework = uiFramework.Get())
        NoticeDialog{HEADER_TERM, body, OK_TERM}.ShowWhenFree(WINDOW, *framework,
                                                              [rt = &runtime()] { MarkTold(*rt); });
}

void OfflineNotice::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiFramework", uiFramework);
}

}
