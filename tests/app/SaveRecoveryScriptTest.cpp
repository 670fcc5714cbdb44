#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using test::ScreenHas;
using test::ScriptScreens;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// 3 KB of the file's middle overwritten, as a bad sector would leave it.
void DamageMiddle(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    const std::size_t from = bytes.size() / 2;
    for (std::size_t i = from; i < std::min(bytes.size(), from + 3000); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A returning player settled on the map with 1,234 horseshoes, who has played once: the game
// keeps a last good copy of the save beside it.
class SaveRecoveryScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetInt("Horseshoes", 1234);
        });
        const test::GameRun first = Run("wait 8\n");
        ASSERT_EQ(first.status, 0) << first.all();
        ASSERT_TRUE(fs::exists(data / "prefs.sqlite.bak")) << first.all();
        // Earned after the last copy: what a restore loses.
        Store([](engine::Runtime& rt) { rt.GetProtectedPrefs().SetInt("Horseshoes", 1500); });
        DamageMiddle(data / "prefs.sqlite");
    }

    static constexpr const char* Script = "wait 1\nwait 3\nwait 8\n";
};

TEST_F(SaveRecoveryScript, ADamagedSaveIsRestoredFromItsLastGoodCopyAndThePlayerIsTold) {
    const test::GameRun run = Run(Script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::string said = "Your saved game was damaged and has been restored from ";
    EXPECT_NE(run.err.find("\n" + said), std::string::npos) << "one line of its own on standard error\n" << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "scene: Trans")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + said)) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[1], "label SaveNotice: " + said)) << "still up after 4 s\n" << screens[1];
    EXPECT_TRUE(ScreenHas(screens[2], "scene: MainScene")) << screens[2];
    EXPECT_TRUE(ScreenHas(screens[2], "label HorseshoeCounter: 1234\n")) << "the copy's horseshoes\n" << screens[2];

    // The damaged file is kept beside, and the next launch finds a sound save and says nothing.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(data))
        kept = kept || entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
    EXPECT_TRUE(kept);
    const test::GameRun again = Run("wait 8\n");
    ASSERT_EQ(again.status, 0) << again.all();
    EXPECT_EQ(again.err.find("damaged"), std::string::npos) << again.err;
    EXPECT_TRUE(ScreenHas(again.out, "label HorseshoeCounter: 1234\n")) << again.out;
}

TEST_F(SaveRecoveryScript, WithoutAGoodCopyTheGameStartsAfreshAndSaysWhereTheDamagedFileIs) {
    std::ofstream(data / "prefs.sqlite.bak", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    const test::GameRun run = Run(Script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::string said = "Your saved game was damaged and no good copy of it was kept, so the game starts "
                             "afresh. The damaged file was kept at " + (data / "prefs.sqlite.corrupt-").string();
    EXPECT_NE(run.err.find("\n" + said), std::string::npos) << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + said)) << screens[0];
    const std::string marker = "The damaged file was kept at ";
    const std::size_t from = run.err.find(marker) + marker.size();
    const fs::path kept = run.err.substr(from, run.err.find('\n', from) - from);
    EXPECT_EQ(kept.parent_path(), data);
    EXPECT_TRUE(fs::exists(kept)) << kept;
}

}
