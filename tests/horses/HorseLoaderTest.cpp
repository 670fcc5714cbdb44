/*
 * Checks how horse models are built ahead of use and how the pool that names them picks its shared
 * instance. The fixture registers templates that count each build and a "Horses" scene that adds
 * the horse components, so loading the scene and stepping a frame drives the loader.
 */
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseLoader.h"
#include "horses/bodies/HorsePool.h"
#include "horses/bodies/HorseSpawner.h"
#include "scenes/HorseTemplates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace QuillmoorGames::Stallwend {
namespace {

class HorseLoaderTest : public ::testing::Test {
protected:
    HorseLoaderTest() {
        stallwend::scenes::RegisterHorseTemplates(rt, [this](engine::GameObject&, HorseBreed breed, bool isMainView) {
            ++made[HorseSpawner::TemplateName(breed, isMainView)];
        });
        rt.GetSceneManager().Register("Horses", [](engine::Scene&) {
            stallwend::scenes::AddHorseSceneComponents(engine::GameObject::Create("Scripts"));
        });
    }

    engine::Runtime rt;
    // Declared after rt, so it is entered once the runtime exists and left before the runtime
    // goes.
    engine::Runtime::Scope scope{rt};
    std::map<std::string, int> made; // models built, by template name
};

TEST_F(HorseLoaderTest, TheModelsArePrewarmedOnlyByTheFirstSceneOfTheProcess) {
    EXPECT_FALSE(HorseLoader::hasLoaded());
    rt.GetSceneManager().LoadScene("Horses");
    rt.Step(1.0 / 60);
    EXPECT_TRUE(HorseLoader::hasLoaded());
    // Stops here on a wrong size, because with an empty map the loop below would pass without
    // checking anything.
    ASSERT_EQ(made.size(), 10u);
    for (const auto& [name, count] : made) EXPECT_EQ(count, 1) << name;
    EXPECT_TRUE(engine::Object::FindObjectsOfType<HorseBody>().empty());

    rt.GetSceneManager().LoadScene("Horses");
    rt.Step(1.0 / 60);
    // A second prewarm would raise these counts to 2.
    for (const auto& [name, count] : made) EXPECT_EQ(count, 1) << name;
}

TEST_F(HorseLoaderTest, ThePoolHoldsEveryModelByNameAndTheFirstPoolStaysTheInstance) {
    rt.GetSceneManager().LoadScene("Horses");
    HorsePool* pool = HorsePool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetHorse("Horse_Friesian_RaceView"), "Horse_Friesian_RaceView");
    EXPECT_EQ(pool->GetHorse("Horse_Unicorn_MainView"), std::nullopt);
    EXPECT_TRUE(rt.Logs().Contains("Horse_Pegasus_Foal_MainView Added to pool..."));

    auto& second = engine::GameObject::Create("Second").AddComponent<HorsePool>();
    EXPECT_EQ(HorsePool::Instance(), pool);
    engine::Object::Destroy(pool->gameObject());
    // The second pool still exists but does not take over. Only a pool added while the place is
    // empty, like the third, becomes the instance.
    EXPECT_EQ(HorsePool::Instance(), nullptr);
    auto& third = engine::GameObject::Create("Third").AddComponent<HorsePool>();
    EXPECT_EQ(HorsePool::Instance(), &third);
    EXPECT_NE(&second, &third);
}

}
}
