/*
 * Brings a test into the main scene with a chosen saved profile and gives it the means to run time
 * and reach objects there. The constructor writes the profile to the stores before it boots, so
 * start-up finds it as saved data. A test then calls InMainScene, and after that mixes RunFor,
 * Find and With.
 */
#pragma once

#include "tests/support/BootWorld.h"
#include "tests/support/SourceRoot.h"

#include "core/tables/DifficultyCurves.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "scenes/BootScenes.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <memory>
#include <string>

namespace hinttest {

// A booted game that has come to the main scene offline with a stored profile: its stage
// ("Mode"), player level and food, a named player with a horse in slot 0.
class HintWorld {
public:
    struct Profile {
        std::string mode = "Game";
        // Counts from 1, because the constructor reads the XP curve at level - 1; level 3 takes
        // entry 2.
        int level = 1;
        int apples = 0;
        int carrots = 0;
    };

    explicit HintWorld(const Profile& profile) {
        engine::Runtime::Scope scope(world.rt);
        stallwend::scenes::LoadBootContent(world.rt, test::SourceFile("content"));
        auto& plain = world.rt.GetPrefs();
        auto& arrays = world.rt.GetArrayPrefs();
        auto& protectedStore = world.rt.GetProtectedPrefs();
        plain.SetString("Mode", profile.mode);
        arrays.SetBool("storyboard_isComplete", true);
        arrays.SetBool("PlayerNameSet", true);
        protectedStore.SetString("PlayerName", "Rider");
        protectedStore.SetBool("RacingTutorialIsDirty", true);
        protectedStore.SetInt("GlobalXP",
                              QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(profile.level - 1)]);
        // Apples are food 0 and carrots food 1; the other three kinds start empty.
        arrays.SetIntArray("FoodStorage", {profile.apples, profile.carrots, 0, 0, 0});
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
        world.Boot();
    }

    // If the scene is not reached the && stops here and returns false; otherwise one more second
    // runs so the scene can settle, and the comma yields true.
    bool InMainScene() { return world.RunUntilIn("MainScene", 20) && (world.RunFor(1.0), true); }
    void RunFor(double seconds) { world.RunFor(seconds); }
    void Frames(int n) { world.Frames(n); }
    engine::Runtime& Rt() { return world.rt; }

    template <class T>
    T* Find() {
        engine::Runtime::Scope scope(world.rt);
        return engine::Object::FindObjectOfType<T>();
    }
    // The plain auto return type drops references, so a callback that makes an object should
    // return its address, or the caller gets a copy.
    template <class F>
    auto With(F f) {
        engine::Runtime::Scope scope(world.rt);
        return f();
    }

    test::BootWorld world;
};

}
