#pragma once

#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

// What the player is told at launch when the stores found the saved game damaged or missing:
// that it was restored from its last good copy (and from when), or, in a run that may write
// nothing, that the copy is played as it stands, or that neither can be read and a new game is
// played for the run; or that the game starts afresh and where the
// files that could not be used were kept (or that neither the save nor its copy was found);
// after it, when the protected values were reset or cannot be read, and why; and when a first
// run left unfinished (the intro or the tutorial begun and left) was wiped to start again. Each is one sentence of the notice,
// in that order. The loading scene shows it; the front end prints what the stores found at launch.
class SaveRecoveryNotice {
public:
    static constexpr const char* RESTORED_TERM = "Save_Restored";
    static constexpr const char* STARTED_AFRESH_TERM = "Save_StartedAfresh";
    static constexpr const char* STARTED_AFRESH_COPY_UNUSABLE_TERM = "Save_StartedAfreshCopyUnusable";
    static constexpr const char* MISSING_RESTORED_TERM = "Save_MissingRestored";
    static constexpr const char* MISSING_STARTED_AFRESH_TERM = "Save_MissingStartedAfresh";
    static constexpr const char* NOT_FOUND_TERM = "Save_NotFound";
    static constexpr const char* DAMAGED_READ_FROM_COPY_TERM = "Save_DamagedReadFromCopy";
    static constexpr const char* MISSING_READ_FROM_COPY_TERM = "Save_MissingReadFromCopy";
    static constexpr const char* DAMAGED_NEW_GAME_TERM = "Save_DamagedCopyUnreadableNewGame";
    static constexpr const char* DAMAGED_NO_COPY_NEW_GAME_TERM = "Save_DamagedNoCopyNewGame";
    static constexpr const char* MISSING_NEW_GAME_TERM = "Save_MissingCopyUnreadableNewGame";
    static constexpr const char* NOT_FOUND_NEW_GAME_TERM = "Save_NotFoundNewGame";
    static constexpr const char* KEY_LOST_TERM = "Save_ProtectedKeyLost";
    static constexpr const char* KEY_DAMAGED_TERM = "Save_ProtectedKeyDamaged";
    static constexpr const char* KEY_UNREADABLE_TERM = "Save_ProtectedKeyUnreadable";
    static constexpr const char* UNTRUSTED_TERM = "Save_ProtectedUntrusted";
    static constexpr const char* PROFILE_RESTARTED_TERM = "Save_ProfileRestarted";
    // Stored with the fresh profile that replaced an unfinished one, until the player is told.
    static constexpr const char* PROFILE_RESTARTED_KEY = "ProfileRestartedUntold";
    // The log's line (standard error's) when an unfinished first run is wiped.
    static constexpr const char* PROFILE_RESTARTED_LOG_LINE =
        "profile: the first run was left unfinished (the intro, the profile screen or the tutorial before its ride "
        "to the marker); wiped it, so the game starts again from the beginning";
    static constexpr const char* TIME_PARAMETER = "SAVETIME";
    static constexpr const char* FILE_PARAMETER = "SAVEFILE";
    static constexpr const char* COPY_PARAMETER = "COPYFILE";
    static constexpr const char* KEY_PARAMETER = "KEYFILE";

    // The notice in the current language; none when the save was sound or the player was told.
    static std::optional<std::string> Text(engine::Runtime& runtime);
    // The stores now hold a fresh profile in place of an unfinished one: the next notice says so.
    static void NoteProfileRestarted(engine::Runtime& runtime);
    // The notice stood its time on the screen: it is not said again, in this launch or a later one.
    static void Told(engine::Runtime& runtime);
};

}
