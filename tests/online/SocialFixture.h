/*
 * Gives the social tests a main scene that is already running and short ways to read what the game
 * did. A test may change the age flag and level, then calls Boot, which loads content, writes
 * prefs and runs to the main scene. The other helpers look things up in the fixture's runtime,
 * which stays current for the whole test.
 */
#pragma once

#include "core/banks/CurrencyBank.h"
#include "core/tables/DifficultyCurves.h"
#include "core/flow/InactivePlayerHandler.h"
#include "core/hub/OversightModel.h"
#include "scenes/BootScenes.h"
#include "ui/UIFramework.h"
#include "tests/support/SourceRoot.h"

#include "tests/support/BootWorld.h"

#include "engine/core/GameObject.h"
#include "engine/device/WebLinks.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/social/SocialClient.h"
#include "engine/ui/UILabel.h"

#include <filesystem>
#include <string>

namespace socialtest {

// A returning player's main scene, offline, with the game's terms; the player's age and
// level are set before the boot.
struct SocialScene : ::testing::Test {
    test::BootWorld world;
    // Declared after world because it is built from world's runtime; it is also destroyed first,
    // while that runtime still exists.
    engine::Runtime::Scope scope{world.rt};
    bool over13 = true;
    int level = 1;

    void Boot() {
        // The path starts from this source file, so the tests find the content whatever directory
        // they are run from.
        const auto content = test::SourceFile("tests/online/SocialFixture.h").parent_path() / "../../content";
        ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, content));
        test::UseModerationFixture(world.rt);
        world.rt.GetPrefs().SetString("Mode", "Game");
        world.rt.GetArrayPrefs().SetBool("PlayerOver13", over13);
        // The level is set through the experience it needs: level 1 reads entry 0 of the curve, so
        // level must be at least 1. Like the other prefs, it has to be written before
        // world.Boot().
        world.rt.GetProtectedPrefs().SetInt(
            "GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[level - 1]);
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
        world.RunFor(0.5);
    }
    template <class T>
    T& Find() {
        // A function that returns a reference can't use ASSERT, and EXPECT doesn't stop it, so the
        // object must exist by the time this is called.
        auto* found = engine::Object::FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    engine::social::SocialClient& Client() { return world.rt.Single<engine::social::SocialClient>(); }
    int Horseshoes() { return world.rt.GetProtectedPrefs().GetInt("Horseshoes"); }
    std::string Toast() {
        auto& framework = Find<QuillmoorGames::Stallwend::UIFramework>();
        // The label is reached by position, as the first child of the info object's first child.
        // Reordering those children would make this read something else.
        return framework.info->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>()->text();
    }
    int AppEvents(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for each event with the name and 0 for the others.
        for (const auto& e : Client().AppEvents()) n += e.name == name;
        return n;
    }
    // Returns the list itself and not a copy. Its last entry is the page opened latest, so callers
    // must be sure that one was opened before using back().
    const std::vector<std::string>& Opened() { return world.rt.Single<engine::device::WebLinks>().Opened(); }
};

}
