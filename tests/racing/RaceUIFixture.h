#pragma once

#include "tests/support/TestGame.h"

#include "scenes/PlayScaffold.h"
#include "scenes/racing/RaceBoards.h"

#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "ui/UIFramework.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace racetest {

using engine::GameObject;
using QuillmoorGames::Stallwend::OversightModel;
using QuillmoorGames::Stallwend::UIFramework;

// A play scene with the shared scaffold (hub, UI framework, counters and bars), a kept sound
// manager with named clips, the scene router and the game's English terms, and whatever the
// test adds.
class RaceUIScene : public ::testing::Test {
protected:
    test::TestGame game;
    std::function<void()> extra;

    static std::filesystem::path Content() {
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "l10n";
    }

    void Load() {
        auto& loc = game.runtime().Single<engine::l10n::Localization>();
        EXPECT_TRUE(loc.LoadFolder(Content()));
        game.runtime().GetSceneManager().Register("RaceUI", [this](engine::Scene& scene) {
            GameObject& keep = GameObject::Create("ScriptsDDOL");
            keep.tag = "ScriptsDDOL";
            keep.AddComponent<engine::audio::AudioSource>();
            keep.AddComponent<engine::audio::AudioSource>();
            auto& sound = keep.AddComponent<QuillmoorGames::Stallwend::SoundManager>();
            sound.firstPlaceSound = engine::audio::AudioClip::Create("firstPlace", 1.0f);
            sound.finishRaceSound = engine::audio::AudioClip::Create("finishRace", 1.0f);
            sound.forwardButton = engine::audio::AudioClip::Create("forwardButton", 0.3f);
            sound.backButton = engine::audio::AudioClip::Create("backButton", 0.3f);
            sound.showInfo = engine::audio::AudioClip::Create("showInfo", 0.5f);
            keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
            keep.AddComponent<QuillmoorGames::Stallwend::StateDDOL>();
            stallwend::scenes::AddPlayScaffold(scene);
            if (extra) extra();
        });
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { GameObject::Create("Loading"); });
        ASSERT_TRUE(game.LoadScene("RaceUI"));
    }

    UIFramework& Framework() { return *game.Find<UIFramework>(); }
    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    GameObject& UIRoot() { return *GameObject::Find(stallwend::scenes::kUIRootName); }
    int Played(const char* clip) const;
};

inline int RaceUIScene::Played(const char* clip) const {
    const auto& log = engine::audio::AudioLog::Current();
    return log.Count(engine::audio::AudioEvent::Play, clip) + log.Count(engine::audio::AudioEvent::OneShot, clip);
}

}
