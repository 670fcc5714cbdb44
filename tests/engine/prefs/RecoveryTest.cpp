/*
 * Puts a store's folder into a bad or unusual state, opens it through PlainStore or Stores, and
 * checks what the open reports and what it leaves on disk. A damaged or unreadable file must be
 * moved aside whole and replaced by a working store, while a database held elsewhere must stop the
 * open with StoreInUse. A save that cannot be written, or a folder that cannot be made, must still
 * give a store that works from memory. Stores are closed before the same folder is opened again,
 * since an open store counts as a holder. The tests that need a second holder or a read-only mount
 * run that part in a forked child, which reports through its exit status.
 */
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/StoreInUse.h"
#include "engine/prefs/Stores.h"

#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::prefs {
namespace {

using testing::FolderContents;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Where the message says the file went.
std::filesystem::path MovedTo(const std::string& message) {
    std::smatch match;
    // The path must end the message and hold no white space, or nothing matches. The empty path
    // then returned fails the prefix check in ExpectMovedAside, so a missing path cannot pass
    // unseen.
    if (!std::regex_search(message, match, std::regex("moved it to (\\S+)$"))) return {};
    return match[1].str();
}

class Recovery : public testing::WithRuntime {
protected:
    std::filesystem::path File() const { return folder / PlainStore::FileName; }

    // A store file with a few keys in it, closed.
    void MakeStore(int keys) {
        auto store = PlainStore::Open(folder.Path());
        // With 400 keys the values alone come to 400 * 200 = 80,000 bytes, enough for the damage
        // tests to cut or overwrite the middle and still leave the start of the file whole. The
        // store closes when this function returns, so callers may then change the file.
        for (int i = 0; i < keys; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }

    // Opens the folder and checks the messages (the cause, then the outcome), the moved-aside
    // file and the fresh store.
    std::filesystem::path ExpectMovedAside(const std::string& kind, const std::string& reason) {
        auto store = PlainStore::Open(folder.Path());
        EXPECT_TRUE(store->IsDurable());
        EXPECT_EQ(store->Where(), File().string());
        EXPECT_TRUE(store->Keys().empty());
        // The checks below read the first and second message, so any other count ends here.
        // ADD_FAILURE with a return is used because the ASSERT macros cannot be used in a function
        // that returns a value.
        if (store->OpenMessages().size() != 2u) {
            ADD_FAILURE() << "expected two open messages, got " << store->OpenMessages().size();
            return {};
        }
        EXPECT_EQ(store->OpenMessages()[1].text, "prefs: " + File().string() + " could not be opened and no last "
                                                 "good copy of it was kept; started a fresh store");
        const LogLine& line = store->OpenMessages().front();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_THAT(line.text, StartsWith("prefs: cannot open " + File().string() + " (" + reason));
        EXPECT_TRUE(runtime.Logs().Contains(line.text));
        const std::filesystem::path aside = MovedTo(line.text);
        const std::string prefix = File().string() + "." + kind + "-";
        EXPECT_EQ(aside.string().substr(0, prefix.size()), prefix);
        // substr throws when its start is past the end, so the start is held to the path's length
        // and a short or empty path becomes a failed match instead of an exception. What follows
        // the prefix must be eight digits, or eight digits and a counter such as "-2".
        EXPECT_TRUE(std::regex_match(aside.string().substr(std::min(prefix.size(), aside.string().size())),
                                     std::regex("[0-9]{8}(-[0-9]+)?")))
            << aside;
        EXPECT_TRUE(std::filesystem::exists(aside)) << aside;

        // The fresh store is a working durable store, which says nothing more once the player
        // was told.
        store->SetInt("after", 1);
        store->RecoveryTold();
        // The store has to be released before the next open, which would otherwise find the
        // database held and throw StoreInUse.
        store.reset();
        auto reopened = PlainStore::Open(folder.Path());
        EXPECT_TRUE(reopened->OpenMessages().empty());
        EXPECT_EQ(reopened->GetInt("after"), 1);
        return aside;
    }

    TempFolder folder;
};

TEST_F(Recovery, MissingFileStartsAFreshStoreWithAMessage) {
    auto store = PlainStore::Open(folder.Path());
    ASSERT_EQ(store->OpenMessages().size(), 1u);
    // A first start is no fault, so it is reported as Info where a moved-aside file gives a
    // Warning. The file must exist at once, before any key is set.
    EXPECT_EQ(store->OpenMessages()[0].level, LogLevel::Info);
    EXPECT_EQ(store->OpenMessages()[0].text, "prefs: no store at " + File().string() + " yet; started a fresh store");
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(Recovery, GarbageFileIsMovedAsideWithItsLogAndAFreshStoreStarts) {
    const std::string garbage(5000, '\x5a');
    WriteBytes(File(), garbage);
    // The log has to move along with its database and keep the "-wal" ending after the new name.
    // Left behind, it would lie beside the fresh store under the name SQLite looks for.
    WriteBytes(File().string() + "-wal", "old log");
    const auto aside = ExpectMovedAside("corrupt", "file is not a database");
    EXPECT_EQ(ReadBytes(aside), garbage);
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "old log");
}

TEST_F(Recovery, TruncatedDatabaseIsMovedAside) {
    MakeStore(400);
    const std::string whole = ReadBytes(File());
    ASSERT_GT(whole.size(), 16384u);
    // The first half still holds SQLite's header, so the file passes as a database and the reason
    // is a malformed image, not "file is not a database" as for plain garbage.
    WriteBytes(File(), whole.substr(0, whole.size() / 2));
    const auto aside = ExpectMovedAside("corrupt", "database disk image is malformed");
    EXPECT_EQ(ReadBytes(aside), whole.substr(0, whole.size() / 2));
}

TEST_F(Recovery, DamagedPagesAreFoundByTheCheckAtOpen) {
    MakeStore(400);
    std::string bytes = ReadBytes(File());
    // Scribble over the middle of the file, leaving the header intact.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 3000; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteBytes(File(), bytes);
    ExpectMovedAside("corrupt", "database disk image is malformed");
}

// Tests run as root, for whom permissions block nothing: a folder in the file's place
// cannot be opened by anyone.
TEST_F(Recovery, UnreadableFileIsMovedAside) {
    std::filesystem::create_directory(File());
    // The file inside shows that the folder is moved with its contents, not emptied or made anew.
    WriteBytes(File() / "inside", "kept");
    const auto aside = ExpectMovedAside("unreadable", "unable to open database file");
    EXPECT_EQ(ReadBytes(aside / "inside"), "kept");
}

// A database that another store holds is that store's live data: the open stops with
// StoreInUse and leaves every file as it was, and the holder goes on as before.
TEST_F(Recovery, DatabaseHeldByAnotherStoreInTheProcessIsLeftAloneAndTheOpenThrows) {
    auto first = PlainStore::Open(folder.Path());
    first->SetInt("first", 1);
    // Taken after the first store's write, so the refused open is all that happens between the two
    // snapshots.
    const auto before = FolderContents(folder.Path());
    try {
        PlainStore::Open(folder.Path());
        ADD_FAILURE() << "a second store opened the database another store holds";
    } catch (const StoreInUse& inUse) {
        EXPECT_EQ(inUse.File(), File());
        EXPECT_EQ(inUse.Folder(), folder.Path());
    }
    EXPECT_EQ(FolderContents(folder.Path()), before);

    first->SetInt("first", 2);
    first.reset();
    auto reopened = PlainStore::Open(folder.Path());
    EXPECT_TRUE(reopened->OpenMessages().empty());
    EXPECT_EQ(reopened->GetInt("first"), 2);
}

// The case of a second copy of the game: another process holds the stores. Its open
// stops, the folder is untouched, and the first process keeps writing its profile.
TEST_F(Recovery, StoresHeldByAnotherProcessAreLeftAloneAndItKeepsWriting) {
    // The child writes to ready once its stores are open and filled, then waits on proceed until
    // the parent has tried its own open. The fork comes before the parent opens any store, because
    // SQLite connections must not be carried across a fork.
    int ready[2], proceed[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(proceed), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each side closes the ends it does not use, so that a read returns 0 when the other
        // process dies instead of waiting for ever.
        close(ready[0]);
        close(proceed[1]);
        int status = 0;
        try {
            Runtime childRuntime;
            Runtime::Scope childScope(childRuntime);
            auto stores = Stores::Open(folder.Path());
            stores->Plain().SetString("Mode", "Game");
            stores->Protected().SetInt("Horseshoes", 100);
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1 || read(proceed[0], &byte, 1) != 1) status = 3;
            stores->Protected().SetInt("Horseshoes", 150);
        } catch (...) {
            status = 2;
        }
        // The stores have closed by now, at the end of the try block. _exit leaves without running
        // the exit handlers and static destructors copied from the test process. Status 2 means an
        // exception, 3 a failed exchange over the pipes.
        _exit(status);
    }
    close(ready[1]);
    close(proceed[0]);
    char byte = 0;
    // Once this byte arrives the child does nothing but wait on proceed, so the folder holds still
    // while the two snapshots are compared.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const auto before = FolderContents(folder.Path());

    bool stopped = false;
    try {
        Stores::Open(folder.Path());
    } catch (const StoreInUse& inUse) {
        stopped = true;
        EXPECT_EQ(inUse.Folder(), folder.Path());
    }
    EXPECT_TRUE(stopped) << "the second process opened the stores the first one holds";
    EXPECT_EQ(FolderContents(folder.Path()), before);

    ASSERT_EQ(write(proceed[1], &byte, 1), 1);
    int status = -1;
    // Waiting for the child's end ensures that it has written 150 and let go of the stores before
    // they are opened here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    close(ready[0]);
    close(proceed[1]);

    auto stores = Stores::Open(folder.Path());
    EXPECT_TRUE(stores->OpenMessages().empty());
    EXPECT_EQ(stores->Plain().GetString("Mode"), "Game");
    EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 150);
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

// A folder that cannot be written (made read-only in a mount namespace of a child's own, as a
// read-only disk is: permission bits stop no root) opens its save read-only, log or no log
// (a database tool removes it): every value is there, and a change waits in memory, counted,
// to the game's end. So does a save file that alone is read-only in a folder that takes writes,
// and the trouble says which. The folder's name holds characters that mean something in
// SQLite's names.
TEST_F(Recovery, ASaveThatCannotBeWrittenOpensReadOnlyWithEveryValue) {
    // In an SQLite URI "?" starts the parameters, "#" the fragment and "%" an escape, so a name
    // passed on unescaped would lead to another file.
    const std::filesystem::path here = folder / "save #1?100%";
    {
        auto stores = Stores::Open(here);
        stores->Plain().SetString("Mode", "Game");
        stores->Protected().SetInt("Horseshoes", 150);
    }
    // The cases share one folder and run in order: those that remove the log come last, as it is
    // not put back. Each also relies on the one before having written nothing, since all expect to
    // read 150.
    struct Case {
        const char* name;
        bool logRemoved;
        std::filesystem::path readOnly;
        WriteTrouble trouble;
    } const cases[] = {
        {"a read-only folder", false, here, WriteTrouble::OpenedReadOnly},
        {"a read-only file", false, here / PlainStore::FileName, WriteTrouble::FileReadOnly},
        {"a read-only folder, the log removed", true, here, WriteTrouble::OpenedReadOnly},
        {"a read-only file, the log removed", true, here / PlainStore::FileName, WriteTrouble::FileReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.logRemoved) std::filesystem::remove(here / (std::string(PlainStore::FileName) + "-wal"));
        const auto before = FolderContents(here);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The mounts are made private first so that nothing done here spreads to the rest of
            // the system. A path must be bound onto itself before it can be remounted read-only on
            // its own, and the mounts vanish with the child. Status 77 cannot be mistaken for a
            // result, as the failure bits below add up to 31 at most.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(c.readOnly.c_str(), c.readOnly.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, c.readOnly.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                _exit(77);
            int status = 0;
            try {
                Runtime childRuntime;
                Runtime::Scope childScope(childRuntime);
                auto stores = Stores::Open(here);
                if (stores->Trouble() != c.trouble) status |= 1;
                if (stores->Plain().GetString("Mode") != "Game" || stores->Protected().GetInt("Horseshoes") != 150)
                    status |= 2;
                stores->Protected().SetInt("Horseshoes", 170);
                if (stores->Protected().GetInt("Horseshoes") != 170) status |= 4;
                // The change from 150 to 170 must still count as unsaved after the game's end,
                // which shows that it was neither written nor dropped from the count.
                stores->GameEnds();
                if (stores->UnsavedChanges() != 1) status |= 8;
            } catch (...) {
                status |= 16;
            }
            _exit(status);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "needs a mount namespace of its own, which only root may make";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not the right trouble, 2 values lost, 4 not played from memory, 8 not "
                                             "counted, 16 threw";
        EXPECT_EQ(FolderContents(here), before) << "nothing written";
    }
}

TEST_F(Recovery, AnEarlierMovedAsideFileIsNeverReplaced) {
    WriteBytes(File(), "first garbage, long enough to be a header.......................................");
    const auto firstAside = ExpectMovedAside("corrupt", "file is not a database");
    // Overwrites the working store that the first round left behind, so the second move meets a
    // name already taken. The counter goes before the log's ending, giving "-2-wal".
    WriteBytes(File(), "second garbage, long enough to be a header......................................");
    WriteBytes(File().string() + "-wal", "second log");
    const auto secondAside = ExpectMovedAside("corrupt", "file is not a database");
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(secondAside.string(), firstAside.string() + "-2");
    EXPECT_THAT(ReadBytes(firstAside), StartsWith("first garbage"));
    EXPECT_THAT(ReadBytes(secondAside), StartsWith("second garbage"));
    EXPECT_EQ(ReadBytes(secondAside.string() + "-wal"), "second log");
}

TEST_F(Recovery, LogWithoutItsDatabaseIsMovedAsideBeforeAFreshStart) {
    MakeStore(3);
    const std::string log = "a log from some other database";
    std::filesystem::remove(File());
    // A fresh database made beside this log would have it as its own, so the log must be moved
    // first. The messages keep that order: the stray log, then the usual one about a missing
    // store.
    WriteBytes(File().string() + "-wal", log);
    auto store = PlainStore::Open(folder.Path());
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_EQ(store->OpenMessages().size(), 2u);
    EXPECT_THAT(store->OpenMessages()[0].text, HasSubstr("found " + File().string() + "-wal without its database"));
    EXPECT_THAT(store->OpenMessages()[1].text, HasSubstr("no store at " + File().string()));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(store->OpenMessages()[0].text, match, std::regex("moved it to (\\S+)$")));
    EXPECT_EQ(ReadBytes(match[1].str()), log);
}

TEST_F(Recovery, DataFolderThatCannotBeMadeKeepsChangesInMemory) {
    // A plain file in the folder's place stops even root from making the folder. The open must
    // still return a usable store, with one Error message, and leave that file as it was.
    WriteBytes(folder / "taken", "a file where the folder should be");
    auto store = PlainStore::Open(folder / "taken");
    EXPECT_FALSE(store->IsDurable());
    ASSERT_EQ(store->OpenMessages().size(), 1u);
    EXPECT_EQ(store->OpenMessages()[0].level, LogLevel::Error);
    EXPECT_THAT(store->OpenMessages()[0].text, HasSubstr("cannot make the data folder " + (folder / "taken").string()));
    EXPECT_THAT(store->OpenMessages()[0].text, HasSubstr("kept in memory only"));
    store->SetInt("still", 1);
    EXPECT_EQ(store->GetInt("still"), 1);
    EXPECT_EQ(ReadBytes(folder / "taken"), "a file where the folder should be");
}

TEST_F(Recovery, MissingDataFolderIsMade) {
    // Neither "a" nor "b" exists, so the open has to make the parent folder as well.
    auto store = PlainStore::Open(folder / "a" / "b");
    EXPECT_TRUE(store->IsDurable());
    EXPECT_TRUE(std::filesystem::exists(folder / "a" / "b" / PlainStore::FileName));
}

}
}
