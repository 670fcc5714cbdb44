#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// Wipes the stores after an interrupted first run and restarts at the boot scene.
class PrefClearer : public engine::Behaviour {
public:
    static constexpr const char* BOOT_SCENE = "Init";

    // Raised (on the runtime's single instance) after every key of the stores has gone and
    // before the boot scene loads again, so that process-wide copies of stored values can
    // drop what they hold.
    struct Wiped {
        engine::Event<> Cleared;
    };
    static engine::Event<>& PrefsCleared();

    void ClearPlayerPrefs();
};

}
