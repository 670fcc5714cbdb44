/*
 * Builds the shared stage for the chat tests: a registered play scene, a room the local player can
 * enter offline, and short readers for what the chat shows and stores. SetUp only registers the
 * scene, so a test first sets age, name and stored values, then enters the room and calls Load,
 * which lets the chat start with all of that in place. Time stands under the test's control:
 * Advance moves the clock and the next frames let the chat notice it.
 */
#pragma once

#include "online/chat/Chat.h"
#include "online/chat/ChatUI.h"
#include "scenes/ChatKit.h"
#include "scenes/PlayScaffold.h"
#include "ui/UIFramework.h"
#include "tests/support/KeptSoundManager.h"
#include "tests/support/SourceRoot.h"

#include "tests/support/ModerationFixture.h"
#include "tests/support/TestGame.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "engine/net/Client.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace chattest {

using QuillmoorGames::Stallwend::Chat;
using QuillmoorGames::Stallwend::ChatUI;

// A play scene with the scaffold and the chat, the game's English terms, the tests' word
// lists and the realtime client offline in a local room (so the chat's calls run at once,
// from the local player).
class ChatScene : public ::testing::Test {
protected:
    test::TestGame game;

    static std::filesystem::path Content() {
        return test::L10nFolder();
    }

    void SetUp() override {
        test::UseModerationFixture(game.runtime());
        ASSERT_TRUE(game.runtime().Single<engine::l10n::Localization>().LoadFolder(Content()));
        game.runtime().GetSceneManager().Register("ChatScene", [](engine::Scene& scene) {
            test::AddKeptSoundManager();
            stallwend::scenes::AddChat(stallwend::scenes::AddPlayScaffold(scene), {440, 250, 0});
        });
    }
    void Over13(bool over) { game.runtime().GetArrayPrefs().SetBool("PlayerOver13", over); }
    // The name is set before the room is created, so the join is made under it. When already in a
    // room only the name changes, which lets loops call this again.
    void EnterOfflineRoom(const std::string& nick = "Ann") {
        auto& client = game.runtime().Single<engine::net::Client>();
        client.SetNickName(nick);
        if (!client.OfflineMode()) client.SetOfflineMode(true);
        if (client.InRoom()) return;
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Test"));
    }
    void Load() {
        ASSERT_TRUE(game.LoadScene("ChatScene"));
        game.RunFrames(2);
    }
    Chat& TheChat() { return *Chat::Instance(); }
    ChatUI& UI() { return *game.Find<ChatUI>(); }
    std::string Send(const std::string& text) { return TheChat().SendChatMessage(text); }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& m : TheChat().GetChatMessages()) out.push_back(m.Text);
        return out;
    }
    std::string Preview() { return UI().latestMessages->visibleText(); }
    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
    // Moves the clock without running a frame; a ban that ends in this span is lifted only once a
    // frame has run.
    void Advance(std::chrono::seconds by) { game.SetClock(game.Clock() + by); }
};

}
