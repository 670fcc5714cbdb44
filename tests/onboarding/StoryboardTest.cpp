/*
 * Checks the intro that plays in MainScene: which saved state starts it, what it shows at which
 * second, and how it ends. The mode and the storyboard's dirty and complete flags decide the path:
 * a fresh profile plays the intro, a finished one removes it, a half-played one is wiped, and a
 * profile already in the game is left alone. Tests therefore write those values before Load and
 * then step through game time counted from the scene's load. One test boots the whole game
 * instead.
 */
#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/intro/Storyboard.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestGame.h"

#include "core/flow/ProfileMode.h"
#include "core/flow/TransDDOL.h"
#include "scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/FreeLookCameraRig.h"
#include "engine/net/Client.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using QuillmoorGames::Stallwend::ProfileMode;
using QuillmoorGames::Stallwend::ProfileModeKey;
using QuillmoorGames::Stallwend::MainScene::Storyboard;

constexpr const char* kCaption = "UI Root/StoryCaption/StoryCaptionText";

class StoryboardTest : public ::testing::Test {
protected:
    test::TestGame game;
    double loadedAt = 0;

    // Only the content is loaded here; Load brings up the scene, so a test can change the profile
    // in between.
    void SetUp() override { ASSERT_TRUE(stallwend::scenes::LoadGameContent(game.runtime())); }
    void Load() {
        auto& client = game.runtime().Single<engine::net::Client>();
        // A test may load the scene more than once, and a room that is still joined is used again.
        if (!client.InRoom()) {
            ASSERT_TRUE(client.SetOfflineMode(true));
            ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        }
        ASSERT_TRUE(game.LoadScene("MainScene"));
        loadedAt = game.runtime().GetTime().time();
    }
    // Runs until that many seconds of game time after the scene loaded.
    void RunUntil(double seconds) {
        // The time is absolute, counted from the load, so a moment already past runs nothing and
        // small overruns do not add up over several calls.
        const double left = loadedAt + seconds - game.runtime().GetTime().time();
        if (left > 0) game.RunFor(left);
    }
    Storyboard* Story() { return game.Find<Storyboard>(); }
    std::optional<ProfileMode> Mode() { return ProfileModeKey::Read(game.runtime().GetPrefs()); }
    engine::prefs::ArrayStore& Arrays() { return game.runtime().GetArrayPrefs(); }
    // The caption on screen, or none while it is hidden.
    std::optional<std::string> Caption() {
        // An absent label and an inactive one both count as hidden.
        auto* label = engine::GameObject::Find(kCaption);
        if (!label || !label->activeInHierarchy()) return std::nullopt;
        return label->GetComponent<engine::ui::UILabel>()->text();
    }
    bool FingerDragging() {
        for (auto* arrow : engine::Object::FindObjectsOfType<PointingArrow>())
            if (arrow->active && arrow->gesture() == PointingArrow::Gesture::Drag) return true;
        return false;
    }
    engine::GameObject* CameraTarget() {
        auto* rig = Story()->cam.Get();
        return rig && rig->target ? &rig->target->gameObject() : nullptr;
    }
};

TEST_F(StoryboardTest, AFirstRunPlaysTheIntroWithItsHorsesAndCamera) {
    Load();
    auto* story = Story();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(Mode(), ProfileMode::Story);
    EXPECT_TRUE(Arrays().GetBool(Storyboard::STORYBOARD_IS_DIRTY_KEY));
    const auto& spawns = story->fromPoints->transform();
    for (int slot = 0; slot < Storyboard::HORSE_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        auto* horse = story->horses[static_cast<std::size_t>(slot)].Get();
        if (slot >= Storyboard::INTRO_HORSES) {
            EXPECT_EQ(horse, nullptr);
            continue;
        }
        ASSERT_NE(horse, nullptr);
        // Slot 0 stands at child 1, so child 0 is skipped. Height is not compared.
        const auto at = spawns.GetChild(slot + 1)->position();
        EXPECT_NEAR(horse->transform().position().x, at.x, 0.01f);
        EXPECT_NEAR(horse->transform().position().z, at.z, 0.01f);
    }
    ASSERT_NE(story->cam.Get(), nullptr);
    auto* mainCamera = engine::GameObject::Find("Main Camera");
    EXPECT_TRUE(mainCamera == nullptr || !mainCamera->activeInHierarchy());
}

TEST_F(StoryboardTest, TimelineShowsEachCaptionItsFullTimeAndEndsOnTheProfileScreen) {
    Load();
    auto* story = Story();
    // The moments must rise, as RunUntil cannot go back. They sit close to the changes: the first
    // caption is still up at 11.9 and replaced by 12.5, the second is up at 16.9 and gone by 18.6.
    struct Moment {
        double at;
        const char* caption; // nullptr: hidden
        int cameraOn;        // -1: not checked
    } moments[] = {
        {0.5, nullptr, -1},
        {5.5, "Welcome to Stallwend, where horses roam free.", 0},
        {11.9, "Welcome to Stallwend, where horses roam free.", 0},
        {12.5, "This valley is home to horses of every kind.", 1},
        {16.9, "This valley is home to horses of every kind.", 1},
        {18.6, nullptr, 1},
        {19.5, "A land of the free, waiting for a rider like you.", 3},
        {24.8, nullptr, 5},
        {45.0, nullptr, 5},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.at);
        RunUntil(m.at);
        EXPECT_EQ(Caption(), m.caption ? std::optional<std::string>(m.caption) : std::nullopt);
        if (m.cameraOn >= 0) {
            EXPECT_EQ(CameraTarget(), story->horses[static_cast<std::size_t>(m.cameraOn)].Get());
        }
    }
    // The mode still reads Story at 45 s and has changed by 49.2 s, so the intro ends in between.
    EXPECT_EQ(Mode(), ProfileMode::Story);
    RunUntil(49.2);
    EXPECT_EQ(Mode(), ProfileMode::Tutorial);
    EXPECT_TRUE(Arrays().GetBool(Storyboard::STORYBOARD_IS_COMPLETE_KEY));
}

TEST(StoryboardBoot, AFreshProfileBootsIntoTheIntroAndItsEndOpensTheProfileScreen) {
    test::BootWorld world;
    ASSERT_TRUE(stallwend::scenes::LoadGameContent(world.rt));
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    // The scope makes this world's runtime the current one for the rest of the test.
    engine::Runtime::Scope scope(world.rt);
    EXPECT_EQ(ProfileModeKey::Read(world.rt.GetPrefs()), ProfileMode::Story);
    world.RunFor(45);
    EXPECT_EQ(world.Active(), "MainScene");
    EXPECT_TRUE(world.RunUntilIn("Start", 10));
    EXPECT_EQ(ProfileModeKey::Read(world.rt.GetPrefs()), ProfileMode::Tutorial);
}

TEST_F(StoryboardTest, ANewCaptionKeepsItsFullTimeWhateverTheOneBeforeHadLeft) {
    // Game mode keeps the intro from playing, so the captions on screen come from the two calls
    // below.
    ProfileModeKey::Write(game.runtime().GetPrefs(), ProfileMode::Game);
    Load();
    auto* story = Story();
    story->ShowText(Storyboard::WELCOME_TERM, 7);
    RunUntil(3);
    story->ShowText(Storyboard::THIS_IS_HOME_TERM, 5);
    // The first caption's removal would have fallen due 4 s into the second one.
    RunUntil(7.5);
    // The first caption was due to go at about 7 s and the second goes at about 8 s, so 7.5 s lies
    // between them.
    EXPECT_EQ(Caption(), std::optional<std::string>("This valley is home to horses of every kind."));
    RunUntil(8.9);
    EXPECT_EQ(Caption(), std::nullopt);
}

TEST_F(StoryboardTest, TheFingerGoesAtItsStepOrAtThePlayersFirstDrag) {
    struct Case {
        const char* name;
        double dragAt; // < 0: no drag
        bool gestureShown;
    } cases[] = {{"no drag", -1, true}, {"drag before the gesture", 3, false}, {"drag during it", 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared prefs make each case a first run again, with the mode and flags gone.
        game.runtime().GetPrefs().DeleteAll();
        Load();
        bool shown = false;
        for (double t = 0.5; t < 11; t += 0.5) {
            RunUntil(t);
            // Comparing doubles for equality works because steps of 0.5 are exact in binary and
            // the drag times are multiples of 0.5.
            if (c.dragAt > 0 && t == c.dragAt) {
                engine::ui::UIEvents::Current().anyDrag.Raise();
                EXPECT_EQ(Story()->pointingArrow.Get(), nullptr) << "destroyed at once";
            }
            shown = shown || FingerDragging();
        }
        EXPECT_EQ(shown, c.gestureShown);
        // Without a drag the arrow is gone too by the last step, at 10.5 s.
        EXPECT_EQ(Story()->pointingArrow.Get(), nullptr);
        EXPECT_FALSE(FingerDragging());
    }
}

TEST_F(StoryboardTest, AFinishedIntroRemovesItselfAndAHalfPlayedOneWipesTheProfile) {
    Arrays().SetBool(Storyboard::STORYBOARD_IS_COMPLETE_KEY, true);
    ProfileModeKey::Write(game.runtime().GetPrefs(), ProfileMode::Game);
    Load();
    // The intro is looked for a frame later, which gives its removal time to take effect.
    game.RunFrames(1);
    EXPECT_EQ(Story(), nullptr);
    EXPECT_EQ(Mode(), ProfileMode::Game);
    EXPECT_EQ(Caption(), std::nullopt);
    // The intro's drag handler went with it.
    EXPECT_EQ(engine::ui::UIEvents::Current().anyDrag.SubscriberCount(), 0u);
    engine::ui::UIEvents::Current().anyDrag.Raise();

    game.runtime().GetPrefs().DeleteAll();
    // Dirty without complete marks an intro cut short; LeftOver stands for the rest of the profile
    // and must vanish with it.
    Arrays().SetBool(Storyboard::STORYBOARD_IS_DIRTY_KEY, true);
    game.runtime().GetPrefs().SetInt("LeftOver", 1);
    Load();
    EXPECT_FALSE(game.runtime().GetPrefs().HasKey("LeftOver"));
}

TEST_F(StoryboardTest, AProfileInGameWithoutIntroFlagsIsLeftAlone) {
    ProfileModeKey::Write(game.runtime().GetPrefs(), ProfileMode::Game);
    Load();
    game.RunFor(2);
    EXPECT_EQ(Mode(), ProfileMode::Game);
    EXPECT_FALSE(game.runtime().GetPrefs().HasKey(Storyboard::STORYBOARD_IS_DIRTY_KEY));
    // The storyboard is still in the scene here, unlike after a finished intro, but has placed no
    // horses.
    for (const auto& horse : Story()->horses) EXPECT_EQ(horse.Get(), nullptr);
    EXPECT_EQ(Caption(), std::nullopt);
}

}
