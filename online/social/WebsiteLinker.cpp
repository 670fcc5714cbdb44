/*
 * Opens the game's site and forum through the device's web links, and destroys its own object at
 * start unless the PlayerOver13 preference is stored as true.
 */
#include "online/social/WebsiteLinker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/device/WebLinks.h"
#include "engine/prefs/ArrayStore.h"

namespace QuillmoorGames::Stallwend {

void WebsiteLinker::Start() {
    if (!runtime().GetArrayPrefs().GetBool("PlayerOver13", false)) Destroy(gameObject());
}

void WebsiteLinker::GoToSite() { runtime().Single<engine::device::WebLinks>().Open(SITE_LINK); }
void WebsiteLinker::GoToForum() { runtime().Single<engine::device::WebLinks>().Open(FORUM_LINK); }

}
