#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

class UIFramework;

// On the kept scripts object: when the disk stops taking the game's changes (full, or turned
// read-only), says so once on the info toast, and why. The stores keep the changes meanwhile
// and write them as soon as they can. A toast whose scene ends before its time is up (a
// loading scene) is shown again in the next scene; a new stretch of trouble after writing
// worked again is said again.
class SaveTroubleNotice : public engine::Behaviour {
public:
    static constexpr const char* DISK_FULL_TERM = "InfoLabel_CannotSaveDiskFull";
    static constexpr const char* READ_ONLY_TERM = "InfoLabel_CannotSaveReadOnly";
    static constexpr const char* FAILING_TERM = "InfoLabel_CannotSave";

    void Update() override;

private:
    bool said = false;
    // The scene's UI framework showing the toast, and since when (unscaled seconds).
    engine::Ref<UIFramework> shownBy;
    double shownAt = 0.0;
};

}
