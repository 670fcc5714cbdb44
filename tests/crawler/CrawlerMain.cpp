/*
 * Runs the crawler from the command line: the arguments either end the program early or set the
 * limits for one walk per start, whose coverage prints as each walk ends, while the findings of
 * all walks print last and decide the exit status.
 */
#include "tests/crawler/CrawlOptions.h"
#include "tests/crawler/CrawlReport.h"

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    using namespace crawler;
    std::string error;
    const auto options = CrawlOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "stallwend-crawler: " << error << "\n" << CrawlOptions::Usage();
        // Differs from the 1 that findings give, so a caller can tell a bad command line from a
        // failed walk.
        return 64;
    }
    if (options->help) {
        std::cout << CrawlOptions::Usage();
        return 0;
    }
    if (options->scriptOf) {
        for (const std::string& command : FindStart(*options->scriptOf)->commands) std::cout << command << "\n";
        return 0;
    }
    const WalkLimits& limits = options->limits;
    std::cout << "walking " << limits.depth << " moves deep, at most " << limits.states << " states a start, "
              << limits.jobs << " copies at once, seed " << limits.seed << "\n" << std::flush;
    const Crawler crawler(limits);
    const CrawlReport report(limits, options->scripts);
    std::vector<StartWalk> walks;
    for (const std::string& name : options->starts) {
        // Parse has already refused unknown start names, so the lookup is dereferenced unchecked.
        walks.push_back(crawler.Walk(*FindStart(name)));
        report.PrintCoverage(std::cout, walks.back());
        for (const std::string& line : walks.back().trace) std::cout << "  " << line << "\n";
        if (options->untapped) {
            const Coverage& c = walks.back().coverage;
            // The binary search needs buttonsTapped sorted.
            for (const std::string& button : c.buttonsSeen)
                if (!std::binary_search(c.buttonsTapped.begin(), c.buttonsTapped.end(), button))
                    std::cout << "  never tapped: " << button << "\n";
        }
        // Shows this start's results before the next walk begins.
        std::cout << std::flush;
    }
    return report.PrintFindings(std::cout, walks) ? 1 : 0;
}
