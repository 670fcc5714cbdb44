#pragma once

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefValue.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A runtime made current for the test, so that what the stores log can be read.
class WithRuntime : public ::testing::Test {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
};

}
