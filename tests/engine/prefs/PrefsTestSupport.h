#pragma once

#include "engine/core/Runtime.h"
#include "engine/prefs/LastGoodCopy.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/Stores.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace engine::prefs {

// Readable failure output for listings and values.
inline void PrintTo(const PrefEntry& e, std::ostream* out) {
    *out << e.store << " " << ::testing::PrintToString(e.key) << " " << e.type << " "
         << (e.tampered ? "(tampered)" : ::testing::PrintToString(e.value));
}

inline void PrintTo(const PrefValue& v, std::ostream* out) {
    *out << TypeName(v.Type()) << " " << ::testing::PrintToString(v.Text());
}

}

namespace engine::prefs::testing {

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stallwend-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every name in the folder with its bytes ("<folder>" for a folder).
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        contents[entry.path().filename().string()] =
            std::filesystem::is_directory(entry) ? "<folder>" : ReadBytes(entry.path());
    return contents;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file directly, the way a player with a database editor would.
inline void EditDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// What PRAGMA integrity_check says of a database file, opened read-only.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Runs the stores' frames at that play time until the last good copy they make is done.
inline void FinishCopy(Stores& stores, double playSeconds) {
    do stores.BetweenFrames(playSeconds);
    while (stores.CopyRunning());
}

// The last good copy of the store in `folder`, checked whole and opened as the store of a
// folder of its own (`scratch`), so that nothing is opened or made beside the copy itself.
inline std::unique_ptr<PlainStore> OpenCopy(const std::filesystem::path& folder, const std::filesystem::path& scratch) {
    const std::filesystem::path file = scratch / PlainStore::FileName;
    const auto clear = [&] {
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            std::filesystem::remove(file.string() + suffix);
    };
    std::filesystem::create_directories(scratch);
    std::filesystem::copy_file(LastGoodCopy::PathOf(folder / PlainStore::FileName), file,
                               std::filesystem::copy_options::overwrite_existing);
    clear();
    EXPECT_EQ(IntegrityCheck(file), "ok");
    clear();
    return PlainStore::Open(scratch);
}

// A runtime made current for the test, so that what the stores log can be read.
class WithRuntime : public ::testing::Test {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
};

}
