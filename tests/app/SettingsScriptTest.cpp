#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::ListedPref;
using test::ScreenHas;
using test::ScreenOf;
using test::ScriptScreens;

// A returning player past the story, the tutorial and the day's popups; keep is whether the
// player keeps to the offline main scene.
class SettingsScript : public test::ScriptFolder {
protected:
    void Settle(bool keep) {
        Prepare([keep](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetArrayPrefs().SetBool("KeepMainOffline", keep);
        });
    }
    static constexpr const char* kToSettings = "wait 12\ntap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\n";
};

// The settings tab's sound and music switches switch, are stored and come back so after a
// relaunch, where a second tap switches them on again.
TEST_F(SettingsScript, SoundAndMusicSwitchesAreStoredAndOutliveARelaunch) {
    Settle(true);
    const test::GameRun first = Run(std::string(kToSettings) + "tap SoundSwitch\ntap MusicSwitch\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = ScriptScreens(first.out);
    const std::size_t tab = ScreenOf(screens, "wait 1", 3);
    ASSERT_LT(tab, screens.size()) << first.out;
    EXPECT_TRUE(ScreenHas(screens[tab], "button SoundSwitch: Sound: on")) << screens[tab];
    EXPECT_TRUE(ScreenHas(screens[tab], "button MusicSwitch: Music: on")) << screens[tab];
    const std::size_t sound = ScreenOf(screens, "tap SoundSwitch");
    ASSERT_LT(sound, screens.size()) << first.out;
    EXPECT_TRUE(ScreenHas(screens[sound], "button SoundSwitch: Sound: off")) << screens[sound];
    EXPECT_TRUE(ScreenHas(screens[sound], "button MusicSwitch: Music: on")) << screens[sound];
    EXPECT_TRUE(ScreenHas(screens[sound + 1], "button MusicSwitch: Music: off")) << screens[sound + 1];
    EXPECT_EQ(ListedPref(screens.back(), "SfxMuted"), "1") << screens.back();
    EXPECT_EQ(ListedPref(screens.back(), "MusicMuted"), "1") << screens.back();
    EXPECT_EQ(first.err.find("has no method registered"), std::string::npos) << first.err;

    const test::GameRun again = Run(std::string(kToSettings) + "tap SoundSwitch\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    const std::size_t back = ScreenOf(later, "wait 1", 3);
    ASSERT_LT(back, later.size()) << again.out;
    EXPECT_TRUE(ScreenHas(later[back], "button SoundSwitch: Sound: off")) << later[back];
    EXPECT_TRUE(ScreenHas(later[back], "button MusicSwitch: Music: off")) << later[back];
    EXPECT_TRUE(ScreenHas(later[back + 1], "button SoundSwitch: Sound: on")) << later[back + 1];
    EXPECT_EQ(ListedPref(later.back(), "SfxMuted"), "0") << later.back();
    EXPECT_EQ(ListedPref(later.back(), "MusicMuted"), "1") << later.back();
}

// The offline switch and the room line say the same: offline, whether kept so by the player
// or because no server could be reached.
TEST_F(SettingsScript, TheOfflineSwitchAndTheRoomLineReadOneState) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept offline" : "no server");
        Settle(keep);
        const test::GameRun run = Run("wait 12\ntap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\n");
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 5u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[2], "You are currently offline")) << screens[2];
        EXPECT_TRUE(ScreenHas(screens[4], "button OfflineSwitch: Playing offline")) << screens[4];
        TearDown();
    }
}

// With no server set up the game can only play offline: the switch to play online says so on the
// tap's screen and changes nothing, whether the player kept the game offline or not.
TEST_F(SettingsScript, TheSwitchToPlayOnlineWithNoServerSetUpSaysWhyAndStaysOffline) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept offline" : "no server");
        Settle(keep);
        const test::GameRun run = Run(std::string(kToSettings) + "tap OfflineSwitch\nwait 3\nprefs\n");
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 8u) << run.out;
        const std::string said = "label InfoLabel: No game server is set up, so the game can only play offline. To "
                                 "play online, start it with --server HOST:PORT.\n";
        EXPECT_TRUE(ScreenHas(screens[5], said)) << screens[5];
        EXPECT_TRUE(ScreenHas(screens[6], "scene: MainScene")) << screens[6];
        EXPECT_TRUE(ScreenHas(screens[6], "button OfflineSwitch: Playing offline")) << "the menu stays\n" << screens[6];
        EXPECT_EQ(ListedPref(screens[7], "KeepMainOffline").value_or("0"), keep ? "1" : "0") << screens[7];
        TearDown();
    }
}

// A first launch: the language step offers the languages the content has texts for. English is
// the only one, so it stands alone, without the switcher's arrows, and the step goes on in it.
TEST_F(SettingsScript, TheProfileScreensLanguageStepOffersOnlyTheLanguagesWithTexts) {
    NewFolder();
    const test::GameRun first =
        Run("wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap FixedNameGo\nwait 6\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = ScriptScreens(first.out);
    const std::size_t step = ScreenOf(screens, "wait 3");
    ASSERT_LT(step + 1, screens.size()) << first.out;
    EXPECT_TRUE(ScreenHas(screens[step], "label UI Root/Header: Choose your language")) << screens[step];
    EXPECT_TRUE(ScreenHas(screens[step], "label LanguageName: English")) << screens[step];
    EXPECT_FALSE(ScreenHas(screens[step], "LanguageDown")) << screens[step];
    EXPECT_FALSE(ScreenHas(screens[step], "LanguageUp")) << screens[step];
    EXPECT_TRUE(ScreenHas(screens[step], "button LanguageGo: Go")) << screens[step];
    EXPECT_TRUE(ScreenHas(screens[step + 1], "label AgeQuestion: How old are you?")) << screens[step + 1];
    EXPECT_EQ(ListedPref(screens.back(), "LanguageSet"), "1") << screens.back();
    EXPECT_EQ(first.err.find("has no method registered"), std::string::npos) << first.err;
}

// A typed name the profile screen cannot take says why on its toast, on the very screen the Go
// prints, and the player stays on the name step to try again. A refused character is named, with
// what a name may hold.
TEST_F(SettingsScript, ARefusedTypedNameSaysWhyOnTheProfileScreen) {
    const std::string allowed = "A name may hold the letters A to Z, digits, spaces and the marks . , ! ? : ; \" ( )\n";
    const struct {
        const char* typed;
        std::string toast;
    } cases[] = {
        {"José", "label InfoLabel: é cannot be used in a name. " + allowed},
        {"Zoë", "label InfoLabel: ë cannot be used in a name. " + allowed},
        {"O'Neil", "label InfoLabel: ' cannot be used in a name. " + allowed},
        {"ÉLISE", "label InfoLabel: É cannot be used in a name. " + allowed},
        {"Ash@Home", "label InfoLabel: @ cannot be used in a name. " + allowed},
        {"\"   \"", "label InfoLabel: Please type a name.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        NewFolder();
        const test::GameRun run = Run(std::string("wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\n"
                                                  "tap CustomName\nwait 1\ntap CustomNameInput\ntype ") +
                                      c.typed + "\ntap CustomNameGo\nwait 1\n");
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        const std::size_t go = ScreenOf(screens, "tap CustomNameGo");
        ASSERT_LT(go, screens.size()) << run.out;
        EXPECT_TRUE(ScreenHas(screens[go], c.toast)) << screens[go];
        EXPECT_TRUE(ScreenHas(screens.back(), c.toast)) << screens.back();
        EXPECT_TRUE(ScreenHas(screens.back(), "button CustomNameGo: Go")) << screens.back();
    }
}

// A refusal answers the name it refused: it leaves as the player types anew, and a name taken
// goes on with no refusal standing over it.
TEST_F(SettingsScript, ATypedNamesRefusalLeavesWithTheTypingThatAnswersIt) {
    NewFolder();
    const test::GameRun run = Run("wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\n"
                                  "tap CustomName\nwait 1\ntap CustomNameGo\nframes 2\ntap CustomNameInput\ntype Sta\n"
                                  "frames 2\ntype Ash@\ntap CustomNameGo\nframes 2\ntap CustomNameInput\nkey backspace\ntype r\n"
                                  "tap CustomNameGo\nframes 1\nframes 20\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t empty = ScreenOf(screens, "tap CustomNameGo");
    ASSERT_LT(empty, screens.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[empty], "label InfoLabel: Please type a name.\n")) << screens[empty];
    const std::size_t typed = ScreenOf(screens, "type Sta", empty);
    ASSERT_LT(typed + 1, screens.size());
    for (const std::size_t at : {typed, typed + 1})
        EXPECT_FALSE(ScreenHas(screens[at], "label InfoLabel:")) << "the typing answers it\n" << screens[at];
    const std::size_t refused = ScreenOf(screens, "tap CustomNameGo", typed);
    ASSERT_LT(refused, screens.size());
    EXPECT_TRUE(ScreenHas(screens[refused], "label InfoLabel: @ cannot be used in a name.")) << screens[refused];
    const std::size_t mended = ScreenOf(screens, "type r", refused);
    ASSERT_LT(mended, screens.size());
    EXPECT_FALSE(ScreenHas(screens[mended - 1], "label InfoLabel:")) << screens[mended - 1];
    const std::size_t taken = ScreenOf(screens, "tap CustomNameGo", mended);
    ASSERT_LT(taken + 2, screens.size());
    for (std::size_t at = taken; at < screens.size(); ++at)
        EXPECT_FALSE(ScreenHas(screens[at], "label InfoLabel:")) << "the name is taken\n" << screens[at];
}

// A typed name with a bad word sends the player back to the offered names and bans typed names,
// and says why on the very screen the Go prints; a relaunch before a generated name is taken wipes
// the nameless profile, and the profile screen comes back without the typed-name button.
TEST_F(SettingsScript, ARefusedTypedNameKeepsItsBanThroughARelaunch) {
    NewFolder();
    const test::GameRun first = Run("wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\n"
                                    "tap CustomName\nwait 1\ntapworld 640 332\ntype f u c k\ntap CustomNameGo\nwait 1\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = ScriptScreens(first.out);
    const std::size_t go = ScreenOf(screens, "tap CustomNameGo");
    ASSERT_LT(go, screens.size()) << first.out;
    for (const std::size_t shown : {go, screens.size() - 1}) {
        EXPECT_TRUE(ScreenHas(screens[shown], "label InfoLabel: That name is not allowed, so names can no longer be "
                                              "typed here: pick one of the names offered.\n")) << screens[shown];
        EXPECT_FALSE(ScreenHas(screens[shown], "button CustomName:")) << screens[shown];
        EXPECT_TRUE(ScreenHas(screens[shown], "button FixedNameGo: Go")) << screens[shown];
    }

    // The loading screen holds a little longer, to say why the unfinished profile starts again.
    const test::GameRun again = Run("wait 21\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    const std::size_t name = ScreenOf(later, "tap AgeGo");
    ASSERT_LT(name, later.size()) << again.out;
    EXPECT_TRUE(ScreenHas(later[name], "button FixedNameGo: Go")) << later[name];
    EXPECT_FALSE(ScreenHas(later[name], "button CustomName:")) << later[name];
    EXPECT_EQ(ListedPref(later.back(), "CustomNameBan"), "1") << later.back();
}
// The typed name's field takes a backspace typed right after the letters, a few quick taps after
// the screen opened: it deletes the last letter typed, and the name stored is the one on the screen.
TEST_F(SettingsScript, ABackspaceRightAfterTypingOnTheProfileScreenDeletesTheLastLetter) {
    const std::string toTypedName = "wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap CustomName\n";
    const struct {
        const char* typing;
        std::string name;
    } cases[] = {
        {"tap CustomNameInput\ntype Rosa\nkey backspace\ntype ie\n", "Rosie"},
        {"tap CustomNameGo\ntap CustomNameInput\ntype R\nkey backspace\ntype \"Rosie Club\"\n", "Rosie Club"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typing);
        NewFolder();
        const test::GameRun run = Run(toTypedName + c.typing + "screen\ntap CustomNameGo\nwait 8\nprefs\n");
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        const std::size_t typed = ScreenOf(screens, "screen");
        ASSERT_LT(typed, screens.size()) << run.out;
        EXPECT_TRUE(ScreenHas(screens[typed], "input CustomNameInput: " + c.name + " [typing]\n")) << screens[typed];
        EXPECT_TRUE(ScreenHas(screens[typed], "label NameLabel: " + c.name + "\n")) << screens[typed];
        EXPECT_EQ(ListedPref(screens.back(), "PlayerName"), c.name) << screens.back();
    }
}

// The back key on the typed name goes back to the offered names, as the panel's Back button does,
// and the game goes on; on the offered names it ends the game, as on every other screen.
TEST_F(SettingsScript, TheBackKeyOnTheTypedNameGoesBackToTheOfferedNames) {
    NewFolder();
    const test::GameRun run = Run("wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap CustomName\n"
                                  "tap CustomNameInput\ntype Ro\nkey escape\nwait 1\ntap CustomName\nwait 1\nkey escape\n"
                                  "wait 1\nkey escape\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t back = ScreenOf(screens, "key escape");
    ASSERT_LT(back + 4, screens.size()) << "the game went on\n" << run.out;
    for (const std::size_t at : {back, back + 1}) {
        EXPECT_TRUE(ScreenHas(screens[at], "scene: Start")) << screens[at];
        EXPECT_TRUE(ScreenHas(screens[at], "button FixedNameGo: Go")) << screens[at];
        EXPECT_TRUE(ScreenHas(screens[at], "button CustomName: Type a name")) << screens[at];
        EXPECT_FALSE(ScreenHas(screens[at], "CustomNameInput")) << screens[at];
    }
    EXPECT_TRUE(ScreenHas(screens[back + 3], "input CustomNameInput: Ro\n")) << "what was typed waits\n" << screens[back + 3];
    const std::size_t again = ScreenOf(screens, "key escape", back + 1);
    ASSERT_LT(again + 1, screens.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[again + 1], "button FixedNameGo: Go")) << screens[again + 1];
    EXPECT_NE(run.out.find("the game quit"), std::string::npos) << "the back key on the names ends the game\n" << run.out;
    EXPECT_EQ(ScreenOf(screens, "key escape", again + 1) + 1, screens.size()) << run.out;
}

}
