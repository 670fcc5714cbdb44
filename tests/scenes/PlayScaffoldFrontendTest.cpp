/*
 * Drives the play scaffold through the text front end and checks what a player would read there.
 * The fixture gives a test its own data folder and a string stream that takes the front end's
 * output. The test builds the toast, the dialog and the reward rows directly on the UI framework,
 * then leaves the runtime scope and goes on with commands: the printed screen is searched for the
 * texts, and a tap has to reach the dialog's callback.
 */
#include "app/Frontend.h"
#include "tests/support/SourceRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "scenes/PlayScaffold.h"
#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using QuillmoorGames::Stallwend::UIFramework;

class PlayScaffoldOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep this folder apart from those of tests running at
        // the same time. Whatever an earlier run left under the same name is removed before the
        // front end can read it.
        data = fs::temp_directory_path() / ("stallwend-scaffold-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        options.dataDir = data.string();
        options.seed = 3;
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
    stallwend::app::Options options;
    std::ostringstream out;
};

TEST_F(PlayScaffoldOnScreen, FrontEndShowsTheToastADialogAndTheRewardRows) {
    stallwend::app::Frontend frontend(options, out);
    int answered = 0;
    {
        // FindObjectOfType names no runtime, so the front end's own has to be made current first.
        engine::Runtime::Scope scope(frontend.runtime());
        auto& loc = frontend.runtime().Single<engine::l10n::Localization>();
        const auto content = test::L10nFolder();
        ASSERT_TRUE(loc.LoadFolder(content));
        auto& scenes = frontend.runtime().GetSceneManager();
        scenes.Register("Showcase", [](engine::Scene& scene) { stallwend::scenes::AddPlayScaffold(scene); });
        ASSERT_TRUE(scenes.LoadScene("Showcase"));
        auto& framework = *engine::Object::FindObjectOfType<UIFramework>();
        framework.ShowInfo(engine::l10n::Parameter{"RequiredEnergy", "16"}, "InfoLabel_RaceEnergyReq");
        auto* dialog = framework.SpawnDialog(UIFramework::DIALOG_TEMPLATES[0], "Sell this horse?",
                                             "It leaves your stables for good.", "horse", "On", "Off");
        ASSERT_NE(dialog, nullptr);
        // The callback writes to answered by reference, so the counter is declared outside the
        // block and still lives when the tap arrives.
        dialog->AddCallbackToButton1([&] { ++answered; });
        ASSERT_TRUE(dialog->Open());
        // 250, 3 and 12 come back below as the horseshoes, gems and energy amounts.
        framework.SetReward(*framework.reward, 250, 3, 0, 0, 12);
        framework.MoveIn(*framework.reward, 0);
    }
    ASSERT_TRUE(frontend.Execute("wait 1"));
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    EXPECT_NE(screen.find("Your horse needs 16 energy to race"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Sell this horse?"), std::string::npos) << screen;
    EXPECT_NE(screen.find("It leaves your stables for good."), std::string::npos) << screen;
    EXPECT_NE(screen.find("button Button1: On"), std::string::npos) << screen;
    EXPECT_NE(screen.find("label RewardRow_Horseshoes(Clone)/Amount: 250"), std::string::npos) << screen;
    EXPECT_NE(screen.find("label RewardRow_Gems(Clone)/Amount: 3"), std::string::npos) << screen;
    EXPECT_NE(screen.find("label RewardRow_Energy(Clone)/Amount: 12"), std::string::npos) << screen;
    ASSERT_TRUE(frontend.Execute("tap Button1"));
    EXPECT_EQ(answered, 1);
}

}
