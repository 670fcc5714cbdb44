#include "core/labels/InfoDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillmoorGames::Stallwend {

void ShowInfoToast(const std::string& term) {
    if (auto* display = engine::Object::FindObjectOfType<InfoDisplay>()) {
        display->ShowInfo(term);
        return;
    }
    engine::Log::Info("info: " + term);
}

}
