/*
 * Renames a file, with the companions that share its name plus a suffix, to a dated name that is
 * free. AsideName picks the name and MoveTo makes the move, the file first and then each
 * companion; MoveAside runs the two in turn. Sources that are absent are skipped, so MoveTo can be
 * repeated with the same target to go on with a move that stopped halfway.
 */
#include "engine/prefs/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace engine::prefs {

namespace {

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

// rename() that fails rather than replace an existing name.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean that the flag or the call is not supported here; another, such as
    // EEXIST, is a real refusal and is passed on.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The file system cannot refuse to replace by itself; the name was checked free
    // just before, and nothing else writes names of this form.
    if (NameTaken(to)) {
        // The error the kernel would give, so the caller's message reads the same on both paths.
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

}

bool NameTaken(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at a link itself; stat would follow it and report a dangling one as absent.
    return lstat(path.c_str(), &info) == 0;
}

std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view why,
                                const std::vector<std::string>& companionSuffixes) {
    const std::string base = file.string() + "." + std::string(why) + "-" + Today();
    // A name counts as free only when it is free with each suffix too: if the base is unused but
    // base + "-wal" exists, "-2" is tried next.
    const auto taken = [&](const std::string& name) {
        if (NameTaken(name)) return true;
        for (const auto& suffix : companionSuffixes)
            if (NameTaken(name + suffix)) return true;
        return false;
    };
    std::string target = base;
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

bool MoveTo(const std::filesystem::path& file, const std::filesystem::path& target,
            const std::vector<std::string>& companionSuffixes, std::string& error) {
    if (NameTaken(file) && RenameNoReplace(file.string(), target.string()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    for (const auto& suffix : companionSuffixes) {
        const std::string from = file.string() + suffix;
        if (!NameTaken(from)) continue;
        if (RenameNoReplace(from, target.string() + suffix) != 0) {
            // The file itself has been dealt with by now, so the message tells which part stayed
            // behind.
            error = "moved " + file.string() + " to " + target.string() + " but not " + from + ": " +
                    std::strerror(errno);
            return false;
        }
    }
    return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view why,
                                const std::vector<std::string>& companionSuffixes, std::string& error) {
    const std::filesystem::path target = AsideName(file, why, companionSuffixes);
    return MoveTo(file, target, companionSuffixes, error) ? target : std::filesystem::path{};
}

}
