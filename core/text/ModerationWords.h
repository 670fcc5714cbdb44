#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {

// The word lists behind the heavy and hidden tests and the longer strings of the forgiven
// test, one runtime's copy (rt.Single<ModerationWords>()). The front end loads them from
// content/words/moderation; tests set their own.
struct ModerationWords {
    std::vector<std::string> heavy;
    std::vector<std::string> hidden;
    std::vector<std::string> forgivenLonger;

    // heavy.txt, hidden.txt and forgiven.txt of the folder: one entry per line, blank lines
    // and lines starting with '#' skipped, the rest kept as written (a leading or trailing
    // blank is part of the entry). A missing file leaves its list as it was; false then.
    bool LoadFolder(const std::filesystem::path& folder);

    static ModerationWords& Current();
};

}
