/*
 * Sends the player to the game's page in a store and reports the panel's closing through
 * PanelClosed.
 */
#include "online/feedback/RateUsPanel.h"

#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/WebLinks.h"

namespace QuillmoorGames::Stallwend {

RateUsPanel::RateUsPanel() {
    RegisterMethod("RateUs", &RateUsPanel::RateUs);
}

// Close comes last, since a listener of PanelClosed may take the panel down.
void RateUsPanel::RateUs() {
    OpenRateLink(runtime());
    Close();
}

void RateUsPanel::Close() { PanelClosed.Raise(*this, EventArgs{}); }

void RateUsPanel::OpenRateLink(engine::Runtime& runtime) {
    const bool amazon = runtime.Single<engine::device::DeviceInfo>().installerName == AMAZON_INSTALLER;
    runtime.Single<engine::device::WebLinks>().Open(amazon ? AMAZON_PAGE : PLAY_PAGE);
}

}
