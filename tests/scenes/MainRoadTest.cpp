/*
 * Boots the game in a BootWorld with its room server and drives it through its scenes, mostly by
 * tapping buttons by name and waiting for the next scene. Stored preferences decide where a boot
 * leads, so tests write them before Boot, along with any content they need. Scene and object
 * lookups go to the current runtime, which is why each test opens a Runtime::Scope first and the
 * two-player test nests a second one. Results are read from the room client, the preferences and
 * the scene's objects.
 */
#include "onboarding/intro/Storyboard.h"
#include "core/text/RoomNameUtility.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "core/text/FollowTextGenerator.h"
#include "core/flow/PlayerRoomActivityMonitor.h"
#include "scenes/BootScenes.h"
#include "tests/support/SourceRoot.h"

#include "tests/support/BootWorld.h"

#include "engine/net/RoomServer.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UILabel.h"
#include "engine/input/Input.h"
#include "engine/ui/UIScreen.h"

#include <filesystem>

using namespace QuillmoorGames::Stallwend;

namespace {

// Built from this source file's own place, so the tests find the content whatever directory they
// are started in.
const std::filesystem::path kContent = test::SourceFile("tests/scenes/MainRoadTest.cpp").parent_path() / "../../content";

// The road a new player takes, through every scene, against the in-process room server:
// the first launch offline, the profile screen, the main scene online, a race and back.
TEST(MainRoad, FirstLaunchToAnOnlineRaceAndBack) {
    test::BootWorld world(true);
    engine::Runtime::Scope scope(world.rt);
    ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, kContent));
    // Has to be in place before the boot and the profile screen, where the player's name is
    // settled.
    test::UseModerationFixture(world.rt);

    world.Boot();
    EXPECT_EQ(world.rt.GetPrefs().GetString("Platform"), "Android");
    EXPECT_EQ(world.rt.GetProtectedPrefs().GetInt("GameVersion"), 2);
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_TRUE(world.Client().OfflineMode()) << "a first run plays offline";

    // The intro story ends and sends the player to the profile screen.
    auto* intro = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::MainScene::Storyboard>();
    ASSERT_NE(intro, nullptr);
    // Ends the story at once instead of playing it through. The mode changes within the call,
    // while the scene change needs time to run.
    intro->EndStory();
    EXPECT_EQ(world.rt.GetPrefs().GetString("Mode"), "Tutorial");
    ASSERT_TRUE(world.RunUntilIn("Start"));
    // It opens once the race tutorial has been entered, for a horse with a race's energy.
    world.rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
    // Array index is the horse's slot, so this gives the horse in slot 0 an energy of 5.
    world.rt.GetArrayPrefs().SetIntArray("Energy", {5});
    world.RunFor(1.0);  // the header types itself out
    // The snapshot is flattened to text lines of kind, name and text, so the header is matched as
    // one whole string.
    const auto lines = engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "label Header: Choose your language"), lines.end());
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("LanguageGo"));
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("AgeGo"));
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("FixedNameGo"));
    // Read back from the store instead of being written as a constant, then compared with the
    // nickname the client shows online.
    const std::string name = world.rt.GetProtectedPrefs().GetString("PlayerName");
    EXPECT_FALSE(name.empty());

    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_FALSE(world.Client().OfflineMode()) << "the named player plays online";
    EXPECT_EQ(world.Client().NickName(), name);
    // Kept as a copy for the end of the test, where the router must still remember this room after
    // the race.
    const std::string mainRoom = world.Client().CurrentRoom()->Name();
    EXPECT_EQ(RoomNameUtility::GetRoomType(mainRoom), RoomType::MAIN);

    // The player touches the screen past the tutorial's welcome and skips the rest.
    bool skipped = false;
    // Tries until the skip button can be tapped, at most 40 times. A round lasts 0.25 s plus two
    // frames of 1/60 s, about 0.28 s, so the tutorial has some 11 seconds to offer it.
    for (int i = 0; i < 40 && !skipped; ++i) {
        world.RunFor(0.25);
        auto& input = engine::input::Input::Current();
        // Press and release are a frame apart, so the game sees the touch both begin and end;
        // within one frame the press could be missed.
        input.InjectTouchDown(0, {640, 500});
        world.RunFor(1.0 / 60);
        input.InjectTouchUp(0);
        world.RunFor(1.0 / 60);
        skipped = engine::ui::UIScreen::TapButton("TutorialSkipButton");
    }
    ASSERT_TRUE(skipped) << "the tutorial offers its skip button";
    world.RunFor(1.0);
    EXPECT_EQ(world.rt.GetPrefs().GetString("Mode"), "Game");

    // The online race is the menu's.
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("MenuButton"));
    world.RunFor(1.0);
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("OnlineRace"));
    ASSERT_TRUE(world.RunUntilIn("RacingScene"));
    EXPECT_EQ(RoomNameUtility::GetRoomType(world.Client().CurrentRoom()->Name()), RoomType::RACE);
    EXPECT_EQ(world.rt.GetPrefs().GetInt("gamemode"), 1);

    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Home"));
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_EQ(world.Router()->PreviousRoom()->Name(), mainRoom);
    // Messages held back during a scene change must flow again on arrival, or the player would
    // miss what others in the room do.
    EXPECT_FALSE(world.Client().QueuePaused());
}

TEST(MainScene, TheMonitorReportsOtherPlayersComingAndGoing) {
    test::BootWorld a(true, 41);
    // The second world joins the first one's server, and being listed in a.others it advances
    // whenever a runs. That is why only a.RunFor is called below.
    test::BootWorld b(*a.server, 42);
    a.others.push_back(&b);
    // "Game" mode takes both players past the story and tutorial, straight to the main scene.
    for (auto* w : {&a, &b}) {
        engine::Runtime::Scope scope(w->rt);
        w->rt.GetPrefs().SetString("Mode", "Game");
    }
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    int changes = 0;
    // Subscribed once a is in its room, so its own arrival is not counted: b coming makes 1, b
    // leaving makes 2.
    auto token = engine::Object::FindObjectOfType<PlayerRoomActivityMonitor>()->RoomCountChanged.Subscribe([&] { ++changes; });
    {
        // Makes b's runtime current just for its boot; at the closing brace a's is current again
        // for the checks.
        engine::Runtime::Scope bScope(b.rt);
        b.Boot();
    }
    a.RunFor(6);
    EXPECT_EQ(a.Client().CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(changes, 1);
    {
        engine::Runtime::Scope bScope(b.rt);
        b.Client().LeaveRoom();
    }
    a.RunFor(1);
    EXPECT_EQ(changes, 2);
}

TEST(MainScene, FollowLabelsFollowTheirTargetWithTheGeneratorsCameras) {
    test::BootWorld world;
    engine::Runtime::Scope scope(world.rt);
    // The content carries the translations, without which the second label below could not turn
    // its term into text.
    ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, kContent));
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    auto* generator = engine::Object::FindObjectOfType<FollowTextGenerator>();
    ASSERT_NE(generator, nullptr);
    auto& horse = engine::GameObject::Create("Horse");
    // The flag says whether the text is taken as it stands. With true "Ash Blue-Wolf" is shown
    // unchanged; with false "MainScene_Title" is looked up as a term and shows "Main map".
    auto* raw = generator->AddLabelToTransform(horse.transform(), "Ash Blue-Wolf", true);
    auto* term = generator->AddLabelToTransform(horse.transform(), "MainScene_Title", false);
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(raw->text(), "Ash Blue-Wolf");
    EXPECT_EQ(term->text(), "Main map");
    // The label's object is named after its text, so this finds the first of the two labels.
    auto* made = engine::GameObject::Find("UI Root/FollowLabel_Ash Blue-Wolf");
    ASSERT_NE(made, nullptr);
    auto* follow = made->GetComponent<engine::ui::UIFollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), &horse.transform());
    EXPECT_FLOAT_EQ(follow->verticalOffset, 1.0f);
    EXPECT_TRUE(static_cast<bool>(follow->gameCamera));
}

}

namespace {

TEST(BootWipe, TheWipeAlsoDropsTheCachedHorseRecords) {
    test::BootWorld world;
    engine::Runtime::Scope scope(world.rt);
    auto& horses = HorseDataManager::Instance();
    // Slot 3 is filled in the cache only, so a wipe that cleared just the stored preferences would
    // leave the horse behind.
    horses.ChangeHorseData(3, std::make_shared<HorseData>());
    ASSERT_TRUE(horses.HasHorseDataAt(3)) << "cached without being stored";
    // Story mode with the storyboard already marked dirty is the state in which the boot wipes the
    // old profile.
    world.rt.GetPrefs().SetString("Mode", "Story");
    world.rt.GetArrayPrefs().SetBool("storyboard_isDirty", true);
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_FALSE(HorseDataManager::Instance().HasHorseDataAt(3)) << "the old profile's horse is gone";
}

}

#include "core/sound/SoundManager.h"
#include "engine/l10n/Localization.h"
#include "engine/audio/AudioSource.h"

namespace {

// The boot keeps the sound manager with the router, with its effects and music sources; the
// main scene's settings switches reach it: the sources go quiet and the settings are stored.
TEST(MainRoad, TheSettingsSwitchesReachTheBootsSoundManager) {
    test::BootWorld world;
    engine::Runtime::Scope scope(world.rt);
    world.rt.GetPrefs().SetString("Mode", "Game");
    world.rt.GetArrayPrefs().SetBool("KeepMainOffline", true);
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // The manager sits on the tagged object that outlives scene changes, so the main scene finds
    // the boot's instance and not one of its own.
    EXPECT_EQ(&sound->gameObject(), engine::GameObject::FindWithTag("ScriptsDDOL"));
    ASSERT_NE(sound->sfxSource(), nullptr);
    ASSERT_NE(sound->musicSource(), nullptr);
    EXPECT_NE(sound->sfxSource(), sound->musicSource());
    EXPECT_TRUE(sound->mainMusic1 && sound->forwardButton && sound->gainXP);

    world.RunFor(1.0);
    // The order follows the screen: the menu opens first, then its tab, and then the switches can
    // be tapped. The second after each tap lets the panels open.
    for (const char* button : {"MenuButton", "MenuTabsTab3", "SoundSwitch", "MusicSwitch"}) {
        ASSERT_TRUE(engine::ui::UIScreen::TapButton(button)) << button;
        world.RunFor(1.0);
    }
    EXPECT_TRUE(sound->SfxMuted());
    EXPECT_TRUE(sound->MusicMuted());
    // Checked apart from the flags above, since a flag could change without the sources going
    // quiet, or the reverse.
    EXPECT_TRUE(sound->sfxSource()->mute);
    EXPECT_TRUE(sound->musicSource()->mute);
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool(SoundManager::SFX_MUTED));
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool(SoundManager::MUSIC_MUTED));
}


// The language chosen on an earlier launch comes back with the content, and the boot keeps it.
TEST(MainRoad, TheStoredLanguageComesBackAtTheNextLaunch) {
    test::BootWorld world;
    engine::Runtime::Scope scope(world.rt);
    world.rt.GetPrefs().SetString("Mode", "Game");
    world.rt.GetArrayPrefs().SetBool("LanguageSet", true);
    world.rt.GetArrayPrefs().SetBool("KeepMainOffline", true);
    // Must be stored before the content is loaded, as the language is picked up during that load.
    world.rt.GetPrefs().SetString("CurrentLanguage", "German");
    ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, kContent));
    auto& localization = world.rt.Single<engine::l10n::Localization>();
    // Checked before Boot as well as after, to tell a language that was not restored from one the
    // boot reset.
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    EXPECT_EQ(world.rt.GetPrefs().GetString("CurrentLanguage"), "German");
}
}
