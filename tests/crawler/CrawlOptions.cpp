/*
 * Turns the command line into the limits and starts of a walk. Parse begins with the short walk
 * and every start, then goes through the arguments from left to right, each option that takes a
 * value stepping over it. The quick scope and the after-close switch are held back until the loop
 * has ended, because a later --walk replaces the limits they belong to. Both presets come from
 * ShortWalk, which LongWalk widens, and Usage reads its numbers from the same two methods.
 */
#include "tests/crawler/CrawlOptions.h"

#include "tests/crawler/Finding.h"
#include "tests/crawler/StartProfile.h"

#include "app/NumberArgs.h"

#include <algorithm>
#include <thread>

namespace crawler {

namespace {

// The copies a walk runs at once unless told: half the machine's cores, at most four, so that
// the test command's other tests keep theirs.
int DefaultJobs() {
    // hardware_concurrency may answer 0 when the count is unknown, and the lower bound then still
    // gives one job. Six cores give 3 jobs, sixteen give 4.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores / 2, 1u, 4u));
}

// The names in the order of the StartProfiles table, which is the order a walk without --start
// takes and the one the error for an unknown start lists.
std::vector<std::string> EveryStart() {
    std::vector<std::string> names;
    for (const StartProfile& start : StartProfiles()) names.push_back(start.name);
    return names;
}

}

WalkLimits CrawlOptions::ShortWalk() {
    WalkLimits limits;
    limits.preset = WalkPreset::Short;
    limits.depth = 4;
    limits.states = 150;
    limits.jobs = DefaultJobs();
    // The map's buttons tapped as a quick player would, from a named player's map and a
    // returning one's: a second tap a few frames after each.
    limits.quick.scope = QuickMoves::Scope::MapButtonsAtTheStart;
    // Names of start profiles: the crawler compares them with the start it walks and tries no
    // quick moves from others.
    limits.quick.starts = {"skipped", "returning"};
    return limits;
}

// Starts from the short walk, so whatever is not set again here, such as the jobs, the gaps and
// the time limits, is shared by both presets.
WalkLimits CrawlOptions::LongWalk() {
    WalkLimits limits = ShortWalk();
    limits.preset = WalkPreset::Long;
    limits.depth = 6;
    limits.states = 1500;
    // Every tap that opens something, from every start.
    limits.quick.scope = QuickMoves::Scope::EveryOpening;
    // An empty list means no restriction to the crawler, not that no start gets quick moves.
    limits.quick.starts.clear();
    return limits;
}

// Stops at the first bad argument, with the error naming the option and, where one was given, the
// refused value. --help just sets its flag and parsing goes on, so a bad argument after it still
// fails.
std::optional<CrawlOptions> CrawlOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    CrawlOptions o;
    o.limits = ShortWalk();
    o.starts = EveryStart();
    bool startsGiven = false;
    std::optional<QuickMoves::Scope> quick;
    bool afterClose = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // A missing value reads as empty text, which the options with fixed words refuse like any
        // other wrong word; hasValue then keeps the "not '...'" part out of the message.
        const std::string v = hasValue ? args[i + 1] : std::string();
        // Reads the value of a counting option into out and steps over it; on failure neither out
        // nor i changes. "--depth 0" gives "--depth takes a whole number of 1 or more, not '0'".
        // The bound of a million handed to the parser fits an int, which the cast below needs.
        auto number = [&](int& out, std::uint64_t least) {
            const auto n = hasValue ? stallwend::app::ParseWholeNumber(v, 1'000'000) : std::nullopt;
            if (!n || *n < least) {
                error = a + " takes a whole number of " + std::to_string(least) + " or more" +
                        (hasValue ? ", not '" + v + "'" : "");
                return false;
            }
            out = static_cast<int>(*n);
            ++i;
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--walk") {
            if (v != "short" && v != "long") {
                error = "--walk takes short or long" + (hasValue ? ", not '" + v + "'" : std::string());
                return std::nullopt;
            }
            // Each preset brings its own default number of jobs, so the current number is carried
            // across the switch: "--jobs 2 --walk long" still runs two copies.
            const int jobs = o.limits.jobs;
            o.limits = v == "short" ? ShortWalk() : LongWalk();
            o.limits.jobs = jobs;
            ++i;
        } else if (a == "--start" || a == "--script-of") {
            if (!FindStart(v)) {
                std::string names;
                for (const std::string& name : EveryStart()) names += (names.empty() ? "" : ", ") + name;
                error = a + " takes one of the starts " + names + (hasValue ? ", not '" + v + "'" : std::string());
                return std::nullopt;
            }
            if (a == "--script-of") {
                o.scriptOf = v;
            } else {
                // The first --start drops the default list and later ones add to it, so "--start a
                // --start b" walks a and then b. A name given twice stays in the list twice.
                if (!startsGiven) o.starts.clear();
                startsGiven = true;
                o.starts.push_back(v);
            }
            ++i;
        } else if (a == "--depth") {
            if (!number(o.limits.depth, 1)) return std::nullopt;
            // A custom walk is not held to the coverage floor of its start: those floors are set
            // for the presets, and a walk with a smaller depth could fall short of them without
            // anything being wrong. --states and --home-moves do the same.
            o.limits.preset = WalkPreset::Custom;
        } else if (a == "--states") {
            if (!number(o.limits.states, 1)) return std::nullopt;
            o.limits.preset = WalkPreset::Custom;
        } else if (a == "--home-moves") {
            if (!number(o.limits.homeMoves, 1)) return std::nullopt;
            o.limits.preset = WalkPreset::Custom;
        } else if (a == "--jobs") {
            // The preset stays: the crawler merges the copies' answers in the level's order, so
            // the number of jobs changes how long a walk takes, not what it covers, and the floors
            // still hold.
            if (!number(o.limits.jobs, 1)) return std::nullopt;
        } else if (a == "--seed") {
            const auto seed = hasValue ? stallwend::app::ParseWholeNumber(v) : std::nullopt;
            if (!seed) {
                error = "--seed takes a whole number" + (hasValue ? ", not '" + v + "'" : std::string());
                return std::nullopt;
            }
            // Seeds are kept at the parser's full width, without the million bound of the counts.
            // The preset stays here too, so a walk on another seed must still reach its floors.
            o.limits.seed = *seed;
            ++i;
        } else if (a == "--scripts") {
            if (!hasValue || v.empty()) {
                error = "--scripts takes a folder";
                return std::nullopt;
            }
            o.scripts = v;
            ++i;
        } else if (a == "--quick") {
            if (v == "none") {
                quick = QuickMoves::Scope::None;
            } else if (v == "start") {
                quick = QuickMoves::Scope::MapButtonsAtTheStart;
            } else if (v == "every") {
                quick = QuickMoves::Scope::EveryOpening;
            } else {
                error = "--quick takes none, start or every" + (hasValue ? ", not '" + v + "'" : std::string());
                return std::nullopt;
            }
            ++i;
        } else if (a == "--after-close") {
            if (v != "on" && v != "off") {
                error = "--after-close takes on or off" + (hasValue ? ", not '" + v + "'" : std::string());
                return std::nullopt;
            }
            afterClose = v == "on";
            ++i;
        } else if (a == "--untapped") {
            o.untapped = true;
        } else if (a == "--trace") {
            o.limits.trace = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Given in any place, the quick moves' scope holds over the preset's.
    if (quick) o.limits.quick.scope = *quick;
    // Done after the loop so that "--after-close off --walk long" works in either order. With no
    // close gaps the crawler skips the taps after a close altogether; the step gaps are emptied
    // for the walk along the tutorial's way.
    if (!afterClose) {
        o.limits.closeGaps.clear();
        o.limits.stepGaps.clear();
    }
    return o;
}

// Depths, state budgets and gaps are taken from the presets when the text is built, so a changed
// preset shows here by itself. The names of the options and their words are plain text and must be
// kept in step with Parse by hand.
std::string CrawlOptions::Usage() {
    const WalkLimits s = ShortWalk(), l = LongWalk();
    return "usage: stallwend-crawler [--walk short|long] [--start NAME]... [--depth N] [--states N] [--home-moves N]\n"
           "                         [--jobs N] [--seed N] [--quick none|start|every] [--after-close on|off]\n"
           "                         [--scripts DIR] [--untapped]\n"
           "                         [--trace] [--script-of NAME]\n"
           "Walks the game's screens breadth first from each start (or those named), tapping every button it is\n"
           "shown, and fails on a state without a way home (the map with nothing open over it), a window beside\n"
           "the answering controls of the view under it, two windows answering at once, an arrow at a control\n"
           "that does not answer or that a window covers, a countdown that stands still, a raw text, a warning\n"
           "in the log, a crash, or a preset walk that covers less than its start's floor. From a start in the\n"
           "tutorial it also goes along the tutorial's own way to its end, tapping every answering control at\n"
           "each of its states, and fails on a step left with nothing it asks for to tap (a stranded step) and\n"
           "on a tap the step does not ask for that spends or pays (spending outside the step). After a move that\n"
           "ends something (a window's close, a view's way back, a change of scene), and along the tutorial's way\n"
           "after each step's own move, it taps the controls that must answer nothing then, a few frames on, and\n"
           "fails on one that takes the tap (answered after close).\n"
           "  --walk short   " + std::to_string(s.depth) + " moves deep, " + std::to_string(s.states) +
           " states a start (the test command's walk; the default)\n"
           "  --walk long    " + std::to_string(l.depth) + " moves deep, " + std::to_string(l.states) +
           " states a start\n"
           "                 (each start has a floor of states and screens a preset walk must cover;\n"
           "                  --depth, --states and --home-moves make a walk of its own, with none)\n"
           "  --quick none|start|every  the quick player's second taps, 1 to 15 frames after a tap that\n"
           "                 opens something: none, the map's buttons at the start (the short walk's, from\n"
           "                 the skipped and the returning starts) or every opening (the long walk's)\n"
           "  --after-close on|off  the taps "
           + Enumerated(s.closeGaps) + " frames after each close (on: the default), and " + Enumerated(s.stepGaps) + "\n"
           "                 frames after each step's own move along the tutorial's way\n"
           "  --scripts DIR  writes each finding's path there as a script for stallwend --script\n"
           "  --untapped     lists the buttons seen answering that no move tapped\n"
           "  --trace        lists every state walked: its depth, its way home and its path\n"
           "  --script-of NAME  prints the script that reaches the start, and walks nothing\n";
}

}
