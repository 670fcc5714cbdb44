#include "engine/prefs/Stores.h"

#include "PowerCutVfs.h"
#include "PrefsTestSupport.h"

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace engine::prefs {
namespace {

using testing::FinishCopy;
using testing::OpenCopy;
using testing::PowerCutVfs;
using testing::TempFolder;
using ::testing::HasSubstr;

// A disk that stops taking writes: full, or turned read-only.
struct Refusal {
    const char* name;
    int sqliteError;
    int systemError;
    WriteTrouble trouble;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class RefusingDisk : public ::testing::TestWithParam<Refusal> {
protected:
    std::size_t Said(const std::string& part) {
        std::size_t n = 0;
        for (const auto& line : runtime.Logs().Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }

    Runtime runtime;
    Runtime::Scope scope{runtime};
    TempFolder folder;
    TempFolder scratch;
};

// While the disk refuses, the game plays from memory and the trouble is said once; the next
// change once the disk takes writes again writes everything that waited, so a later run finds
// it all. No copy is made meanwhile, and the copy made before stays.
TEST_P(RefusingDisk, ChangesWaitInMemoryAndAreAllWrittenWithTheNextChangeOnceTheDiskTakesThem) {
    const Refusal& refusal = GetParam();
    {
        PowerCutVfs vfs(1, 0.0);
        auto stores = Stores::Open(folder.Path());
        stores->Protected().SetInt("Horseshoes", 100);
        stores->Plain().SetInt("Gone", 1);
        stores->Plain().SetString("Kept", "before");
        FinishCopy(*stores, 0);
        EXPECT_EQ(stores->Trouble(), WriteTrouble::None);

        vfs.RefuseWrites(refusal.sqliteError, refusal.systemError);
        stores->Protected().SetInt("Horseshoes", 150);
        stores->Protected().SetInt("Gems", 20); // a new key: its record changes with it
        stores->Arrays().SetIntArray("Energy", {1, 2});
        stores->Plain().DeleteKey("Gone");
        stores->Plain().SetString("Kept", "during");
        EXPECT_EQ(stores->Trouble(), refusal.trouble);
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 150) << "the game plays on from memory";
        EXPECT_FALSE(stores->Plain().HasKey("Gone"));
        EXPECT_EQ(Said("prefs: cannot write"), 1u) << "said once, not once per change";
        stores->BetweenFrames(1000);
        EXPECT_FALSE(stores->CopyRunning()) << "no copy while the disk takes no writes";

        vfs.AcceptWrites();
        stores->Plain().SetInt("After", 1);
        EXPECT_EQ(stores->Trouble(), WriteTrouble::None);
        // The values whose last change waited: the two protected ones and their record, the array,
        // the removal, the string and the change that wrote them all.
        EXPECT_EQ(Said("works again; the 7 changes kept in memory meanwhile are written"), 1u);
    }
    auto reopened = Stores::Open(folder.Path());
    EXPECT_TRUE(reopened->OpenMessages().empty());
    EXPECT_EQ(reopened->Protected().GetInt("Horseshoes"), 150);
    EXPECT_EQ(reopened->Protected().GetInt("Gems"), 20);
    EXPECT_EQ(reopened->Arrays().GetIntArray("Energy"), (std::vector<int>{1, 2}));
    EXPECT_FALSE(reopened->Plain().HasKey("Gone"));
    EXPECT_EQ(reopened->Plain().GetString("Kept"), "during");
    EXPECT_EQ(reopened->Plain().GetInt("After"), 1);
    for (const auto& entry : reopened->List()) EXPECT_FALSE(entry.tampered) << entry.key;
    std::vector<LogLine> ignored;
    auto copy = OpenCopy(folder.Path(), scratch.Path());
    ProtectedStore copied(*copy, DeviceKey::LoadOrCreate(folder.Path(), ignored));
    EXPECT_EQ(copied.GetInt("Horseshoes"), 100) << "the copy from before the trouble";
}

// One value that waited is told as one change.
TEST_P(RefusingDisk, OneChangeThatWaitedIsToldAsOne) {
    PowerCutVfs vfs(3, 0.0);
    auto stores = Stores::Open(folder.Path());
    vfs.RefuseWrites(GetParam().sqliteError, GetParam().systemError);
    stores->Plain().SetInt("Sound", 0);
    vfs.AcceptWrites();
    stores->Plain().SetInt("Sound", 1);
    EXPECT_EQ(Said("works again; the 1 change kept in memory meanwhile is written"), 1u);
}

// With no change after the disk takes writes again, the end of the game writes what waited;
// a wipe while the disk refused leaves none of the keys from before it.
TEST_P(RefusingDisk, TheGamesEndWritesWhatWaitedAndAWipeThatWaitedWipes) {
    const Refusal& refusal = GetParam();
    {
        PowerCutVfs vfs(2, 0.0);
        auto stores = Stores::Open(folder.Path());
        stores->Plain().SetString("Old", "x");
        stores->Protected().SetInt("Horseshoes", 100);
        vfs.RefuseWrites(refusal.sqliteError, refusal.systemError);
        stores->Plain().DeleteAll();
        stores->Protected().SetInt("Horseshoes", 4000);
        stores->GameEnds();
        EXPECT_EQ(stores->Trouble(), refusal.trouble) << "still refused at the end: nothing to do";
        EXPECT_EQ(stores->UnsavedChanges(), 3) << "the wipe, the horseshoes and their record, for the player to hear";
        vfs.AcceptWrites();
        stores->GameEnds();
        EXPECT_EQ(stores->Trouble(), WriteTrouble::None);
        EXPECT_EQ(stores->UnsavedChanges(), 0);
    }
    auto reopened = Stores::Open(folder.Path());
    EXPECT_FALSE(reopened->Plain().HasKey("Old"));
    EXPECT_EQ(reopened->Protected().GetInt("Horseshoes"), 4000);
    for (const auto& entry : reopened->List()) EXPECT_FALSE(entry.tampered) << entry.key;
}

INSTANTIATE_TEST_SUITE_P(Disks, RefusingDisk,
                         ::testing::Values(Refusal{"Full", SQLITE_FULL, ENOSPC, WriteTrouble::DiskFull},
                                           Refusal{"ReadOnly", SQLITE_IOERR_WRITE, EROFS, WriteTrouble::ReadOnly}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}
}
