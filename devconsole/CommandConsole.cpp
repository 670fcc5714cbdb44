/*
 * Carries out typed test commands on the running game. A submitted line is checked for the prefix,
 * parsed into words with numbers, and each word is looked up in a map of bound handlers. The word
 * list and the map are both built from one table, so they hold the same commands. Awake finds the
 * hub, window and input field; it must run before Start, which needs the hub to build the quest
 * completer. Handlers then act on the hub's banks, scene objects, stored preferences or the mock
 * clock, with Hub and Refuse as their shared way to report something missing.
 */
#include "devconsole/CommandConsole.h"

#include "devconsole/ConsoleCommandLine.h"
#include "devconsole/ConsolePrefix.h"
#include "devconsole/MockTimeRunner.h"
#include "devconsole/MultipleButtonPressDetector.h"

#include "core/flow/Init.h"
#include "core/flow/ProfileMode.h"
#include "core/flow/ProfileReset.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/labels/SettingsController.h"
#include "core/tables/FoodType.h"
#include "core/time/MockTimeProvider.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/shell/MenuUI.h"
#include "quests/generator/QuestCompleter.h"
#include "quests/level/QuestsModel.h"
#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/manager/RaceManager.h"
#include "ui/VipPointsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"
#include "engine/ui/UIInputField.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace QuillmoorGames::Stallwend {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Logs what is missing and returns nothing, which lets a void handler report and leave in one
// statement, as in "return Refuse(...)".
void Refuse(std::string_view command, std::string_view missing) {
    engine::Log::Warning("console: \"" + std::string(command) + "\" needs " + std::string(missing) +
                         ", which this scene does not have; nothing changed");
}

// The foods in the order the console adds them.
constexpr FoodType kFoodOrder[] = {FoodType::APPLE, FoodType::BANANA, FoodType::CARROT, FoodType::PUMPKIN,
                                   FoodType::WATERMELON};

// The command words in the order they are tried, each with its handler; the empty word is the
// prefix setting itself.
struct Command {
    std::string_view word;
    void (CommandConsole::*handler)(int);
};

// All the handlers take the number, so one pointer type fits the whole table; those with no use
// for it leave the parameter unnamed.
const Command kCommands[] = {
    {"addfood", &CommandConsole::AddFood},
    {"addenergy", &CommandConsole::AddEnergy},
    {"zone", &CommandConsole::GoToMilestone},
    {"addhorseshoes", &CommandConsole::AddHorseshoes},
    {"addgems", &CommandConsole::AddGems},
    {"addhorsexp", &CommandConsole::AddHorseXP},
    {"addplayerxp", &CommandConsole::AddPlayerXP},
    {"help", &CommandConsole::Help},
    {"reset", &CommandConsole::ResetGame},
    {"main", &CommandConsole::GoToMainScene},
    {"freerun", &CommandConsole::SetToFreeRunMode},
    {"ai", &CommandConsole::SetToAIMode},
    {"network", &CommandConsole::SetToNetworkMode},
    {"addminutes", &CommandConsole::AddMinutes},
    {"addhours", &CommandConsole::AddHours},
    {"adddays", &CommandConsole::AddDays},
    {"resettime", &CommandConsole::ResetTime},
    {"start", &CommandConsole::SkipToGame},
    {"toggletut", &CommandConsole::ToggleTut},
    {"completequests", &CommandConsole::CompleteQuests},
    {"", &CommandConsole::GrantTestCurrency},
    {"addvip", &CommandConsole::AddVipPoints},
    {"togglecam", &CommandConsole::ToggleCam},
    {"addhorselevels", &CommandConsole::AddHorseLevel},
    {"schedulenotification", &CommandConsole::ScheduleNotification},
};

}

// Replaces the table's empty word with the prefix. The constructor and Start both go through here,
// so the parser's words and the map's keys match.
std::string CommandConsole::CommandWord(std::string_view word) const {
    return word.empty() ? devPrefix : std::string(word);
}

// devPrefix is set before the body runs, which CommandWord relies on for the empty word.
CommandConsole::CommandConsole() : devPrefix(ConsolePrefix()) {
    for (const Command& command : kCommands) consoleCommands.push_back(CommandWord(command.word));
}

CommandConsole::~CommandConsole() = default;

void CommandConsole::Awake() {
    oversightModel = FindObjectOfType<OversightModel>();
    vipPointsController = FindObjectOfType<VipPointsController>();
    if (engine::Transform* window = transform().Find(INPUT_WINDOW)) {
        inputWindow = &window->gameObject();
        // The field is looked up beneath the window, so when no window is found this search is
        // skipped as well.
        if (engine::Transform* field = window->Find(TEXT_FIELD)) textField = field->gameObject().GetComponent<engine::ui::UIInputField>();
    }
    if (auto* field = textField.Get())
        field->onSubmit.Add([this, ref = engine::Ref<CommandConsole>(this)] {
            if (ref.Get() && textField.Get()) SubmitCommand(std::string(textField.Get()->value()));
        });
    if (auto* detector = clickDetector.Get())
        clicksDetected = detector->MultipleClicksDetected.Subscribe([this] { ToggleConsole(); });
}

void CommandConsole::Start() {
    consoleMethods.clear();
    // Keys are the same words the constructor gave to the parser. The handler pointer is copied
    // into each lambda, while the console is captured by address, so the map must not outlive it.
    for (const Command& command : kCommands)
        consoleMethods[CommandWord(command.word)] = [this, handler = command.handler](int n) { (this->*handler)(n); };
    HideWindow();
    if (auto* hub = oversightModel.Get()) {
        questsModel = hub->SharedModel<QuestsModel>();
        // The completer needs both the hub and the level quests. When either is absent it stays
        // empty, and CompleteQuests refuses for that reason.
        if (questsModel) questCompleter = std::make_unique<QuestCompleter>(*hub, *questsModel);
    }
}

// The answer comes from the runtime's shared runner and not from a flag in this object, so it does
// not depend on which console moved the clock.
bool CommandConsole::usingMockTime() const { return runtime().Single<MockTimeRunner>().Running(); }

std::shared_ptr<MockTimeProvider> CommandConsole::mockTimeProvider() const {
    return runtime().Single<MockTimeRunner>().Clock();
}

void CommandConsole::ToggleConsole() {
    auto* window = inputWindow.Get();
    if (!window) return;
    window->SetActive(!window->activeSelf());
    // The state is read again after the switch, so the field is selected when the window has just
    // opened and deselected when it has just closed.
    if (auto* field = textField.Get()) field->SetSelected(window->activeSelf());
}

void CommandConsole::SubmitCommand(std::string_view input) {
    // Lowering applies to this test alone; the handler receives the text as it was typed. A line
    // without the prefix runs nothing, yet the field is still emptied and the window hidden.
    if (Lower(input).find(devPrefix) != std::string::npos) HandleDevCommand(input);
    if (auto* field = textField.Get()) field->SetValue("");
    HideWindow();
}

// Runs the parsed commands in the order Parse gives them. SubmitCommand passes only text that
// contains the prefix, but a direct caller may pass something shorter, and substr throws when its
// start lies past the end. Taking the smaller length yields an empty text instead.
void CommandConsole::HandleDevCommand(std::string_view input) {
    // The prefix's length off the front, wherever the prefix stood.
    const std::string_view text = input.substr(std::min(devPrefix.size(), input.size()));
    for (const auto& fired : ConsoleCommandLine::Parse(text, consoleCommands)) {
        // A command that took the console's scene away ends the line.
        if (IsDestroyed()) return;
        // The map is filled in Start, so before that no word is found and the line has no effect.
        const auto method = consoleMethods.find(fired.word);
        if (method == consoleMethods.end()) continue;
        engine::Log::Info("console: " + fired.word + " " + std::to_string(fired.value));
        method->second(fired.value);
    }
}

// Looks for a command word anywhere in the text, compared as typed: "remain" passes because it
// contains "main".
bool CommandConsole::CheckIfCommandIsValid(std::string_view input) const {
    return std::any_of(consoleCommands.begin(), consoleCommands.end(),
                       [input](const std::string& word) { return input.find(word) != std::string_view::npos; });
}

// Unlike GoToMainScene, this stays silent when there is no router.
void CommandConsole::GoToMainSceneTemp() {
    if (auto* router = TransDDOL::Instance()) router->LoadMainScene();
}

void CommandConsole::AddFood(int value) {
    auto* hub = Hub("addfood");
    FoodBank* food = hub ? hub->Model<FoodBank>() : nullptr;
    if (!food) {
        // Hub has already logged its own warning when the hub is missing, so this one is kept for
        // a hub without a food stock.
        if (hub) Refuse("addfood", "the food stock");
        return;
    }
    // The full amount goes to each of the five foods, so a value of 3 asks for 15 in all.
    for (FoodType type : kFoodOrder) food->AddFood(type, value);
}

void CommandConsole::AddEnergy(int value) {
    if (auto* hub = Hub("addenergy")) hub->AddEnergyToHorse(hub->SelectedHorse(), value);
}

void CommandConsole::GoToMilestone(int value) {
    auto* zones = RacingScripts::DifficultyZoneMonitor::Instance();
    if (!zones) return Refuse("zone", "the race's zone monitor");
    // Typed zones count from 1 and the monitor is given one less, so "zone 1" passes 0.
    zones->GoToZone(value - 1);
}

void CommandConsole::AddHorseshoes(int value) {
    if (auto* hub = Hub("addhorseshoes")) hub->CurrencyBank().AddHorseshoes(value);
}

void CommandConsole::AddGems(int value) {
    if (auto* hub = Hub("addgems")) hub->CurrencyBank().AddGems(value);
}

void CommandConsole::AddHorseXP(int value) {
    if (auto* hub = Hub("addhorsexp")) hub->XpAndLevelBank().AddHorseXP(hub->SelectedHorse(), value);
}

void CommandConsole::AddPlayerXP(int value) {
    // The scene is checked before the hub, so outside the main scene this refuses even when a hub
    // is present.
    if (engine::SceneManager::Current().GetActiveScene().name != MAIN_SCENE)
        return Refuse("addplayerxp", "the main scene");
    if (auto* hub = Hub("addplayerxp")) hub->XpAndLevelBank().AddPlayerXP(value);
}

void CommandConsole::Help(int) {}

void CommandConsole::ResetGame(int) {
    auto* hub = Hub("reset");
    if (!hub) return;
    // The hub check comes first, so a refused reset leaves the clock alone too.
    TimeProvider::ResetToDefault();
    hub->ClearPlayerPrefs();
    // Written after the clear, so that clearing the preferences cannot take this flag away again.
    runtime().GetArrayPrefs().SetBool(ProfileReset::TUTORIAL_ENABLED_KEY, true);
}

void CommandConsole::GoToMainScene(int) {
    if (auto* router = TransDDOL::Instance()) router->LoadMainScene();
    else Refuse("main", "the scene router");
}

void CommandConsole::SetToFreeRunMode(int) { SetRaceMode("freerun", static_cast<int>(GameMode::FreeRun)); }

void CommandConsole::SetToAIMode(int) { SetRaceMode("ai", static_cast<int>(GameMode::AI)); }

void CommandConsole::SetToNetworkMode(int) { SetRaceMode("network", static_cast<int>(GameMode::Network)); }

void CommandConsole::SetRaceMode(std::string_view command, int mode) {
    auto* manager = FindObjectOfType<RacingScripts::RaceManager>();
    if (!manager) return Refuse(command, "a race manager");
    manager->gameMode = static_cast<GameMode>(mode);
    // Stored before any scene is loaded, so code in the next scene can already read the chosen
    // mode.
    runtime().GetPrefs().SetInt(TransDDOL::GAMEMODE_KEY, mode);
    auto* router = TransDDOL::Instance();
    if (!router) return Refuse(command, "the scene router");
    // The three handlers above each pass one of these enumerators, so the switch has no default.
    switch (static_cast<GameMode>(mode)) {
    case GameMode::FreeRun: router->LoadFreeRunScene(); break;
    case GameMode::AI: router->LoadRaceOfflineScene(); break;
    case GameMode::Network: router->LoadRaceOnlineScene(); break;
    }
}

void CommandConsole::AddMinutes(int value) {
    // A float holds whole numbers exactly up to 16,777,216; a larger count may be rounded before
    // it reaches the clock. The hour and day commands convert in the same way.
    MoveClock("addminutes", [value](MockTimeProvider& clock) { clock.AddMinutes(static_cast<float>(value)); });
}

void CommandConsole::AddHours(int value) {
    MoveClock("addhours", [value](MockTimeProvider& clock) { clock.AddHours(static_cast<float>(value)); });
}

void CommandConsole::AddDays(int value) {
    MoveClock("adddays", [value](MockTimeProvider& clock) { clock.AddDays(static_cast<float>(value)); });
}

// Takes the movement as a function, so the three commands share one answer to a date out of range.
// Install runs outside the try, so its effect remains even when the movement is refused.
void CommandConsole::MoveClock(std::string_view command, const std::function<void(MockTimeProvider&)>& move) {
    MockTimeProvider& clock = runtime().Single<MockTimeRunner>().Install();
    try {
        move(clock);
    } catch (const std::out_of_range&) {
        // The calendar ends at the year 9999; the clock stays where it was.
        engine::Log::Warning("console: \"" + std::string(command) + "\" would move the clock past the calendar's end; "
                             "the clock stays at " + engine::DateText::ToStorage(clock.currentTime));
    }
}

void CommandConsole::ResetTime(int) { TimeProvider::ResetToDefault(); }

void CommandConsole::SkipToGame(int) {
    // The flags are spread over array, plain and protected preferences. Each must stay in the
    // store its readers use, or they would not find it.
    auto& arrays = runtime().GetArrayPrefs();
    auto& secure = runtime().GetProtectedPrefs();
    arrays.SetBool(ProfileReset::TUTORIAL_ENABLED_KEY, false);
    ProfileModeKey::Write(runtime().GetPrefs(), ProfileMode::Game);
    arrays.SetBool(Init::STORY_COMPLETE_KEY, true);
    secure.SetBool(Init::TUTORIAL_DIRTY_KEY, true);
    secure.SetBool(Init::TUTORIAL_COMPLETE_KEY, true);
    secure.SetBool(MainScene::MenuUI::RACING_TUTORIAL_DIRTY_KEY, true);
    // Loading comes last, so whatever reads these flags in the boot scene sees all of them already
    // set.
    LoadBootScene();
}

// Without a router the scene manager loads the scene directly, so "start" also works where no
// router exists.
void CommandConsole::LoadBootScene() {
    if (auto* router = TransDDOL::Instance()) router->LoadSceneDirect(BOOT_SCENE);
    else engine::SceneManager::Current().LoadScene(BOOT_SCENE);
}

// Sets the flag from the number instead of flipping it: 1 or more turns the tutorial on, 0 or less
// turns it off.
void CommandConsole::ToggleTut(int value) {
    runtime().GetArrayPrefs().SetBool(ProfileReset::TUTORIAL_ENABLED_KEY, value > 0);
}

void CommandConsole::CompleteQuests(int value) {
    auto* hub = Hub("completequests");
    if (!hub) return;
    if (!questCompleter) return Refuse("completequests", "the level quests");
    // The value is the largest number of passes, and zero or less makes none. With 5, if the first
    // pass raises the level and the second does not, the loop ends after two.
    for (int pass = 0; pass < value; ++pass) {
        const int level = hub->XpAndLevelBank().PlayerLevel();
        questCompleter->CompleteCurrentQuests();
        // A pass that raised no level has claimed all there was: further passes would do nothing.
        if (hub->XpAndLevelBank().PlayerLevel() == level) break;
    }
}

void CommandConsole::GrantTestCurrency(int) {
    // The table holds an empty word for this command, so the prefix is passed to give the warning
    // a readable name.
    auto* hub = Hub(devPrefix);
    if (!hub) return;
    hub->CurrencyBank().AddHorseshoes(TEST_HORSESHOES);
    hub->CurrencyBank().AddGems(TEST_GEMS);
}

void CommandConsole::AddVipPoints(int value) {
    // This depends on the controller found in Awake and not on the hub, so it can work in a scene
    // that has no hub.
    auto* vip = vipPointsController.Get();
    if (!vip) return Refuse("addvip", "the VIP points");
    vip->Bank().GrantPoints(value);
}

void CommandConsole::ToggleCam(int) {
    SettingsController& settings = SettingsController::Of(runtime());
    // The new state is the opposite of the current setting and the typed number plays no part, so
    // running the command twice restores the first state.
    const bool enabled = !settings.StandardNavigationEnabled();
    settings.ToggleStandardNavigation(enabled);
    engine::Log::Info(std::string("console: standard navigation ") + (enabled ? "on" : "off"));
}

void CommandConsole::AddHorseLevel(int value) {
    auto* hub = Hub("addhorselevels");
    if (!hub) return;
    auto& xp = hub->XpAndLevelBank();
    // Read once, so all the levels go to the same horse. One that stands two levels below the top
    // and is given 10 rises twice, and the third pass ends the loop.
    const int horse = hub->SelectedHorse();
    for (int i = 0; i < value; ++i) {
        const int before = xp.CalcHorseLevel(horse);
        xp.IncreaseHorseLevel(horse);
        // At the top level nothing more can change.
        if (xp.CalcHorseLevel(horse) == before) break;
    }
}

void CommandConsole::ScheduleNotification(int value) {
    engine::notify::LocalNotification notification;
    notification.id = TEST_NOTIFICATION_ID;
    // The value is in seconds and counts from the engine's own date, not from TimeProvider, so
    // time added to the mock clock does not shift the notification.
    notification.fireDate = engine::DateTime::Now().AddSeconds(static_cast<double>(value));
    notification.title = TEST_NOTIFICATION_TITLE;
    notification.body = TEST_NOTIFICATION_TEXT;
    runtime().Single<engine::notify::LocalNotifications>().Schedule(std::move(notification));
}

void CommandConsole::HideWindow() {
    if (auto* window = inputWindow.Get()) window->SetActive(false);
    if (auto* field = textField.Get()) field->SetSelected(false);
}

// Fetches the hub through its reference on each call and logs the refusal itself, so callers only
// have to stop on null and must not warn again.
OversightModel* CommandConsole::Hub(std::string_view command) const {
    auto* hub = oversightModel.Get();
    if (!hub) Refuse(command, "the hub");
    return hub;
}

}
