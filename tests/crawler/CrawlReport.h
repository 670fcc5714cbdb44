#pragma once

#include "tests/crawler/Crawler.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

namespace crawler {

// What the walks covered and found, as the crawler prints it: a line of coverage per start, then
// every finding with its path; a finding that is no known fault shows its screen. With a folder,
// each finding's path is written there as a script that `stallwend --script` replays.
class CrawlReport {
public:
    CrawlReport(const WalkLimits& limits, std::optional<std::filesystem::path> scripts);

    void PrintCoverage(std::ostream& out, const StartWalk& walk) const;
    // Prints the findings of every walk; true when one of them is no known fault.
    bool PrintFindings(std::ostream& out, const std::vector<StartWalk>& walks) const;

    // The commands that replay the finding from a first launch, as a script.
    static std::string ReplayScript(const Finding& finding, std::uint64_t seed);

private:
    std::optional<std::filesystem::path> WriteScript(const Finding& finding, int number) const;

    WalkLimits limits_;
    std::optional<std::filesystem::path> scripts_;
};

}
