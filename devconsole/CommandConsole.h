#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class UIInputField;
}

namespace QuillmoorGames {
class MockTimeProvider;
}

namespace QuillmoorGames::Stallwend {

class MultipleButtonPressDetector;
class OversightModel;
class QuestCompleter;
class QuestsModel;
class VipPointsController;

// The testers' hidden console, beside the hub in a play scene: its opener's third quick tap
// shows the one-line window "Input" with its text input "TextField"; a submitted line holding
// the prefix (in any case) runs every command word it holds. It changes the game only through
// the banks, models and the scene router, and the stage and tutorial keys; it stores nothing
// of its own. A command whose part of the game the scene lacks does nothing, with a log line.
class CommandConsole : public engine::Behaviour {
public:
    using ConsoleMethod = std::function<void(int)>;

    static constexpr const char* INPUT_WINDOW = "Input";
    static constexpr const char* TEXT_FIELD = "TextField";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* BOOT_SCENE = "Init";
    static constexpr int TEST_HORSESHOES = 20000;
    static constexpr int TEST_GEMS = 1000;
    static constexpr int TEST_NOTIFICATION_ID = 9;
    static constexpr const char* TEST_NOTIFICATION_TITLE = "Test Notification";
    static constexpr const char* TEST_NOTIFICATION_TEXT = "This notification is a test";

    CommandConsole();
    ~CommandConsole() override;

    // The 25 command words in the order they are tried; the prefix itself is one of them.
    std::vector<std::string> consoleCommands;
    std::map<std::string, ConsoleMethod, std::less<>> consoleMethods;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<VipPointsController> vipPointsController;
    engine::Ref<engine::GameObject> inputWindow;
    engine::Ref<engine::ui::UIInputField> textField;
    std::string devPrefix;
    // Set by the scene; without it the console opens only through ToggleConsole.
    engine::Ref<MultipleButtonPressDetector> clickDetector;

    // Whether the settable clock is the game's clock; it then runs with the frames in every
    // scene until "resettime" or "reset".
    bool usingMockTime() const;
    std::shared_ptr<MockTimeProvider> mockTimeProvider() const;

    void ToggleConsole();
    void SubmitCommand(std::string_view input);
    void HandleDevCommand(std::string_view input);
    bool CheckIfCommandIsValid(std::string_view input) const;
    // Loads the main scene through the router (for a button).
    void GoToMainSceneTemp();

    void AddFood(int value);
    void AddEnergy(int value);
    void GoToMilestone(int value);
    void AddHorseshoes(int value);
    void AddGems(int value);
    void AddHorseXP(int value);
    void AddPlayerXP(int value);
    void Help(int value);
    // "reset": the device clock again, then the full wipe and the boot scene.
    void ResetGame(int value);
    void GoToMainScene(int value);
    void SetToFreeRunMode(int value);
    void SetToAIMode(int value);
    void SetToNetworkMode(int value);
    void AddMinutes(int value);
    void AddHours(int value);
    void AddDays(int value);
    void ResetTime(int value);
    // "start": the intro and the tutorials skipped, then the boot scene.
    void SkipToGame(int value);
    void ToggleTut(int value);
    void CompleteQuests(int value);
    void GrantTestCurrency(int value);
    void AddVipPoints(int value);
    void ToggleCam(int value);
    void AddHorseLevel(int value);
    void ScheduleNotification(int value);

    void Awake() override;
    void Start() override;

private:
    // A command word as the line holds it: the prefix setting stands for the empty word.
    std::string CommandWord(std::string_view word) const;
    void HideWindow();
    // The hub, or none with a log line naming the command.
    OversightModel* Hub(std::string_view command) const;
    // Switches the race scene to a mode and loads it; only where a race manager is.
    void SetRaceMode(std::string_view command, int mode);
    // Moves the settable clock, installing it first; a move past the calendar is refused.
    void MoveClock(std::string_view command, const std::function<void(MockTimeProvider&)>& move);
    void LoadBootScene();

    std::shared_ptr<QuestsModel> questsModel;
    std::unique_ptr<QuestCompleter> questCompleter;
    engine::Subscription clicksDetected;
};

}
