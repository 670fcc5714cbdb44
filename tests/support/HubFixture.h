#pragma once

#include "tests/support/KeptSoundManager.h"
#include "tests/support/TestGame.h"
#include "tests/support/SourceRoot.h"

#include "core/tables/DifficultyCurves.h"
#include "core/hub/MainViewShop.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/hub/HubModels.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/flow/TransDDOL.h"
#include "engine/prefs/PlainStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UILabel.h"
#include "scenes/PlayScaffold.h"
#include "ui/UIFramework.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hubtest {

using engine::GameObject;
using QuillmoorGames::Stallwend::OversightModel;

// The main view's shop as the hub opens it.
class RecordingShop : public engine::Behaviour, public QuillmoorGames::Stallwend::MainViewShop {
public:
    std::vector<std::string> opened;
    void ShowGemIAP() override { opened.push_back("gems"); }
    void ShowHorseshoeIAP() override { opened.push_back("horseshoes"); }
    void ShowPrizeUI() override { opened.push_back("prize"); }
    void ShowPrizeUIForHorse(int stableID) override { opened.push_back("prize " + std::to_string(stableID)); }
    void ShowPrizeUIWhenFree(int stableID) override { opened.push_back("prize " + std::to_string(stableID) + " when free"); }
};

// A play scene with the shared scaffold, a kept sound manager, the game's English core terms,
// the scene router on the kept object and, when asked, a main view shop.
class HubScene : public ::testing::Test {
protected:
    test::TestGame game;
    bool withMainView = false;
    std::function<void(GameObject& hub)> onHub;
    // What the scaffold of the scene last built handed over.
    std::optional<stallwend::scenes::PlayScaffold> scaffold;

    static std::filesystem::path Content() {
        return test::L10nFolder();
    }

    void Load() {
        auto& loc = game.runtime().Single<engine::l10n::Localization>();
        EXPECT_TRUE(loc.LoadFolder(Content()));
        game.runtime().GetSceneManager().Register("Play", [this](engine::Scene& scene) {
            auto& sound = test::AddKeptSoundManager();
            engine::GameObject& keep = sound.gameObject();
            sound.counterIncrement = engine::audio::AudioClip::Create("counterIncrement", 0.5f);
            sound.counterIncrementShort = engine::audio::AudioClip::Create("counterIncrementShort", 0.1f);
            sound.showInfo = engine::audio::AudioClip::Create("showInfo", 0.5f);
            keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
            scaffold.emplace(stallwend::scenes::AddPlayScaffold(scene));
            if (withMainView) GameObject::Create("MainView").AddComponent<RecordingShop>();
            if (onHub) onHub(*GameObject::FindWithTag(stallwend::scenes::kGameControllerTag));
        });
        game.runtime().GetSceneManager().Register("Other", [](engine::Scene&) { GameObject::Create("Nothing"); });
        // The loading scene the router passes through, as a stand-in of its own.
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { GameObject::Create("Loading"); });
        ASSERT_TRUE(game.LoadScene("Play"));
    }

    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    QuillmoorGames::Stallwend::TransDDOL& Router() { return *QuillmoorGames::Stallwend::TransDDOL::Instance(); }
    int GameMode() { return game.runtime().GetPrefs().GetInt("gamemode", -1); }
    QuillmoorGames::Stallwend::UIFramework& Framework() { return *game.Find<QuillmoorGames::Stallwend::UIFramework>(); }
    std::string Toast() {
        return Framework().info->transform().GetChild(0)->GetChild(0)->GetComponent<engine::ui::UILabel>()->text();
    }
    // Stored before the scene loads: the player at the start of a level, a horse's energy.
    void StoreLevel(int level) {
        game.runtime().GetProtectedPrefs().SetInt(
            "GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[level - 1]);
    }
    void StoreEnergy(int slot, int energy) {
        std::vector<int> all(20, 0);
        all[slot] = energy;
        game.runtime().GetArrayPrefs().SetIntArray("Energy", all);
    }
};

}
