#pragma once

#include <filesystem>

namespace test {

// The source tree's root, fixed when the tests are configured: a compiler cache may hand
// the compiler relative paths, so __FILE__ does not locate files beside a test.
std::filesystem::path SourceRoot();

// Where a test's own file lies in the source tree, given its path from the root.
inline std::filesystem::path SourceFile(const char* relative) { return SourceRoot() / relative; }

// The game's English texts, the folder the game loads its terms from.
inline std::filesystem::path L10nFolder() { return SourceRoot() / "content" / "l10n"; }

} // namespace test
