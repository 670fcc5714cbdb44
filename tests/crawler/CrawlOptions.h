#pragma once

#include "tests/crawler/Crawler.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crawler {

// The crawler's command line. Two walks are preset: the short one of the test command, and a
// long one (deeper, more states, every start) for a run before a release; the limits can be
// set one by one on top of either.
struct CrawlOptions {
    WalkLimits limits;
    std::vector<std::string> starts;  // the starts to walk, in this order
    std::optional<std::filesystem::path> scripts;
    std::optional<std::string> scriptOf;  // print the script that reaches this start, and walk nothing
    bool untapped = false;  // list the buttons seen answering that no move tapped
    bool trace = false;     // list every state walked
    bool help = false;

    static WalkLimits ShortWalk();
    static WalkLimits LongWalk();
    // nullopt, with the error set, for a bad argument.
    static std::optional<CrawlOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}
