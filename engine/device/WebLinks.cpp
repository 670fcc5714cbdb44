/*
 * Records a non-empty address before raising PageOpened, so that handlers already find it in
 * Opened().
 */
#include "engine/device/WebLinks.h"

#include "engine/core/Log.h"

namespace engine::device {

void WebLinks::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("web: asked to open an empty address; nothing opened");
        return;
    }
    opened_.push_back(url);
    PageOpened.Raise(url);
}

}
