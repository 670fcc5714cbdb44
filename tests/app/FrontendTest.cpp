#include "app/Frontend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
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
    frontend.runtime().GetSceneManager().Register("Field", BuildField);
    frontend.Boot("Field");
    ASSERT_EQ(frontend.runtime().GetSceneManager().GetActiveScene().name, "Field");
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    EXPECT_NE(screen.find("scene: Field"), std::string::npos) << screen;
    EXPECT_NE(screen.find("world (Main Camera): Horse"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Barn"), std::string::npos) << "the barn is behind the camera\n" << screen;
}

// A menu: a title, a button that counts its taps into the title, and a name field.
void BuildMenu(engine::Scene&) {
    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.AddComponent<engine::ui::UIRoot>();
    root.AddComponent<engine::ui::UICamera>();
    auto& title = engine::GameObject::Create("Title", &root.transform()).AddComponent<engine::ui::UILabel>();
    title.SetText("taps: 0");
    engine::GameObject& race = engine::GameObject::Create("Race", &root.transform());
    race.transform().SetLocalPosition({0, -100, 0});
    race.AddComponent<engine::ui::UISprite>().depth = 2;
    race.AddComponent<engine::ui::UIBoxCollider>();
    race.AddComponent<engine::ui::UIButton>().onClick.Add([&title, taps = 0]() mutable {
        title.SetText("taps: " + std::to_string(++taps));
    });
    engine::GameObject::Create("Label", &race.transform()).AddComponent<engine::ui::UILabel>().SetText("Race!");
    engine::GameObject& field = engine::GameObject::Create("Name", &root.transform());
    field.transform().SetLocalPosition({0, 150, 0});
    field.AddComponent<engine::ui::UISprite>().depth = 3;
    field.AddComponent<engine::ui::UIBoxCollider>();
    field.AddComponent<engine::ui::UIInputField>().placeholder = "Your name";
    engine::GameObject::Create("Text", &field.transform()).AddComponent<engine::ui::UILabel>();
}

TEST_F(FrontendInProcess, CommandsTapButtonsAndTypeIntoFields) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Menu", BuildMenu);
    frontend.Boot("Menu");
    ASSERT_EQ(frontend.runtime().GetSceneManager().GetActiveScene().name, "Menu");
    EXPECT_TRUE(frontend.Execute("tap Race"));
    EXPECT_TRUE(frontend.Execute("tap #1"));
    EXPECT_FALSE(frontend.Execute("tap #2"));
    EXPECT_TRUE(frontend.Execute("tapworld 640 510"));  // the name field, 150 above the centre
    EXPECT_TRUE(frontend.Execute("type Dusty"));
    out.str("");
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    EXPECT_NE(screen.find("label Title: taps: 2"), std::string::npos) << screen;
    EXPECT_NE(screen.find("#1 button Race: Race!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("input Name: Dusty"), std::string::npos) << screen;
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
