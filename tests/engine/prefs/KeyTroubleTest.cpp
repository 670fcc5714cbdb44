#include "engine/prefs/Stores.h"

#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;
using testing::FinishCopy;
using testing::FolderContents;
using testing::TempFolder;
using ::testing::HasSubstr;

// Takes from this process the powers that let root read and write any file, so that
// permission bits hold for it as for a player. False when they cannot be dropped.
bool DropFileOverrides() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// Runs `check` in a child without those powers; its exit status, 77 when they could not be dropped.
int InChildWithoutOverrides(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (!DropFileOverrides()) _exit(77);
        int status = 0;
        try {
            Runtime runtime;
            Runtime::Scope scope(runtime);
            status = check();
        } catch (...) {
            status = 64;
        }
        _exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KeyTrouble : public testing::WithRuntime {
protected:
    // A returning player's folder with a last good copy, the save written after it.
    void SetUp() override {
        auto stores = Stores::Open(folder.Path());
        stores->Plain().SetString("Mode", "Game");
        stores->Protected().SetInt("Horseshoes", 100);
        FinishCopy(*stores, 0);
        stores->Protected().SetInt("Horseshoes", 150);
    }
    fs::path Key() const { return folder / DeviceKey::FileName; }

    TempFolder folder;
};

// What a key that cannot be read leaves: the save as it stands, read-only, its protected values
// unverified for this run only; nothing in the folder is made, moved or written, so the values
// are all there again once the key can be read.
int CheckReadOnlyRun(const fs::path& folder) {
    int status = 0;
    auto stores = Stores::Open(folder);
    if (stores->Trouble() != WriteTrouble::KeyUnreadable) status |= 1;
    if (stores->ProtectedValuesReset() != ProtectedStore::Reset::DeviceKeyUnreadable) status |= 2;
    if (stores->Plain().GetString("Mode") != "Game" || stores->Protected().GetInt("Horseshoes", -1) != -1 ||
        !stores->Protected().HasKey("Horseshoes"))
        status |= 4;
    stores->Protected().SetInt("Gems", 5);
    stores->Plain().SetString("Mode", "Changed");
    for (int i = 0; i < 3; ++i) stores->BetweenFrames(1000.0 * i);
    stores->GameEnds();
    // The gem, its record and the mode.
    if (stores->UnsavedChanges() != 3) status |= 8;
    return status;
}

TEST_F(KeyTrouble, AKeyThatCannotBeReadIsNeverReplacedAndTheSaveIsReadWithoutWritingAnything) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& key)> spoil;
        std::function<void(const fs::path& key)> mend;
        bool permissions;
    } const cases[] = {
        {"a file the player may not read", [](const fs::path& key) { fs::permissions(key, fs::perms::none); },
         [](const fs::path& key) { fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write); }, true},
        {"a folder in its place",
         [](const fs::path& key) {
             fs::rename(key, key.string() + ".kept");
             fs::create_directory(key);
         },
         [](const fs::path& key) {
             fs::remove(key);
             fs::rename(key.string() + ".kept", key);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(Key());
        const auto before = FolderContents(folder.Path());
        if (c.permissions) {
            const int status = InChildWithoutOverrides([&] { return CheckReadOnlyRun(folder.Path()); });
            if (status == 77) GTEST_SKIP() << "cannot drop root's file powers here";
            EXPECT_EQ(status, 0) << "1 trouble, 2 reset, 4 values, 8 unsaved, 64 threw";
        } else {
            EXPECT_EQ(CheckReadOnlyRun(folder.Path()), 0) << "1 trouble, 2 reset, 4 values, 8 unsaved";
            EXPECT_TRUE(runtime.Logs().Contains("prefs: the device key " + Key().string() + " cannot be read ("));
        }
        EXPECT_EQ(FolderContents(folder.Path()), before) << "nothing made, moved or written, the copy included";

        c.mend(Key());
        runtime.Logs().Clear();
        auto stores = Stores::Open(folder.Path());
        EXPECT_EQ(stores->Trouble(), WriteTrouble::None);
        EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::None);
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 150) << "back with the key";
        EXPECT_EQ(stores->Plain().GetString("Mode"), "Game");
        EXPECT_FALSE(stores->Protected().HasKey("Gems"));
        EXPECT_TRUE(stores->OpenMessages().empty());
    }
}

// Nothing is moved aside or started afresh while the key cannot be read, even when the save
// itself is damaged or gone: its last good copy is read in its stead, as it stands (its protected
// values left out, as with the key alone), and the folder waits as it is for a later run.
TEST_F(KeyTrouble, WithAKeyThatCannotBeReadADamagedOrMissingSaveIsReadFromItsCopyAndLeftForALaterRun) {
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        TempFolder here;
        {
            auto stores = Stores::Open(here.Path());
            stores->Plain().SetString("Mode", "Game");
            stores->Protected().SetInt("Horseshoes", 100);
            FinishCopy(*stores, 0);
            stores->Plain().SetString("Mode", "Later");
        }
        const fs::path file = here / PlainStore::FileName;
        if (damaged)
            testing::WriteBytes(file, std::string(4096, 'z'));
        else
            for (const char* suffix : {"", "-wal"}) fs::remove(file.string() + suffix);
        fs::remove(here / DeviceKey::FileName);
        fs::create_directory(here / DeviceKey::FileName);
        const auto before = FolderContents(here.Path());

        auto stores = Stores::Open(here.Path());
        EXPECT_EQ(stores->Trouble(), WriteTrouble::KeyUnreadable);
        ASSERT_TRUE(stores->Recovery().has_value());
        EXPECT_EQ(stores->Recovery()->outcome, OpenRecovery::Outcome::ReadFromCopy);
        EXPECT_EQ(stores->Recovery()->cause, damaged ? OpenRecovery::Cause::Damaged : OpenRecovery::Cause::Missing);
        EXPECT_GT(stores->Recovery()->copyMade.time_since_epoch().count(), 0);
        EXPECT_EQ(stores->Plain().GetString("Mode"), "Game") << "the copy's progress";
        EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::DeviceKeyUnreadable);
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 0) << "left out for the run";
        for (const auto& line : stores->OpenMessages())
            EXPECT_THAT(line.text, ::testing::Not(HasSubstr("write-ahead log"))) << "a copy read as it stands writes nothing";
        stores->Plain().SetInt("Played", 1);
        stores->GameEnds();
        EXPECT_EQ(stores->UnsavedChanges(), 1);
        stores.reset();
        EXPECT_EQ(FolderContents(here.Path()), before);
    }
}

// With neither the save nor its copy readable, the run plays a new game from memory, and the
// recovery says so, with the copy left where it is.
TEST_F(KeyTrouble, WithAKeyThatCannotBeReadAndNoUsableCopyTheRunPlaysFromMemory) {
    TempFolder here;
    {
        auto stores = Stores::Open(here.Path());
        stores->Plain().SetString("Mode", "Game");
        FinishCopy(*stores, 0);
    }
    testing::WriteBytes(here / PlainStore::FileName, std::string(4096, 'z'));
    testing::WriteBytes(here / (std::string(PlainStore::FileName) + ".bak"), std::string(4096, 'y'));
    fs::remove(here / DeviceKey::FileName);
    fs::create_directory(here / DeviceKey::FileName);
    const auto before = FolderContents(here.Path());
    auto stores = Stores::Open(here.Path());
    EXPECT_FALSE(stores->Plain().IsDurable());
    ASSERT_TRUE(stores->Recovery().has_value());
    EXPECT_EQ(stores->Recovery()->outcome, OpenRecovery::Outcome::NewGameForRun);
    EXPECT_EQ(stores->Recovery()->cause, OpenRecovery::Cause::Damaged);
    EXPECT_EQ(stores->Recovery()->copyKeptAt, here / (std::string(PlainStore::FileName) + ".bak"));
    EXPECT_EQ(stores->Plain().GetString("Mode"), "");
    stores.reset();
    EXPECT_EQ(FolderContents(here.Path()), before);
}

}
}
