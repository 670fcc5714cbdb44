/*
 * Checks that sets of preference stores stay apart from each other, that opening one reports what
 * happened, and that the data folder is chosen in a fixed order. The store tests write through one
 * Stores object and read back through the same one, a second one, or a new one opened on the same
 * folder, which shows what reached the disk. The tests that look at open messages put a Runtime in
 * scope before the first Open. The folder tests need no stores: they pass a flag, set the
 * environment and look at the path returned.
 */
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Stores.h"

#include "PrefsTestSupport.h"
#include "tests/support/Environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace engine::prefs {
namespace {

using testing::TempFolder;
using ::testing::HasSubstr;

// Writes four values through three accessors. The bool set through Arrays() ends up in the plain
// store as the int 1, which the List test relies on.
void Fill(Stores& stores) {
    stores.Plain().SetString("Mode", "Game");
    stores.Arrays().SetIntArray("Energy", {1, 2});
    stores.Arrays().SetBool("LanguageSet", true);
    stores.Protected().SetInt("Gems", 20);
}

TEST(Stores, TwoStoresInMemoryShareNothing) {
    auto a = Stores::InMemory();
    auto b = Stores::InMemory();
    Fill(*a);
    EXPECT_TRUE(b->Plain().Keys().empty());
    EXPECT_TRUE(b->List().empty());
    EXPECT_FALSE(b->Protected().HasKey("Gems"));
    EXPECT_FALSE(a->Plain().IsDurable());
}

TEST(Stores, TwoFoldersShareNothing) {
    TempFolder one, two;
    // The stores live only until the end of this statement, so folder one is closed again before
    // it is reopened below.
    Fill(*Stores::Open(one.Path()));
    auto other = Stores::Open(two.Path());
    EXPECT_TRUE(other->Plain().Keys().empty());
    // Each folder gets a device key of its own, so the two key files must differ.
    EXPECT_NE(testing::ReadBytes(one / DeviceKey::FileName), testing::ReadBytes(two / DeviceKey::FileName));
    EXPECT_EQ(Stores::Open(one.Path())->Protected().GetInt("Gems"), 20);
}

TEST(Stores, ListShowsEveryKeyOfTheThreeStoresDecoded) {
    auto stores = Stores::InMemory();
    Fill(*stores);
    // The order is by key across the stores, not store by store: Energy, Gems, LanguageSet, Mode.
    EXPECT_EQ(stores->List(), (std::vector<PrefEntry>{{"array", "Energy", "int[]", "[1,2]"},
                                                      {"protected", "Gems", "int", "20"},
                                                      {"plain", "LanguageSet", "int", "1"},
                                                      {"plain", "Mode", "string", "Game"}}));
}

TEST(Stores, FirstOpenSaysAFreshStoreWasStartedAndTheNextSaysNothing) {
    TempFolder folder;
    Runtime runtime;
    Runtime::Scope scope(runtime);
    auto first = Stores::Open(folder.Path());
    ASSERT_EQ(first->OpenMessages().size(), 1u);
    EXPECT_THAT(first->OpenMessages()[0].text, HasSubstr("no store at " + (folder / PlainStore::FileName).string()));
    // Lets go of the first set before the same folder is opened again.
    first.reset();
    EXPECT_TRUE(Stores::Open(folder.Path())->OpenMessages().empty());
}

TEST(Stores, StoresThatCannotUseTheirFolderStillWorkInMemory) {
    TempFolder folder;
    // A plain file stands where the folder should be, so no store file can be created beneath it.
    testing::WriteBytes(folder / "file", "x");
    Runtime runtime;
    Runtime::Scope scope(runtime);
    auto stores = Stores::Open(folder / "file");
    ASSERT_EQ(stores->OpenMessages().size(), 1u);
    EXPECT_THAT(stores->OpenMessages()[0].text, HasSubstr("kept in memory only"));
    Fill(*stores);
    EXPECT_EQ(stores->Protected().GetInt("Gems"), 20);
}

TEST(ResolveDataDir, FlagThenVariableThenXdgThenHomeAndTheFolderIsMade) {
    TempFolder root;
    const std::string r = root.Path().string();
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        const char* dataDir;
        const char* xdg;
        std::filesystem::path expected;
    };
    const std::string flag = r + "/flag", env = r + "/env", xdg = r + "/xdg";
    const Case cases[] = {
        {"flag wins", flag, env.c_str(), xdg.c_str(), flag},
        {"then the variable", std::nullopt, env.c_str(), xdg.c_str(), env},
        {"an empty flag counts as none", std::string(), env.c_str(), xdg.c_str(), env},
        {"then XDG_DATA_HOME", std::nullopt, nullptr, xdg.c_str(), xdg + "/stallwend"},
        {"an empty variable counts as unset", std::nullopt, "", xdg.c_str(), xdg + "/stallwend"},
        {"then the home folder", std::nullopt, nullptr, nullptr, r + "/home/.local/share/stallwend"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, nullptr, "relative", r + "/home/.local/share/stallwend"},
    };
    // Each case leaves the higher choices empty or absent, so the first usable one must win. Every
    // path lies under the temporary root, HOME included, so a fall through to the home folder
    // stays inside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Environment environment;
        environment.Set("HOME", (r + "/home").c_str());
        environment.Set("STALLWEND_DATA_DIR", c.dataDir);
        environment.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(ResolveDataDir(c.flag), c.expected);
        // Nothing here makes these folders beforehand, so the first case that names one proves
        // that ResolveDataDir creates it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(ResolveDataDir, RelativeFlagBecomesAnAbsolutePath) {
    const auto dir = ResolveDataDir(std::string("."));
    EXPECT_TRUE(dir.is_absolute());
    // Compares the folders themselves, since the absolute form of "." may be spelled differently
    // from the current path.
    EXPECT_TRUE(std::filesystem::equivalent(dir, std::filesystem::current_path()));
}

}
}
