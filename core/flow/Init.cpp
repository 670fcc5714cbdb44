#include "core/flow/Init.h"

#include "core/flow/ProfileMode.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/flow/PrefClearer.h"
#include "core/text/FixedPlayerNames.h"
#include "core/text/PushNotificationTextGenerator.h"
#include "core/flow/TransDDOL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/l10n/Localization.h"
#include "engine/net/Client.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace QuillmoorGames::Stallwend {

void Init::Awake() {
    prefClearer = GetComponent<PrefClearer>();
    runtime().GetPrefs().SetString(PLATFORM_KEY, PLATFORM);
}

bool Init::NeedsWipe() const {
    auto& arrays = runtime().GetArrayPrefs();
    auto& protectedPrefs = runtime().GetProtectedPrefs();
    const bool storyLeft = arrays.GetBool(STORY_DIRTY_KEY) && !arrays.GetBool(STORY_COMPLETE_KEY);
    const bool tutorialLeft = protectedPrefs.GetBool(TUTORIAL_DIRTY_KEY) && !protectedPrefs.GetBool(TUTORIAL_COMPLETE_KEY) &&
                              !arrays.GetBool(TUTORIAL_PARTIAL_KEY);
    // The profile screen left before a name was taken: the main scene's tutorial would wipe it
    // on arrival, after the map had shown; the boot wipes it before anything shows.
    const bool profileLeft = ProfileModeKey::Read(runtime().GetPrefs()) == ProfileMode::Tutorial &&
                             !arrays.GetBool(PLAYER_NAME_SET_KEY) && !protectedPrefs.GetBool(TUTORIAL_COMPLETE_KEY) &&
                             !arrays.GetBool(TUTORIAL_PARTIAL_KEY);
    return storyLeft || tutorialLeft || profileLeft;
}

void Init::ScheduleRepeatingReminder() const {
    auto& notifications = runtime().Single<engine::notify::LocalNotifications>();
    notifications.Initialise(false, 0, false);
    const auto [title, body] = PushNotificationTextGenerator::GetRepeatingNotificationPair();
    engine::notify::LocalNotification reminder;
    reminder.id = PushNotificationTextGenerator::REPEATING_NOTIFICATION_ID;
    reminder.fireDate = engine::DateTime::Now().AddDays(REMINDER_DAYS);
    reminder.title = title;
    reminder.body = body;
    reminder.repeatInterval = engine::TimeSpan::FromDays(REMINDER_DAYS);
    reminder.badgeNumber = -1;
    notifications.Schedule(std::move(reminder));
}

void Init::Start() {
    auto& plain = runtime().GetPrefs();
    auto& arrays = runtime().GetArrayPrefs();
    auto& protectedPrefs = runtime().GetProtectedPrefs();

    ScheduleRepeatingReminder();

    const auto mode = ProfileModeKey::Read(plain);
    if (mode && !arrays.GetBool(LANGUAGE_SET_KEY)) {
        runtime().Single<engine::l10n::Localization>().SetLanguageAndCode("English", "en", true, false);
        arrays.SetBool(LANGUAGE_SET_KEY, true);
    }

    if (!protectedPrefs.HasKey(GAME_VERSION_KEY)) {
        protectedPrefs.SetInt(GAME_VERSION_KEY, GAME_VERSION);
        if (mode == ProfileMode::Game) protectedPrefs.SetInt(GAME_VERSION_KEY, GAME_VERSION_FINISHED_TUTORIAL);
    }

    scriptsDDOL = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag(SCRIPTS_DDOL_TAG));
    TransDDOL* router = scriptsDDOL ? scriptsDDOL->GetComponent<TransDDOL>() : nullptr;
    if (!router) router = TransDDOL::Instance();
    if (!router) {
        engine::Log::Error("boot: no scene router on an object tagged ScriptsDDOL; the boot cannot go on");
        return;
    }

    if (NeedsWipe()) {
        if (prefClearer) prefClearer->ClearPlayerPrefs();
        return;
    }

    if (!mode) {
        router->LoadMainSceneOffline();
        return;
    }

    const std::string name = mode == ProfileMode::Game ? PlayerName() : protectedPrefs.GetString(PLAYER_NAME_KEY, "");
    if (!name.empty()) engine::net::Client::Current().SetNickName(name);
    router->LoadMainScene();
}

// The profile screen names every new player; a profile past its first run without a name (one
// the developer's start made, or one from before names) takes a generated name, as the screen
// would have offered, rather than racing and meeting others as nobody.
std::string Init::PlayerName() {
    auto& protectedPrefs = runtime().GetProtectedPrefs();
    std::string name = protectedPrefs.GetString(PLAYER_NAME_KEY, "");
    if (!name.empty()) return name;
    if (auto* names = GetComponent<FixedPlayerNames>()) {
        // Drawn from a source of its own: the game's seeded draws after the boot stay as they were.
        engine::Random own(runtime().seed() ^ 0xC2B2AE3D27D4EB4Full);
        name = names->GetRandomName(own);
        protectedPrefs.SetString(PLAYER_NAME_KEY, name);
    }
    return name;
}

}
