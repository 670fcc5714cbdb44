/*
 * Picks the data folder from the first source that names one, makes the path absolute and creates
 * the folder. Filesystem errors are dropped, so a returned path does not prove that the folder
 * exists.
 */
#include "engine/prefs/DataDir.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine::prefs {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path Home() {
    if (auto home = Variable("HOME")) return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    // No home at all: keep the data under the working folder.
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

std::filesystem::path Choose(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (auto dir = Variable("STALLWEND_DATA_DIR")) return *dir;
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "stallwend";
    return Home() / ".local" / "share" / "stallwend";
}

}

std::filesystem::path ResolveDataDir(const std::optional<std::string>& flag) {
    std::error_code ignored;
    // A relative flag is fixed against the working folder now: "saves/../data" started in /home/u
    // gives /home/u/data.
    std::filesystem::path dir = std::filesystem::absolute(Choose(flag), ignored).lexically_normal();
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

}
