#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace QuillmoorGames::Stallwend {

class PrefClearer;

// The boot: schedules the reminder, fills in the default language and the game version,
// wipes a first run that was left half done, and routes a new player to the main scene
// offline and a returning one to the main scene online (or offline by choice). A returning
// player who has no name yet is given a generated one, kept, so that others see a name.
class Init : public engine::Behaviour {
public:
    static constexpr const char* PLATFORM_KEY = "Platform";
    static constexpr const char* PLATFORM = "Android";
    static constexpr const char* LANGUAGE_SET_KEY = "LanguageSet";
    static constexpr const char* GAME_VERSION_KEY = "GameVersion";
    static constexpr int GAME_VERSION = 2;
    static constexpr int GAME_VERSION_FINISHED_TUTORIAL = 1;
    static constexpr const char* STORY_DIRTY_KEY = "storyboard_isDirty";
    static constexpr const char* STORY_COMPLETE_KEY = "storyboard_isComplete";
    static constexpr const char* TUTORIAL_DIRTY_KEY = "TutorialIsDirty";
    static constexpr const char* TUTORIAL_COMPLETE_KEY = "TutorialIsComplete";
    static constexpr const char* TUTORIAL_PARTIAL_KEY = "TutorialPartiallyComplete";
    static constexpr const char* PLAYER_NAME_KEY = "PlayerName";
    static constexpr const char* PLAYER_NAME_SET_KEY = "PlayerNameSet";
    static constexpr const char* SCRIPTS_DDOL_TAG = "ScriptsDDOL";
    static constexpr double REMINDER_DAYS = 3.0;

    engine::Ref<engine::GameObject> scriptsDDOL;

    // Whether the stored profile is a first run left half done: the intro, the profile screen
    // (no name taken) or the tutorial before its partial step.
    bool NeedsWipe() const;
    void ScheduleRepeatingReminder() const;

    void Awake() override;
    void Start() override;

private:
    std::string PlayerName();

    PrefClearer* prefClearer = nullptr;
};

}
