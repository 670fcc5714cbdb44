#pragma once

#include <optional>
#include <string>
#include <utility>

namespace stallwend::app {

// A script's text, read whole before the game starts: a script that cannot be read ends the
// run before anything is stored.
class ScriptFile {
public:
    // The file at path; none, with why in `error`, when it is missing, a folder or unreadable.
    static std::optional<ScriptFile> Read(const std::string& path, std::string& error);

    // The path as given, for messages that name a line.
    const std::string& Path() const { return path_; }
    const std::string& Text() const { return text_; }

private:
    ScriptFile(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}

    std::string path_;
    std::string text_;
};

}
