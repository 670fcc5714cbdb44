/*
 * Prints what the walks covered and found, and writes the scripts that replay the findings.
 * PrintCoverage handles one walk at a time; PrintFindings takes all of them together, since it
 * numbers the findings across the starts and can tell which known faults none of them met. Its
 * answer is the verdict: true as soon as one finding carries no known fault. The scripts are
 * written while the findings are printed, so both share the same numbers.
 */
#include "tests/crawler/CrawlReport.h"

#include "tests/crawler/KnownFindings.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

namespace crawler {

namespace {

// The separator goes between commands and not after the last, so callers add their own line end.
// No commands give an empty text.
std::string Joined(const std::vector<std::string>& commands, const char* separator) {
    std::string text;
    for (const std::string& command : commands) text += (text.empty() ? "" : separator) + command;
    return text;
}

// Ends every line with a line break, whether or not the text ended with one; an empty text gives
// nothing.
std::string Indented(const std::string& text, const std::string& indent) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out += indent + line + "\n";
    return out;
}

// Compares addresses, not contents: this relies on KnownFaultOf and KnownFaults pointing at the
// same fault objects.
bool Met(const KnownFault& fault, const std::vector<StartWalk>& walks) {
    for (const StartWalk& walk : walks)
        for (const Finding& finding : walk.findings)
            if (KnownFaultOf(finding) == &fault) return true;
    return false;
}

}

CrawlReport::CrawlReport(const WalkLimits& limits, std::optional<std::filesystem::path> scripts)
    : limits_(limits), scripts_(std::move(scripts)) {}

void CrawlReport::PrintCoverage(std::ostream& out, const StartWalk& walk) const {
    const Coverage& c = walk.coverage;
    const StartProfile* start = FindStart(walk.start);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", walk.seconds);
    out << "start \"" << walk.start << "\"" << (start ? " (" + start->description + ")" : std::string()) << ": "
        << c.states << " states, " << c.screens << " screens, tapped " << c.buttonsTapped.size() << " of the "
        << c.buttonsSeen.size() << " buttons seen answering, " << c.deepest << " moves deep"
        << (c.stoppedByBudget ? " (the state budget ended it)" : "");
    // The parts on the tutorial, the quick moves and the closes are printed just for walks that
    // did any of them, so a plain walk keeps to one line.
    if (!c.steps.empty())
        out << ", along the tutorial's own way " << c.steps.size() << " steps (" << c.stepStates << " states, "
            << c.stepControls << " controls tried" << (c.stepsCompleted ? "" : ", not to its end") << ")";
    out << ", " << walk.findings.size() << " findings; " << seconds << "\n";
    if (c.quickOpenings > 0)
        out << "  quick moves: " << c.quickTaps << " second taps after " << c.quickOpenings << " openings, "
            << c.quickStates << " states of their own\n";
    if (c.closes > 0 || c.stepActions > 0) {
        out << "  taps after closes: " << c.closeTaps << " after " << c.closes << " closes";
        if (c.stepActions > 0) out << "; along the tutorial's way " << c.stepTaps << " after " << c.stepActions << " steps' moves";
        out << "\n";
    }
}

bool CrawlReport::PrintFindings(std::ostream& out, const std::vector<StartWalk>& walks) const {
    bool failed = false;
    int number = 0;
    for (const StartWalk& walk : walks)
        for (const Finding& finding : walk.findings) {
            // Counts on from one walk to the next: two findings from the first start make the
            // second start's first finding number 3, in the text and in its script's name.
            ++number;
            failed = failed || finding.known.empty();
            out << "\n" << number << ". " << KindName(finding.kind) << " from the start \"" << finding.start << "\"";
            out << (finding.path.empty() ? std::string(" itself") : ", after: " + Joined(finding.path, "; ")) << "\n";
            out << Indented(finding.detail, "   ");
            if (!finding.known.empty()) out << "   known, being mended: " << finding.known << "\n";
            // Known faults get a script too, though their screen is left out below. The seed is
            // part of the replay line because the path holds for the game booted on that seed.
            if (const auto script = WriteScript(finding, number))
                out << "   replay: stallwend --seed " << limits_.seed << " --data-dir <a new folder> --script "
                    << script->string() << "\n";
            if (finding.known.empty() && !finding.screen.empty()) out << "   screen:\n" << Indented(finding.screen, "     ");
        }
    for (const KnownFault* fault : KnownFaults())
        if (!Met(*fault, walks))
            out << "\nnot met by this walk (mended, or beyond its budget): " << fault->point << "\n";
    out << "\n" << number << " findings" << (failed ? "; some are no known fault" : "") << "\n";
    return failed;
}

std::string CrawlReport::ReplayScript(const Finding& finding, std::uint64_t seed) {
    // Only the detail's first line goes in, because a second one would stand in the script without
    // its comment mark and be read as a command. A detail of one line is taken whole.
    std::string script = "# " + std::string(KindName(finding.kind)) + ": " + finding.detail.substr(0, finding.detail.find('\n')) +
                         "\n# replay from a first launch: stallwend --seed " + std::to_string(seed) +
                         " --data-dir <a new folder> --script <this file>\n# the start \"" + finding.start + "\"\n";
    // A finding's path begins at the start's own state, so a replay from a first launch needs the
    // start's commands before it.
    if (const StartProfile* start = FindStart(finding.start)) script += Joined(start->commands, "\n") + "\n";
    script += "# the path\n" + Joined(finding.path, "\n") + "\n";
    return script;
}

// Answers nullopt when no folder was asked for, and PrintFindings then leaves out the replay line.
// The folder is created with its parents if needed, and a file of the same name from an earlier
// run is overwritten: finding 3 from "skipped" goes to finding-3-skipped.txt.
std::optional<std::filesystem::path> CrawlReport::WriteScript(const Finding& finding, int number) const {
    if (!scripts_) return std::nullopt;
    std::filesystem::create_directories(*scripts_);
    const std::filesystem::path file = *scripts_ / ("finding-" + std::to_string(number) + "-" + finding.start + ".txt");
    std::ofstream(file) << ReplayScript(finding, limits_.seed);
    return file;
}

}
