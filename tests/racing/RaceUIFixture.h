/*
 * Builds the scenes that the race UI tests run in and gives them helpers to look inside. Load
 * registers a scene builder and then loads it: the builder makes the sound manager and the
 * scaffold, and last calls the extra hook, where a derived fixture adds its own objects.
 * RaceHudScene uses that hook to assemble the race parts and a horse, so extra has to be set
 * before Load is called. Pointers kept by the fixtures are filled during or right after the load
 * and own nothing; the objects belong to the scene in game.
 */
#pragma once

#include "tests/support/KeptSoundManager.h"
#include "tests/support/TestGame.h"
#include "tests/support/SourceRoot.h"

#include "scenes/LevelUpPanel.h"
#include "scenes/PlayScaffold.h"
#include "scenes/parts/GameParts.h"
#include "scenes/racing/RaceBoards.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/powerups/PowerupHolderNew.h"
#include "racing/powerups/powerupGUINew.h"

#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/text/FollowTextGenerator.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "ui/UIFramework.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace racetest {

using engine::GameObject;
using QuillmoorGames::Stallwend::OversightModel;
using QuillmoorGames::Stallwend::UIFramework;

// A play scene with the shared scaffold (hub, UI framework, counters and bars), a kept sound
// manager with named clips, the scene router and the game's English terms, and whatever the
// test adds.
class RaceUIScene : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the hook and the scaffold.
    test::TestGame game;
    // Runs at the end of the scene builder, when the scaffold is filled and the UI root exists. It
    // may stay empty, in which case the scene has just the shared parts.
    std::function<void()> extra;
    // What the scaffold of the scene last built handed over.
    std::optional<stallwend::scenes::PlayScaffold> scaffold;

    static std::filesystem::path Content() {
        return test::L10nFolder();
    }

    // Registering only stores the builders; LoadScene runs the one for "RaceUI". The terms are
    // loaded first so that they are there when the scene's labels are made. A failed term load is
    // reported and the load goes on, while a failed scene load returns from this method.
    void Load() {
        auto& loc = game.runtime().Single<engine::l10n::Localization>();
        EXPECT_TRUE(loc.LoadFolder(Content()));
        // Capturing this is sound because the runtime that holds the builder belongs to game, a
        // member of the same fixture.
        game.runtime().GetSceneManager().Register("RaceUI", [this](engine::Scene& scene) {
            auto& sound = test::AddKeptSoundManager();
            engine::GameObject& keep = sound.gameObject();
            // The string given to Create is the name that Played counts by, so a test has to use
            // it rather than the field's name.
            sound.firstPlaceSound = engine::audio::AudioClip::Create("firstPlace", 1.0f);
            sound.finishRaceSound = engine::audio::AudioClip::Create("finishRace", 1.0f);
            sound.forwardButton = engine::audio::AudioClip::Create("forwardButton", 0.3f);
            sound.backButton = engine::audio::AudioClip::Create("backButton", 0.3f);
            sound.showInfo = engine::audio::AudioClip::Create("showInfo", 0.5f);
            keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
            keep.AddComponent<QuillmoorGames::Stallwend::StateDDOL>();
            // Has to come before extra, since LoadRace's hook dereferences the scaffold.
            scaffold.emplace(stallwend::scenes::AddPlayScaffold(scene));
            // Calling an empty std::function throws, hence the check.
            if (extra) extra();
        });
        // A minimal second scene holding one object, so that a load of "Trans" finds a builder.
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { GameObject::Create("Loading"); });
        ASSERT_TRUE(game.LoadScene("RaceUI"));
    }

    // This and the next two dereference the lookup without a check, so they need a scene that has
    // the object. UIRoot can already be used inside extra, because the scaffold is built by then.
    UIFramework& Framework() { return *game.Find<UIFramework>(); }
    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    GameObject& UIRoot() { return *GameObject::Find(stallwend::scenes::kUIRootName); }
    int Played(const char* clip) const;
};

// Adds looped or plain plays and one-shots, so a clip started once each way counts as 2. It is
// defined outside the class in a header, so it needs inline to let several test sources include
// it.
inline int RaceUIScene::Played(const char* clip) const {
    const auto& log = engine::audio::AudioLog::Current();
    return log.Count(engine::audio::AudioEvent::Play, clip) + log.Count(engine::audio::AudioEvent::OneShot, clip);
}

// The race scene's HUD, camera, results and pickups as the race scene builds them, on the
// objects the race flow makes (camera, race manager with no flow, course with a zone monitor,
// start button, game-state widget and a stand-in of the chat's group), the horse level-up panel,
// and a local race horse.
class RaceHudScene : public RaceUIScene {
protected:
    // These stay null until LoadRace. The hook sets all but hud, which is looked up once the scene
    // is loaded.
    RacingScripts::RacingViewGUICallerScript* hud = nullptr;
    RacingScripts::DifficultyZoneMonitor* zones = nullptr;
    GameObject* horse = nullptr;
    RacingScripts::RaceMovement* movement = nullptr;
    RacingScripts::PowerupHolderNew* holder = nullptr;

    void LoadRace() {
        // Goes to the runtime rather than into the scene, so it is called ahead of the load and
        // not from the hook.
        stallwend::scenes::RegisterRaceEffectsParts(game.runtime());
        // Nothing in this hook runs here; it is stored and called from within Load below.
        extra = [this] {
            GameObject& camera = GameObject::Create("RaceCamera");
            GameObject& manager = GameObject::Create("RaceManager");
            GameObject& course = GameObject::Create("RaceCourse");
            zones = &course.AddComponent<RacingScripts::DifficultyZoneMonitor>();
            GameObject& start = GameObject::Create("StartButton", &UIRoot().transform());
            // The tests find the cost label as "StartButton/Button_StartRace/EnergyCost", so these
            // names and their nesting are part of what the tests rely on.
            GameObject& startTap = GameObject::Create("Button_StartRace", &start.transform());
            auto& startRace = startTap.AddComponent<engine::ui::UIButton>();
            GameObject::Create("EnergyCost", &startTap.transform()).AddComponent<engine::ui::UILabel>();
            start.SetActive(true);
            GameObject& state = GameObject::Create("GameStateWidget", &UIRoot().transform());
            GameObject::Create("GameStateLabel", &state.transform()).AddComponent<engine::ui::UILabel>();
            GameObject& chat = GameObject::Create("ChatTopRight", &UIRoot().transform());
            scaffold->scripts.AddComponent<QuillmoorGames::Stallwend::FollowTextGenerator>().uiRootCanvas = &UIRoot().transform();
            // The members are filled by position, and several are plain game objects, so swapping
            // two of those would still compile.
            const stallwend::scenes::RaceSceneParts parts{*scaffold, camera, manager, course, start, startRace, state, chat};
            const stallwend::scenes::RaceFlow noFlow;
            // Comes before the feeding, which takes the HUD parts returned here.
            const stallwend::scenes::RaceHud raceHud = stallwend::scenes::AddRaceHud(parts, noFlow);
            stallwend::scenes::AddRaceFeeding(parts, raceHud);
            stallwend::scenes::AddRaceCameraView(parts, noFlow);
            stallwend::scenes::AddRaceResults(parts, noFlow);
            stallwend::scenes::AddRacePickups(parts);
            stallwend::scenes::AddHorseLevelUpPanel(UIRoot());
            horse = &GameObject::Create("Horse");
            horse->tag = "Player";
            horse->AddComponent<engine::net::NetworkView>();
            movement = &horse->AddComponent<RacingScripts::RaceMovement>();
            horse->AddComponent<RacingScripts::EnergyDepletionController>();
            stallwend::scenes::AddRaceHorseEffects(*horse);
            // The holder is not added by name above, so it is fetched only after
            // AddRaceHorseEffects has run.
            holder = horse->GetComponent<RacingScripts::PowerupHolderNew>();
        };
        Load();
        hud = game.Find<RacingScripts::RacingViewGUICallerScript>();
    }
    // Goes through hud, so it can be called only after LoadRace.
    RacingScripts::powerupGUINew* gui() const { return hud->powerupGUI.Get(); }
    // Whether the item at that path under the UI root is showing.
    static bool Showing(const std::string& path) {
        // The root is looked up afresh on each call and must exist; only the item below it may be
        // missing.
        engine::Transform* item = GameObject::Find(stallwend::scenes::kUIRootName)->transform().Find(path);
        // A missing item counts as not showing, and so does an active item under an inactive
        // parent.
        return item && item->gameObject().activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        engine::Transform* item = GameObject::Find(stallwend::scenes::kUIRootName)->transform().Find(path);
        // The label may be on the item itself, as with EnergyCost, or on a child. Nothing here
        // tests whether the item is visible; that is for Showing.
        auto* label = item ? item->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr;
        return label ? label->visibleText() : "<none>";
    }
};

}
