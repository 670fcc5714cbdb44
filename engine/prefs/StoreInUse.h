#pragma once

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace engine::prefs {

// Thrown when opening the stores finds their database held by another process (another
// copy of the program on the same data folder). Nothing is moved or changed: a fresh store
// here would leave the other process writing into a file that no later run reads.
class StoreInUse : public std::runtime_error {
public:
    explicit StoreInUse(std::filesystem::path file)
        : std::runtime_error("prefs: " + file.string() + " is in use by another process"), file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path Folder() const { return file_.parent_path(); }

private:
    std::filesystem::path file_;
};

}
