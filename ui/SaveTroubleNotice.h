#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

class UIFramework;

// On the kept scripts object: when the disk does not take the game's changes (full, turned
// read-only, a save, its log or its folder opened read-only at launch, a device key that cannot be read,
// or no data folder at all), says so once on the info toast, and why. The stores keep the
// changes meanwhile and write them as soon as they can. While changes are saved but the last
// good copy of the save can no longer be renewed, says that once; changes that cannot be saved
// take that toast's place at once. When writing works again after the trouble was told, the
// toast says so, in the trouble's place at once while its toast is still up. A toast whose scene
// ends before its time is up (a loading scene) is shown again in the next scene; a new stretch of
// trouble after writing worked again is said again.
class SaveTroubleNotice : public engine::Behaviour {
public:
    static constexpr const char* DISK_FULL_TERM = "InfoLabel_CannotSaveDiskFull";
    static constexpr const char* READ_ONLY_TERM = "InfoLabel_CannotSaveReadOnly";
    static constexpr const char* FAILING_TERM = "InfoLabel_CannotSave";
    static constexpr const char* OPENED_READ_ONLY_TERM = "InfoLabel_CannotSaveOpenedReadOnly";
    static constexpr const char* MEMORY_ONLY_TERM = "InfoLabel_CannotSaveMemoryOnly";
    static constexpr const char* FILE_READ_ONLY_TERM = "InfoLabel_CannotSaveFileReadOnly";
    static constexpr const char* LOG_READ_ONLY_TERM = "InfoLabel_CannotSaveLogReadOnly";
    static constexpr const char* KEY_UNREADABLE_TERM = "InfoLabel_CannotSaveKeyUnreadable";
    static constexpr const char* COPY_NOT_RENEWED_TERM = "InfoLabel_CopyNotRenewed";
    static constexpr const char* WORKS_AGAIN_TERM = "InfoLabel_SavingWorksAgain";
    static constexpr const char* UNSAVED_DISK_FULL_TERM = "Save_UnsavedDiskFull";
    static constexpr const char* UNSAVED_READ_ONLY_TERM = "Save_UnsavedReadOnly";
    static constexpr const char* UNSAVED_FAILING_TERM = "Save_UnsavedFailing";
    static constexpr const char* UNSAVED_MEMORY_ONLY_TERM = "Save_UnsavedMemoryOnly";
    static constexpr const char* UNSAVED_FILE_READ_ONLY_TERM = "Save_UnsavedFileReadOnly";
    static constexpr const char* UNSAVED_LOG_READ_ONLY_TERM = "Save_UnsavedLogReadOnly";
    static constexpr const char* UNSAVED_KEY_UNREADABLE_TERM = "Save_UnsavedKeyUnreadable";
    static constexpr const char* CHANGES_PARAMETER = "CHANGES";

    // Once the game has ended: how many changes it could not save, and why, in the current
    // language; none when everything was saved.
    static std::optional<std::string> AtGameEnd(engine::Runtime& runtime);

    void Update() override;

private:
    // One toast said once per stretch of its cause: shown until its time is up.
    struct Told {
        bool said = false;
        // The scene's UI framework showing the toast, and since when (unscaled seconds).
        engine::Ref<UIFramework> shownBy;
        double shownAt = 0.0;
    };
    // Shows the term on the scene's toast until it has stood its whole time; `replacing` takes the
    // place of the toast up now instead of waiting for the toast to be free.
    void Say(Told& told, const char* term, bool replacing = false);
    // Whether the toast is still up.
    bool Up(const Told& told) const;

    Told trouble;
    Told copy;
    Told worksAgain;
    // The trouble told is over and saving works again: that is said, in the place of the
    // trouble's toast when it is still up.
    bool worksAgainDue = false;
    bool worksAgainReplaces = false;
};

}
