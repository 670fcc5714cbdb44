/*
 * Swaps a hub model factory and a dialog template for the tests' own, then builds scenes and
 * checks that the swapped ones are in use. Order matters in both tests: the replacement is
 * registered before the first LoadScene, so a build that registered its parts again would
 * overwrite it and be caught.
 */
#include "core/hub/HubModels.h"
#include "core/hub/OversightModel.h"
#include "horses/feeding/FoodBank.h"
#include "ui/FoodStock.h"
#include "ui/UIFramework.h"
#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace QuillmoorGames::Stallwend {
namespace {

// The game folders' parts are registered once per runtime; building a scene registers
// nothing, so what a test puts in their place stays there.
class GamePartsTest : public ::testing::Test {
protected:
    test::TestGame game;
};

TEST_F(GamePartsTest, AHubModelFactoryReplacedAfterRegistrationSurvivesEverySceneBuild) {
    int built = 0;
    std::shared_ptr<FoodBank> replacement;
    // The factory captures this test's locals by reference, so it is valid only while the test
    // body runs.
    game.runtime().Single<HubModels>().Register(HubModels::Slot::FoodBank,
                                                [&](OversightModel&, engine::prefs::Stores& stores) {
                                                    ++built;
                                                    replacement = std::make_shared<FoodBank>(stores.Arrays());
                                                    // One object is added under two types, which is why
                                                    // both lookups below must give the same pointer.
                                                    return HubModels::Built().Add<FoodBank, FoodStock>(replacement);
                                                });
    for (const char* scene : {"MainScene", "RacingScene", "MainScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(game.LoadScene(scene));
        auto* hub = game.Find<OversightModel>();
        ASSERT_NE(hub, nullptr);
        // A build overwrites replacement, so equality also shows the hub belongs to the latest
        // load and not an earlier one.
        EXPECT_EQ(hub->Model<FoodBank>(), replacement.get());
        EXPECT_EQ(hub->Model<FoodStock>(), replacement.get()) << "the bank serves the collect flights itself";
    }
    // Three loads give three builds: the second MainScene load makes a new bank instead of reusing
    // the first.
    EXPECT_EQ(built, 3);
}

TEST_F(GamePartsTest, ATemplateReplacedAfterRegistrationSurvivesASceneBuild) {
    const char* dialog = UIFramework::DIALOG_TEMPLATES[0];
    ASSERT_TRUE(game.runtime().GetTemplates().Has(dialog));
    game.runtime().GetTemplates().Register(dialog, [](engine::GameObject& root) {
        engine::GameObject::Create("Replaced", &root.transform());
    });
    ASSERT_TRUE(game.LoadScene("MainScene"));
    // The child named "Replaced" comes only from the builder above, so finding it proves which one
    // ran.
    engine::GameObject* made = game.runtime().GetTemplates().Instantiate(dialog);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->transform().Find("Replaced"), nullptr);
}

}
}
