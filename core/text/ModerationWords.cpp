/*
 * Loads the three moderation word lists from text files and gives access to the runtime's shared
 * copy.
 */
#include "core/text/ModerationWords.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/BadWordFilter.h"

#include <fstream>

namespace QuillmoorGames::Stallwend {

namespace {

bool ReadList(const std::filesystem::path& file, std::vector<std::string>& into) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Warning("moderation: cannot read " + file.string() + "; that list is left as it was");
        return false;
    }
    // Entries are collected apart and moved over at the end, so a file that cannot be opened never
    // empties the old list.
    std::vector<std::string> entries;
    std::string line;
    while (std::getline(in, line)) {
        // Files with Windows line ends leave a '\r' here, which would otherwise become part of the
        // entry.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        // The checks lower-case the text they search, so entries must be lower-case too.
        entries.push_back(engine::device::BadWordFilter::ToLower(line));
    }
    into = std::move(entries);
    return true;
}

}

bool ModerationWords::LoadFolder(const std::filesystem::path& folder) {
    // Each result is stored first, so that one missing file does not keep the others from being
    // read.
    const bool heavyRead = ReadList(folder / "heavy.txt", heavy);
    const bool hiddenRead = ReadList(folder / "hidden.txt", hidden);
    const bool forgivenRead = ReadList(folder / "forgiven.txt", forgivenLonger);
    return heavyRead && hiddenRead && forgivenRead;
}

ModerationWords& ModerationWords::Current() { return engine::Runtime::Current().Single<ModerationWords>(); }

}
