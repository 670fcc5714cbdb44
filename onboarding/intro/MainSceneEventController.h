#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "mainscene/shell/TutorialCompletion.h"
#include "online/social/TutorialReports.h"

#include <functional>
#include <string>

class TutorialEvent;
class TutorialEventHolder;
namespace QuillmoorGames::Stallwend {
class OversightModel;
}
namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// The main scene's tutorial switch: at scene start it runs, completes, wipes or leaves the
// main-scene tutorial by the profile's stage, and it moves the stage to "Game" when the
// tutorial completes or is skipped.
class MainSceneEventController : public engine::Behaviour,
                                 public QuillmoorGames::Stallwend::MainScene::TutorialCompletion,
                                 public QuillmoorGames::Stallwend::TutorialReports {
public:
    using OnTutorialComplete = std::function<void(TutorialEvent*)>;
    static constexpr const char* MAIN_EVENT = "tutorialmainscene";
    static constexpr const char* TUTORIAL_IS_DIRTY_KEY = "TutorialIsDirty";
    static constexpr const char* TUTORIAL_IS_COMPLETE_KEY = "TutorialIsComplete";
    static constexpr const char* TUTORIAL_PARTIALLY_COMPLETE_KEY = "TutorialPartiallyComplete";
    static constexpr const char* PLAYER_NAME_SET_KEY = "PlayerNameSet";

    engine::Ref<TutorialEventHolder> eventHolder;
    // Decides only when "Mode" is absent; a first run is about to play the intro then.
    bool canStartTutorialOnLoad = false;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    // Raised once, when the main-scene tutorial completes or is skipped.
    engine::Event<TutorialEvent*> TutorialComplete;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    engine::Ref<engine::GameObject> tutorialSkipButton;
    // Run after a skip; the hints append their guides.
    std::function<void()> TutorialSkipped;

    // Runs after the guides already appended.
    void AppendToTutorialSkipped(std::function<void()> action);

    void SkipTutorial();
    void RepairScene();
    void ChangeToGameMode(TutorialEvent* sender);

    // What the tutorial switch does at scene start, from the stored stage and flags.
    enum class Decision { Leave, Complete, Wipe, Start };
    Decision Decide();

    engine::Event<>& TutorialEnded() override { return ended_; }
    engine::Event<bool, const std::string&>& TutorialCompleted() override { return reported_; }
    engine::Event<const std::string&, int>& TutorialFrameStarted() override { return frameStarted_; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    TutorialEvent* MainEvent();
    void RemoveSelf();
    void RepairAfterSkip();

    bool completed_ = false;
    engine::Event<> ended_;
    engine::Event<bool, const std::string&> reported_;
    engine::Event<const std::string&, int> frameStarted_;
    engine::Subscription completedSubscription_;
    engine::Subscription frameSubscription_;
};
