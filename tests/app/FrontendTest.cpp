#include "app/Frontend.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/prefs/PlainStore.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class FrontendInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-frontend-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        options.dataDir = data.string();
        options.seed = 9;
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
    stallwend::app::Options options;
    std::ostringstream out;
};

// A field with a camera looking down +z at a horse in front of it and a barn behind it.
void BuildField(engine::Scene&) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::render::Camera>();
    engine::GameObject& horse = engine::GameObject::Create("Horse");
    horse.transform().SetPosition({0, 0, 10});
    horse.AddComponent<engine::render::MeshRenderer>();
    engine::GameObject& barn = engine::GameObject::Create("Barn");
    barn.transform().SetPosition({0, 0, -10});
    barn.AddComponent<engine::render::MeshRenderer>();
}

TEST_F(FrontendInProcess, ScreenListsWhatTheMainCameraSees) {
    stallwend::app::Frontend frontend(options, out);
    {
        engine::Runtime::Scope scope(frontend.runtime());
        auto& scenes = frontend.runtime().GetSceneManager();
        scenes.Register("Field", BuildField);
        ASSERT_TRUE(scenes.LoadScene("Field"));
    }
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    EXPECT_NE(screen.find("scene: Field"), std::string::npos) << screen;
    EXPECT_NE(screen.find("world (Main Camera): Horse"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Barn"), std::string::npos) << "the barn is behind the camera\n" << screen;
}

TEST_F(FrontendInProcess, QuitEndsTheRunAndStoresPersistToTheDataFolder) {
    {
        stallwend::app::Frontend frontend(options, out);
        frontend.runtime().GetPrefs().SetInt("Probe", 41);
        EXPECT_TRUE(frontend.Execute("quit"));
        EXPECT_TRUE(frontend.quit());
    }
    stallwend::app::Frontend again(options, out);
    EXPECT_EQ(again.runtime().GetPrefs().GetInt("Probe"), 41);
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
}

}
