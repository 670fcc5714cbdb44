#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs {

// The folder that holds the stores: the --data-dir value, else $STALLWEND_DATA_DIR, else
// $XDG_DATA_HOME/stallwend, else ~/.local/share/stallwend. It is made when missing
// (opening the stores reports a folder that cannot be made). Empty variables count as
// unset, and so does a relative $XDG_DATA_HOME, as the XDG rules ask.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& flag = std::nullopt);

}
