#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

// Renames a file that cannot be used to "<file>.<why>-<yyyymmdd>" (then "-2", "-3", ...
// when that name is taken), together with its companions ("<file><suffix>" becomes
// "<new name><suffix>"), so that nothing is lost and the pair still opens together.
// It never replaces an existing file. Returns the new name, or an empty path with the
// reason in `error` when the file could not be moved (it is then left where it is).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view why,
                                const std::vector<std::string>& companionSuffixes, std::string& error);
// The two halves of MoveAside, for a move that is noted before it is made: the free name it
// takes, then the move to it, which moves whatever is still at the file's and its companions'
// names (so it also finishes a move that was cut short). False, with the reason in `error`,
// when something could not be moved.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view why,
                                const std::vector<std::string>& companionSuffixes);
bool MoveTo(const std::filesystem::path& file, const std::filesystem::path& target,
            const std::vector<std::string>& companionSuffixes, std::string& error);

// Whether anything (a file, a folder, a dangling link) has this name.
bool NameTaken(const std::filesystem::path& path);

}
