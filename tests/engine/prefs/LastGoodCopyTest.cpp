#include "engine/prefs/LastGoodCopy.h"
#include "engine/prefs/Stores.h"

#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace engine::prefs {
namespace {

using testing::FinishCopy;
using testing::IntegrityCheck;
using testing::OpenCopy;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Copies a few pages a frame, so that a copy lasts several frames.
constexpr StoreOptions SlowCopies{Durability::KilledProcess, 180.0, 1};

class LastGoodCopies : public testing::WithRuntime {
protected:
    fs::path File() const { return folder / PlainStore::FileName; }
    fs::path Copy() const { return LastGoodCopy::PathOf(File()); }
    // What the last good copy holds under the key, or -1.
    int CopiedInt(const std::string& key) {
        const auto copy = OpenCopy(folder.Path(), scratch.Path());
        return copy->GetInt(key, -1);
    }

    TempFolder folder;
    TempFolder scratch;
};

TEST_F(LastGoodCopies, TheFirstFramesAfterTheOpenCopyTheStoreInStepsAndLeaveNothingElseBeside) {
    auto stores = Stores::Open(folder.Path(), SlowCopies);
    for (int i = 0; i < 50; ++i) stores->Plain().SetString("key" + std::to_string(i), std::string(300, 'v'));
    stores->Protected().SetInt("Horseshoes", 100);
    stores->BetweenFrames(0);
    EXPECT_TRUE(stores->CopyRunning()) << "a store of several pages takes several frames";
    EXPECT_FALSE(fs::exists(Copy())) << "the copy is renamed into place only when whole";
    // A change between two steps of the copy goes into the copy too.
    stores->Protected().SetInt("Horseshoes", 120);
    FinishCopy(*stores, 0.1);
    for (const char* left : {".bak-new", ".bak-new-wal", ".bak-new-journal", ".bak-wal", ".bak-shm"})
        EXPECT_FALSE(fs::exists(File().string() + left)) << left;

    stores.reset();
    auto copy = OpenCopy(folder.Path(), scratch.Path());
    EXPECT_EQ(copy->GetString("key49"), std::string(300, 'v'));
    std::vector<LogLine> ignored;
    ProtectedStore protectedCopy(*copy, DeviceKey::LoadOrCreate(folder.Path(), ignored));
    EXPECT_EQ(protectedCopy.GetInt("Horseshoes"), 120);
}

// After the open's copy, another comes once copyInterval seconds of play have passed and only
// when something changed; the game's end copies what changed since.
TEST_F(LastGoodCopies, LaterCopiesComeEveryFewMinutesOfPlayWhenSomethingChangedAndAtTheEnd) {
    auto stores = Stores::Open(folder.Path(), SlowCopies);
    stores->Plain().SetInt("Horseshoes", 1);
    FinishCopy(*stores, 0);
    stores->Plain().SetInt("Horseshoes", 2);
    stores->BetweenFrames(179);
    EXPECT_FALSE(stores->CopyRunning()) << "not yet three minutes";
    EXPECT_EQ(CopiedInt("Horseshoes"), 1);
    stores->BetweenFrames(180);
    EXPECT_TRUE(stores->CopyRunning());
    FinishCopy(*stores, 180);
    EXPECT_EQ(CopiedInt("Horseshoes"), 2);

    stores->BetweenFrames(1000);
    EXPECT_FALSE(stores->CopyRunning()) << "nothing changed since the last copy";

    stores->Plain().SetInt("Horseshoes", 3);
    stores->GameEnds();
    EXPECT_FALSE(stores->CopyRunning());
    EXPECT_EQ(CopiedInt("Horseshoes"), 3) << "the end copies at once what changed";
}

TEST_F(LastGoodCopies, TheRuntimeStepsTheCopyBetweenItsFramesAndFinishesItWhenTheGameEnds) {
    {
        RuntimeOptions options;
        options.stores = Stores::Open(folder.Path(), SlowCopies);
        Runtime game(std::move(options));
        game.GetPrefs().SetInt("Horseshoes", 7);
        game.Step(1.0 / 60);
        EXPECT_TRUE(game.GetStores().CopyRunning());
        game.GetPrefs().SetInt("Horseshoes", 8);
        game.SendApplicationQuit();
        EXPECT_FALSE(game.GetStores().CopyRunning());
    }
    EXPECT_EQ(CopiedInt("Horseshoes"), 8);
}

// A folder that takes the changes but no new copy (here a folder holds the copy's name) keeps
// the changes, says once why the copy failed, and says the copy is no longer renewed until one
// is made again.
TEST_F(LastGoodCopies, ACopyThatCannotBeMadeIsSaidOnceAndCountsAsNotRenewedUntilOneIsMade) {
    auto stores = Stores::Open(folder.Path());
    stores->Plain().SetInt("Horseshoes", 1);
    fs::create_directory(Copy());
    WriteBytes(Copy() / "inside", "in the way");
    EXPECT_FALSE(stores->CopyNotRenewed());
    FinishCopy(*stores, 0);
    EXPECT_TRUE(stores->CopyNotRenewed());
    EXPECT_EQ(stores->Trouble(), WriteTrouble::None) << "the changes themselves are written";
    stores->Plain().SetInt("Horseshoes", 2);
    FinishCopy(*stores, 200);
    EXPECT_TRUE(stores->CopyNotRenewed());
    std::size_t said = 0;
    for (const auto& line : runtime.Logs().Lines())
        said += line.text.find("prefs: cannot make the last good copy " + Copy().string() + " (") == 0;
    EXPECT_EQ(said, 1u) << "said once, not at every try";

    fs::remove_all(Copy());
    stores->Plain().SetInt("Horseshoes", 3);
    FinishCopy(*stores, 400);
    EXPECT_FALSE(stores->CopyNotRenewed());
    EXPECT_EQ(CopiedInt("Horseshoes"), 3);
}

// The open's copy of the store is damaged in the middle, at its header or in its log, with and
// without a last good copy beside it: with one the store is the copy's (what came after it is
// lost); without one a fresh store starts. The damaged file is kept either way.
enum class Damage { Middle = 0, Header = 1, LogHeader = 2, LogMiddle = 3 };
struct DamageCase {
    const char* name;
    Damage damage;
    bool withCopy;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
    TempFolder written;
    TempFolder folder;
    TempFolder scratch;
};

// Overwrites `length` bytes of the file from `offset` with bytes that are no database.
void Scribble(const fs::path& file, std::size_t offset, std::size_t length) {
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), offset + length) << file;
    for (std::size_t i = offset; i < offset + length; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    WriteBytes(file, bytes);
}

TEST_P(DamagedStore, IsMovedAsideAndTheLastGoodCopyRestoredOrAFreshStoreStarted) {
    const DamageCase& c = GetParam();
    const bool inLog = c.damage == Damage::LogHeader || c.damage == Damage::LogMiddle;
    const std::string name = PlainStore::FileName;
    // Enough for pages in the middle of the file to hold values; for the log, few enough that
    // the log holds them all (no checkpoint has copied them into the database yet).
    const int keys = inLog ? 100 : 300;
    const std::string last = "key" + std::to_string(keys - 1);
    {
        auto stores = Stores::Open(written.Path());
        for (int i = 0; i < keys; ++i) stores->Plain().SetString("key" + std::to_string(i), std::string(200, 'v'));
        stores->Plain().SetString("Mode", "Game");
        stores->Protected().SetInt("Horseshoes", 100);
        if (c.withCopy) FinishCopy(*stores, 0);
        // After the copy: lost when the copy is restored.
        stores->Protected().SetInt("Horseshoes", 150);
        if (inLog) {
            // What a killed game leaves: its changes in the log, the database file without them.
            for (const std::string suffix : {"", "-wal", ".bak"})
                if (fs::exists(written / (name + suffix))) fs::copy_file(written / (name + suffix), folder / (name + suffix));
        }
    }
    if (!inLog)
        for (const std::string suffix : {"", ".bak"})
            if (fs::exists(written / (name + suffix))) fs::copy_file(written / (name + suffix), folder / (name + suffix));
    fs::copy_file(written / DeviceKey::FileName, folder / DeviceKey::FileName);

    const fs::path file = folder / name;
    const fs::path log = folder / (name + "-wal");
    switch (c.damage) {
    case Damage::Middle: Scribble(file, ReadBytes(file).size() / 2, 3000); break;
    case Damage::Header: Scribble(file, 0, 100); break;
    case Damage::LogHeader: Scribble(log, 0, 3000); break;
    case Damage::LogMiddle: Scribble(log, ReadBytes(log).size() / 2, 3000); break;
    }
    const std::string damaged = ReadBytes(inLog ? log : file);

    auto stores = Stores::Open(folder.Path());
    EXPECT_TRUE(stores->Plain().IsDurable());
    for (const auto& entry : stores->List()) EXPECT_FALSE(entry.tampered) << entry.key;
    const auto& recovery = stores->Recovery();
    if (c.damage == Damage::LogMiddle) {
        // SQLite reads a log as far as it is whole: an earlier state of the store, sound.
        EXPECT_FALSE(recovery.has_value());
        EXPECT_TRUE(stores->OpenMessages().empty());
        EXPECT_TRUE(stores->Plain().HasKey("key0")) << "the log's first half holds changes";
        EXPECT_FALSE(stores->Plain().HasKey(last));
        stores.reset();
        EXPECT_EQ(IntegrityCheck(file), "ok");
        return;
    }
    if (c.damage == Damage::LogHeader && !c.withCopy) {
        // Nothing shows that the log held a store: it reads as a store not begun.
        EXPECT_FALSE(recovery.has_value());
        EXPECT_FALSE(stores->Plain().HasKey("Mode"));
        return;
    }
    ASSERT_TRUE(recovery.has_value());
    ASSERT_FALSE(stores->OpenMessages().empty());
    const std::string& said = stores->OpenMessages().front().text;
    EXPECT_THAT(said, HasSubstr("prefs: cannot open " + file.string()));
    EXPECT_THAT(said, HasSubstr("moved it to " + recovery->keptAt.string()));
    EXPECT_TRUE(ReadBytes(inLog ? recovery->keptAt.string() + "-wal" : recovery->keptAt.string()) == damaged)
        << "the damaged file is kept as it was found";
    // What became of the store is said after what was wrong with it.
    const std::string& outcome = stores->OpenMessages().back().text;
    if (c.withCopy) {
        EXPECT_EQ(recovery->outcome, OpenRecovery::Outcome::Restored);
        EXPECT_THAT(outcome, HasSubstr(file.string() + " could not be opened; restored its last good copy, made "));
        EXPECT_EQ(stores->OpenMessages().size(), 2u);
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 100);
        EXPECT_EQ(stores->Plain().GetString("Mode"), "Game");
        EXPECT_EQ(stores->Plain().GetString(last), std::string(200, 'v'));
        const auto age = std::chrono::system_clock::now() - recovery->copyMade;
        EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
        EXPECT_TRUE(fs::exists(LastGoodCopy::PathOf(file))) << "the copy itself stays";
    } else {
        EXPECT_EQ(recovery->outcome, OpenRecovery::Outcome::StartedAfresh);
        EXPECT_TRUE(recovery->copyKeptAt.empty());
        EXPECT_THAT(outcome, HasSubstr(file.string() + " could not be opened and no last good copy of it was kept; "
                                                       "started a fresh store"));
        EXPECT_FALSE(stores->Protected().HasKey("Horseshoes"));
        EXPECT_FALSE(stores->Plain().HasKey("Mode"));
    }

    // The store goes on as a sound durable store, and once the player was told, the next open
    // finds nothing wrong.
    stores->Protected().SetInt("Horseshoes", 170);
    stores->RecoveryTold();
    stores.reset();
    auto reopened = Stores::Open(folder.Path());
    EXPECT_TRUE(reopened->OpenMessages().empty());
    EXPECT_FALSE(reopened->Recovery().has_value());
    EXPECT_EQ(reopened->Protected().GetInt("Horseshoes"), 170);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStore,
    ::testing::Values(DamageCase{"MiddleWithCopy", Damage::Middle, true},
                      DamageCase{"MiddleWithoutCopy", Damage::Middle, false},
                      DamageCase{"HeaderWithCopy", Damage::Header, true},
                      DamageCase{"HeaderWithoutCopy", Damage::Header, false},
                      DamageCase{"LogHeaderWithCopy", Damage::LogHeader, true},
                      DamageCase{"LogHeaderWithoutCopy", Damage::LogHeader, false},
                      DamageCase{"LogMiddleWithCopy", Damage::LogMiddle, true},
                      DamageCase{"LogMiddleWithoutCopy", Damage::LogMiddle, false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A database deleted beside its last good copy (a cleanup, a sync tool) is the copy again, as a
// damaged one would be, and no fresh store is made over it.
TEST_F(LastGoodCopies, ADatabaseMissingBesideItsCopyIsRestoredFromIt) {
    {
        auto stores = Stores::Open(folder.Path());
        stores->Plain().SetString("Mode", "Game");
        stores->Protected().SetInt("Horseshoes", 100);
        FinishCopy(*stores, 0);
        stores->Protected().SetInt("Horseshoes", 150);
    }
    for (const char* suffix : {"", "-wal"}) fs::remove(File().string() + suffix);

    auto stores = Stores::Open(folder.Path());
    ASSERT_TRUE(stores->Recovery().has_value());
    EXPECT_EQ(stores->Recovery()->outcome, OpenRecovery::Outcome::Restored);
    EXPECT_EQ(stores->Recovery()->cause, OpenRecovery::Cause::Missing);
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - stores->Recovery()->copyMade), std::chrono::minutes(1));
    ASSERT_EQ(stores->OpenMessages().size(), 1u);
    EXPECT_THAT(stores->OpenMessages()[0].text,
                HasSubstr("prefs: " + File().string() + " is missing; restored its last good copy, made "));
    EXPECT_EQ(stores->Plain().GetString("Mode"), "Game");
    EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 100) << "the copy's, vouched for by the device key";
    EXPECT_TRUE(fs::exists(Copy()));
    stores->Protected().SetInt("Horseshoes", 170);
    stores.reset();
    // Not told yet (the game ended before its loading screen did): the next open tells it.
    auto untold = Stores::Open(folder.Path());
    ASSERT_TRUE(untold->Recovery().has_value());
    EXPECT_EQ(untold->Recovery()->outcome, OpenRecovery::Outcome::Restored);
    EXPECT_EQ(untold->Recovery()->cause, OpenRecovery::Cause::Missing);
    untold->RecoveryTold();
    untold.reset();
    auto reopened = Stores::Open(folder.Path());
    EXPECT_FALSE(reopened->Recovery().has_value());
    EXPECT_EQ(reopened->Protected().GetInt("Horseshoes"), 170);
}

// A copy that cannot be put in place (here a link to nowhere, as a sync tool's placeholder would
// be) may be sound and is not called unusable; but the fresh store that starts beside it is not
// its profile, so it is moved aside under a dated name before any copy of the fresh one is made.
TEST_F(LastGoodCopies, ACopyBesideAFreshStoreIsKeptUnderADatedNameAndNeverReplaced) {
    fs::create_symlink(folder / "elsewhere" / "prefs.sqlite.bak", Copy());
    WriteBytes(File(), std::string(4096, 'z'));

    auto stores = Stores::Open(folder.Path());
    ASSERT_TRUE(stores->Recovery().has_value());
    EXPECT_EQ(stores->Recovery()->outcome, OpenRecovery::Outcome::StartedAfresh);
    std::string said;
    for (const auto& line : stores->OpenMessages()) said += line.text + "\n";
    EXPECT_THAT(said, HasSubstr("cannot put the last good copy " + Copy().string() + " in place"));
    EXPECT_THAT(said, ::testing::Not(HasSubstr("cannot be used")));
    const std::string marker = "is of an earlier profile; moved it to ";
    const auto at = said.find(marker);
    ASSERT_NE(at, std::string::npos) << said;
    const fs::path kept = said.substr(at + marker.size(), said.find('\n', at) - at - marker.size());
    EXPECT_THAT(kept.string(), ::testing::StartsWith(Copy().string() + ".earlier-"));
    EXPECT_TRUE(fs::is_symlink(kept)) << kept;

    stores->Protected().SetInt("Horseshoes", 5);
    FinishCopy(*stores, 0);
    EXPECT_FALSE(fs::is_symlink(Copy())) << "the fresh store's own copy";
    EXPECT_TRUE(fs::is_symlink(kept)) << "and the earlier one still beside it";
}

// A copy that is not whole is not restored: it is moved aside in turn, said so before what
// became of the store, and a fresh store starts.
TEST_F(LastGoodCopies, ADamagedCopyIsMovedAsideAndAFreshStoreStarts) {
    {
        auto stores = Stores::Open(folder.Path());
        stores->Protected().SetInt("Horseshoes", 100);
        FinishCopy(*stores, 0);
    }
    WriteBytes(Copy(), std::string(4096, 'x'));
    WriteBytes(File(), std::string(4096, 'z'));
    const std::string spoiled = ReadBytes(Copy());

    auto stores = Stores::Open(folder.Path());
    ASSERT_TRUE(stores->Recovery().has_value());
    EXPECT_EQ(stores->Recovery()->outcome, OpenRecovery::Outcome::StartedAfresh);
    EXPECT_EQ(stores->Protected().GetInt("Horseshoes", -1), -1);
    ASSERT_EQ(stores->OpenMessages().size(), 3u);
    EXPECT_THAT(stores->OpenMessages()[0].text, HasSubstr("cannot open " + File().string()));
    const std::string& aboutCopy = stores->OpenMessages()[1].text;
    EXPECT_THAT(aboutCopy, HasSubstr("the last good copy " + Copy().string() + " cannot be used (file is not a database)"));
    EXPECT_THAT(stores->OpenMessages()[2].text, HasSubstr("its last good copy cannot be used; started a fresh store"));
    EXPECT_FALSE(fs::exists(Copy())) << "moved aside, not left to be copied over";
    const std::string marker = "moved it to ";
    const auto at = aboutCopy.find(marker);
    ASSERT_NE(at, std::string::npos) << aboutCopy;
    EXPECT_EQ(stores->Recovery()->copyKeptAt, aboutCopy.substr(at + marker.size()));
    EXPECT_TRUE(ReadBytes(stores->Recovery()->copyKeptAt) == spoiled);
}

// The device key vouches for the protected values only: a save lost with its key, emptied
// with it, or put back beside another key comes back from its copy whole but for them, which
// are reset as when the key alone goes.
TEST_F(LastGoodCopies, ACopyRestoredWithoutItsDeviceKeyKeepsTheProfileAndResetsOnlyTheProtectedValues) {
    struct Case {
        const char* name;
        void (*spoil)(const TempFolder& folder);
        OpenRecovery::Cause cause;
        ProtectedStore::Reset reset;
    } const cases[] = {
        {"save and key deleted",
         [](const TempFolder& f) {
             for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "device.key"}) fs::remove(f / name);
         },
         OpenRecovery::Cause::Missing, ProtectedStore::Reset::DeviceKeyLost},
        {"save and key emptied",
         [](const TempFolder& f) {
             for (const char* name : {"prefs.sqlite", "device.key"}) WriteBytes(f / name, "");
             fs::remove(f / "prefs.sqlite-wal");
         },
         OpenRecovery::Cause::Damaged, ProtectedStore::Reset::DeviceKeyDamaged},
        {"save damaged beside another key",
         [](const TempFolder& f) {
             WriteBytes(f / "prefs.sqlite", std::string(4096, 'z'));
             WriteBytes(f / DeviceKey::FileName, std::string(DeviceKey::Size, 'k'));
         },
         OpenRecovery::Cause::Damaged, ProtectedStore::Reset::RecordUntrusted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder here;
        {
            auto stores = Stores::Open(here.Path());
            stores->Plain().SetString("Mode", "Game");
            stores->Arrays().SetIntArray("HorseLevel", {3, 0});
            stores->Protected().SetInt("Horseshoes", 100);
            FinishCopy(*stores, 0);
        }
        const fs::path copy = LastGoodCopy::PathOf(here / PlainStore::FileName);
        c.spoil(here);

        auto stores = Stores::Open(here.Path());
        ASSERT_TRUE(stores->Recovery().has_value());
        EXPECT_EQ(stores->Recovery()->outcome, OpenRecovery::Outcome::Restored);
        EXPECT_EQ(stores->Recovery()->cause, c.cause);
        EXPECT_EQ(stores->ProtectedValuesReset(), c.reset);
        EXPECT_EQ(stores->Plain().GetString("Mode"), "Game") << "the profile is the copy's";
        EXPECT_EQ(stores->Arrays().GetIntArray("HorseLevel"), (std::vector<int>{3, 0}));
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes", -1), -1) << "not vouched for";
        EXPECT_TRUE(stores->Protected().HasKey("Horseshoes")) << "so no first-run value replaces it";
        EXPECT_TRUE(fs::exists(copy));

        // The profile goes on under the key it has now, and once the player was told, the next
        // open finds nothing wrong.
        stores->Protected().SetInt("Horseshoes", 5);
        stores->RecoveryTold();
        stores.reset();
        auto reopened = Stores::Open(here.Path());
        EXPECT_FALSE(reopened->Recovery().has_value());
        EXPECT_EQ(reopened->ProtectedValuesReset(), ProtectedStore::Reset::None);
        EXPECT_EQ(reopened->Protected().GetInt("Horseshoes"), 5);
        EXPECT_EQ(reopened->Plain().GetString("Mode"), "Game");
    }
}

}
}
