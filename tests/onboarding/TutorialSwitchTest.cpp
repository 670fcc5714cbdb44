#include "tests/onboarding/TutorialWorld.h"
#include "tests/support/EventRecorder.h"

#include "core/flow/ProfileMode.h"
#include "onboarding/intro/EnableAfterTutorial.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "onboarding/intro/SkipButtonFrame.h"
#include "ui/ButtonChecks.h"

#include "engine/input/Input.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UILabel.h"

#include <optional>

namespace tutorialtest {
namespace {

using QuillmoorGames::Stallwend::ProfileMode;
using QuillmoorGames::Stallwend::ProfileModeKey;
using Decision = MainSceneEventController::Decision;

constexpr const char* kMain = MainSceneEventController::MAIN_EVENT;

class TutorialSwitch : public TutorialWorld {
protected:
    MainSceneEventController* controller = nullptr;
    bool controllerEnabled = true;

    void SetUp() override {
        events = {{kMain, {{"welcome", {"touch", "end"}}, {"second", {"touch"}}}}};
        alsoBuild = [this] {
            auto& object = engine::GameObject::Create("Controller");
            controller = &object.AddComponent<MainSceneEventController>();
            controller->eventHolder = engine::Object::FindObjectOfType<TutorialEventHolder>();
            controller->tutorialSkipButton = &engine::GameObject::Create("SkipButton");
            controller->SetEnabled(controllerEnabled);
        };
    }
    void Stage(std::optional<ProfileMode> mode) {
        if (mode)
            ProfileModeKey::Write(game.runtime().GetPrefs(), *mode);
        else
            ProfileModeKey::Clear(game.runtime().GetPrefs());
    }
    engine::prefs::ArrayStore& Arrays() { return game.runtime().GetArrayPrefs(); }
    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
    void ReadyForTutorial() {
        Stage(ProfileMode::Tutorial);
        Arrays().SetBool(MainSceneEventController::PLAYER_NAME_SET_KEY, true);
    }
};

TEST_F(TutorialSwitch, DecidesFromTheStageAndTheFlags) {
    controllerEnabled = false;
    struct Case {
        const char* name;
        std::optional<ProfileMode> mode;
        bool sceneValue, partial, dirty, complete, nameSet;
        Decision decision;
    } cases[] = {
        {"no stage, scene says no", std::nullopt, false, false, false, false, false, Decision::Leave},
        {"no stage, scene says start", std::nullopt, true, false, false, false, false, Decision::Leave},
        {"no stage with flags", std::nullopt, true, true, true, false, true, Decision::Leave},
        {"story", ProfileMode::Story, true, false, false, false, true, Decision::Leave},
        {"game", ProfileMode::Game, true, true, false, true, true, Decision::Leave},
        {"tutorial, fresh", ProfileMode::Tutorial, false, false, false, false, true, Decision::Start},
        {"tutorial, nameless", ProfileMode::Tutorial, false, false, false, false, false, Decision::Wipe},
        {"tutorial, begun before", ProfileMode::Tutorial, false, false, true, false, true, Decision::Wipe},
        {"tutorial, past the opening", ProfileMode::Tutorial, false, true, true, false, true, Decision::Complete},
        {"tutorial, past the opening, nameless", ProfileMode::Tutorial, false, true, false, false, false,
         Decision::Complete},
        {"tutorial, event complete", ProfileMode::Tutorial, false, false, true, true, true, Decision::Complete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.runtime().GetPrefs().DeleteAll();
        Stage(c.mode);
        Arrays().SetBool(MainSceneEventController::TUTORIAL_PARTIALLY_COMPLETE_KEY, c.partial);
        Arrays().SetBool(MainSceneEventController::PLAYER_NAME_SET_KEY, c.nameSet);
        Protected().SetBool(std::string(kMain) + "_event_isDirty", c.dirty);
        Protected().SetBool(std::string(kMain) + "_event_isComplete", c.complete);
        Load();
        controller->canStartTutorialOnLoad = c.sceneValue;
        EXPECT_EQ(controller->Decide(), c.decision);
        EXPECT_EQ(controller->canStartTutorialOnLoad, c.mode ? *c.mode == ProfileMode::Tutorial : c.sceneValue);
    }
}

TEST_F(TutorialSwitch, AFreshTutorialStartsAndHidesTheSkipButton) {
    ReadyForTutorial();
    Load();
    EXPECT_TRUE(Protected().GetBool(MainSceneEventController::TUTORIAL_IS_DIRTY_KEY));
    EXPECT_TRUE(Protected().GetBool(std::string(kMain) + "_event_isDirty"));
    EXPECT_TRUE(journal.Has("start:welcome"));
    EXPECT_FALSE(controller->tutorialSkipButton->activeSelf());
    EXPECT_EQ(ProfileModeKey::Read(game.runtime().GetPrefs()), ProfileMode::Tutorial);
}

TEST_F(TutorialSwitch, CompletingTheLastStepMovesTheProfileToGameOnce) {
    events = {{kMain, {{"only", {"touch", "end"}}}}};
    ReadyForTutorial();
    Load();
    test::EventRecorder<TutorialEvent*> complete(controller->TutorialComplete);
    test::EventRecorder<> ended(controller->TutorialEnded());
    test::EventRecorder<bool, const std::string&> reported(controller->TutorialCompleted());
    game.runtime().Single<engine::input::Input>().InjectHandledTap(0, {5, 5});
    game.RunFrames(4);
    EXPECT_EQ(ProfileModeKey::Read(game.runtime().GetPrefs()), ProfileMode::Game);
    EXPECT_TRUE(Protected().GetBool(MainSceneEventController::TUTORIAL_IS_COMPLETE_KEY));
    ASSERT_EQ(complete.Count(), 1u);
    EXPECT_FALSE(std::get<0>(complete.Last())->forceCompleted);
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_EQ(reported.Calls(), (std::vector<std::tuple<bool, std::string>>{{false, "only"}}));
    EXPECT_EQ(controller->tutorialSkipButton.Get(), nullptr) << "the skip button goes with the tutorial";
    // A later completion of the same event raises nothing more.
    Event(kMain).ForceComplete();
    controller->SkipTutorial();
    EXPECT_EQ(complete.Count(), 1u);
}

TEST_F(TutorialSwitch, SkippingEndsTheStepThenCompletesThenRunsTheSkippedGuides) {
    ReadyForTutorial();
    Load();
    std::vector<std::string> order;
    auto token = controller->TutorialComplete.Subscribe([&](TutorialEvent* event) {
        order.push_back(std::string("complete:") +
                        ProfileModeKey::Text(*ProfileModeKey::Read(game.runtime().GetPrefs())) +
                        (event && event->forceCompleted ? ":forced" : "") + (journal.Has("end:welcome") ? ":ended" : ""));
    });
    controller->AppendToTutorialSkipped([&] { order.push_back("guide1"); });
    controller->AppendToTutorialSkipped([&] { order.push_back("guide2"); });
    controller->SkipTutorial();
    EXPECT_EQ(order, (std::vector<std::string>{"complete:Game:forced:ended", "guide1", "guide2"}));
    EXPECT_FALSE(journal.Has("start:second"));
    game.RunFrames(2);
    EXPECT_FALSE(journal.Has("start:second"));
    EXPECT_EQ(engine::GameObject::Find("SkipButton"), nullptr);
}

TEST_F(TutorialSwitch, AProfilePastTheOpeningIsCompletedAtOnceAndTheSwitchRemovesItself) {
    ReadyForTutorial();
    Arrays().SetBool(MainSceneEventController::TUTORIAL_PARTIALLY_COMPLETE_KEY, true);
    Load();
    EXPECT_EQ(ProfileModeKey::Read(game.runtime().GetPrefs()), ProfileMode::Game);
    EXPECT_TRUE(Event(kMain).forceCompleted);
    EXPECT_FALSE(journal.Has("start:welcome"));
    game.RunFrames(1);
    EXPECT_EQ(game.Find<MainSceneEventController>(), nullptr);
}

TEST_F(TutorialSwitch, WithoutAStageNothingStartsNorIsStored) {
    Arrays().SetBool(MainSceneEventController::PLAYER_NAME_SET_KEY, true);
    Load();
    EXPECT_FALSE(journal.Has("start:welcome"));
    EXPECT_FALSE(Protected().HasKey(MainSceneEventController::TUTORIAL_IS_DIRTY_KEY));
    EXPECT_FALSE(ProfileModeKey::Read(game.runtime().GetPrefs()).has_value());
    game.RunFrames(1);
    EXPECT_EQ(game.Find<MainSceneEventController>(), nullptr);
}

TEST_F(TutorialSwitch, SkipButtonStepShowsTheButtonAndTheNextStepFollowsWithinAFrame) {
    alsoBuild = [previous = alsoBuild] {
        previous();
        auto& eventObject = *engine::GameObject::Find(kMain);
        auto& skipObject = engine::GameObject::Create("skip", &eventObject.transform());
        auto& skip = skipObject.AddComponent<SkipButtonFrame>();
        auto& event = *eventObject.GetComponent<TutorialEvent>();
        event.tutorialEventFrames.insert(event.tutorialEventFrames.begin() + 1, engine::Ref<TutorialEventFrame>(&skip));
    };
    ReadyForTutorial();
    Load();
    game.runtime().Single<engine::input::Input>().InjectHandledTap(0, {5, 5});
    game.RunFrames(6);
    auto frameOf = [&](const std::string& line) -> std::int64_t {
        for (std::size_t i = 0; i < journal.lines.size(); ++i)
            if (journal.lines[i] == line) return journal.frames[i];
        return -1;
    };
    ASSERT_GE(frameOf("end:welcome"), 0);
    EXPECT_EQ(frameOf("start:second"), frameOf("end:welcome") + 1);
    EXPECT_TRUE(controller->tutorialSkipButton->activeSelf());
}

TEST_F(TutorialSwitch, WidgetsAfterTheTutorialAppearOnceItIsComplete) {
    for (const bool completeAtStart : {true, false}) {
        SCOPED_TRACE(completeAtStart);
        game.runtime().GetPrefs().DeleteAll();
        alsoBuild = [] {
            auto& badge = engine::GameObject::Create("Badge");
            auto& label = engine::GameObject::Create("Label", &badge.transform());
            label.AddComponent<QuillmoorGames::Stallwend::ButtonChecks>().disableButton = true;
            auto& widget = label.AddComponent<engine::ui::UILabel>();
            label.SetActive(false);
            badge.AddComponent<QuillmoorGames::Stallwend::MainScene::EnableAfterTutorial>().uiElementsToEnable.emplace_back(
                &widget);
        };
        Protected().SetBool(MainSceneEventController::TUTORIAL_IS_COMPLETE_KEY, completeAtStart);
        Load();
        game.RunFrames(1);
        auto* label = engine::GameObject::Find("Badge")->transform().Find("Label");
        EXPECT_EQ(label->gameObject().activeSelf(), completeAtStart);
        if (completeAtStart) continue;
        game.RunFor(3);
        EXPECT_FALSE(label->gameObject().activeSelf());
        Protected().SetBool(MainSceneEventController::TUTORIAL_IS_COMPLETE_KEY, true);
        game.RunFor(2.1);
        EXPECT_TRUE(label->gameObject().activeSelf());
        EXPECT_FALSE(label->gameObject().GetComponent<QuillmoorGames::Stallwend::ButtonChecks>()->disableButton);
    }
}

}
}
