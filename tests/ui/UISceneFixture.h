/*
 * Builds a play scene for UI tests and gives access to its framework and UI root. A test sets
 * extra, then calls Load, which reads the terms, registers the scene and loads it. The scene
 * callback adds the sound manager, then the scaffold, then runs extra, so extra can already hang
 * its objects under the UI root.
 */
#pragma once

#include "tests/support/KeptSoundManager.h"
#include "tests/support/TestGame.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIBoxCollider.h"
#include "scenes/PlayScaffold.h"
#include "ui/UIFramework.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace uitest {

using engine::GameObject;
using QuillmoorGames::Stallwend::UIFramework;

// A play scene with the shared UI scaffold, a kept sound manager with its two sources, a few
// English terms, and whatever the test adds to the scene.
class UIScene : public ::testing::Test {
protected:
    test::TestGame game;
    // Runs last in the scene callback, so it must be set before Load; left empty, it is skipped.
    std::function<void()> extra;

    void Load() {
        auto& loc = game.runtime().Single<engine::l10n::Localization>();
        // Only InfoLabel_NotEnoughGems has a German text here; the other terms have English alone.
        loc.LoadText(R"({"languages": [{"name": "English", "code": "en"}, {"name": "German", "code": "de"}],
            "terms": {"InfoLabel_NotEnoughGems": {"en": "Not enough gems!", "de": "Nicht genug Edelsteine!"},
                      "InfoLabel_RaceEnergyReq": {"en": "You need {[RequiredEnergy]} energy to race"},
                      "Dialog_Header": {"en": "Hello"}, "Dialog_Body": {"en": "Body of {[NAME]}"},
                      "Button_Yes": {"en": "Yes"}, "Button_No": {"en": "No"}, "Dialogue_Close": {"en": "Close"}}})",
                     "test");
        game.runtime().GetSceneManager().Register("UITest", [this](engine::Scene& scene) {
            auto& sound = test::AddKeptSoundManager();
            sound.showInfo = engine::audio::AudioClip::Create("showInfo", 0.5f);
            sound.backButton = engine::audio::AudioClip::Create("backButton", 0.3f);
            sound.forwardButton = engine::audio::AudioClip::Create("forwardButton", 0.3f);
            stallwend::scenes::AddPlayScaffold(scene);
            if (extra) extra();
        });
        // A failed assert returns from Load only, so a SetUp that calls it carries on after the
        // failure.
        ASSERT_TRUE(game.LoadScene("UITest"));
    }

    // Both accessors dereference what they find, so call them only once the scaffold is in the
    // scene.
    UIFramework& Framework() { return *game.Find<UIFramework>(); }
    GameObject& UIRoot() { return *GameObject::Find(stallwend::scenes::kUIRootName); }

    // A panel item, inactive, with the tweens asked for.
    static GameObject& Item(GameObject& panel, const char* name, bool scale, bool alpha) {
        GameObject& item = GameObject::Create(name, &panel.transform());
        // The tweens are added disabled, so activating the item does not enable them.
        if (scale) item.AddComponent<engine::ui::TweenScale>().SetEnabled(false);
        if (alpha) item.AddComponent<engine::ui::TweenAlpha>().SetEnabled(false);
        item.AddComponent<engine::ui::UIBoxCollider>();
        item.SetActive(false);
        return item;
    }
    static bool Active(const char* path) {
        GameObject* o = GameObject::Find(path);
        return o != nullptr;
    }
};

}
