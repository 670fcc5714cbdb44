#include "tests/crawler/Crawler.h"

#include "tests/crawler/Closing.h"
#include "tests/crawler/ForkedChild.h"
#include "tests/crawler/KnownFindings.h"
#include "tests/crawler/LateTaps.h"
#include "tests/crawler/StateChecks.h"
#include "tests/crawler/StepChecks.h"
#include "tests/crawler/StepWalk.h"
#include "tests/crawler/WayHome.h"

#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>

namespace crawler {

namespace {

using nlohmann::json;
using Path = std::vector<std::string>;

// Time limits of the forked copies: one that runs longer hangs. A whole walk has none.
constexpr unsigned kExpandTimeLimit = 1800;
constexpr unsigned kMoveTimeLimit = 600;
constexpr unsigned kCheckTimeLimit = 600;
// How long a countdown on the screen is watched: one that shows seconds moves within it.
constexpr double kCountdownWatch = 10;

// What a walk's copies know of it when they are made: the states seen (whose way home need
// not be looked for again), the countdowns watched ("<screen> <label>") and the closes whose
// controls were tapped again after them ("<screen> <move> <what it ends>").
struct Memory {
    std::set<std::uint64_t> states;
    std::set<std::string> countdowns;
    std::set<std::string> closes;
};

json ProblemJson(const Problem& problem) { return {{"kind", static_cast<int>(problem.kind)}, {"detail", problem.detail}}; }

json FindingJson(const Finding& finding) {
    return {{"kind", static_cast<int>(finding.kind)}, {"detail", finding.detail}, {"start", finding.start},
            {"path", finding.path},  {"screen", finding.screen}, {"known", finding.known}};
}

Finding FindingFrom(const json& j) {
    Finding finding;
    finding.kind = static_cast<FindingKind>(j.at("kind").get<int>());
    finding.detail = j.at("detail").get<std::string>();
    finding.start = j.at("start").get<std::string>();
    finding.path = j.at("path").get<Path>();
    finding.screen = j.at("screen").get<std::string>();
    finding.known = j.at("known").get<std::string>();
    return finding;
}

json WalkJson(const StartWalk& walk) {
    json findings = json::array();
    for (const Finding& finding : walk.findings) findings.push_back(FindingJson(finding));
    const Coverage& c = walk.coverage;
    return {{"start", walk.start},
            {"states", c.states},
            {"screens", c.screens},
            {"deepest", c.deepest},
            {"budget", c.stoppedByBudget},
            {"seen", c.buttonsSeen},
            {"tapped", c.buttonsTapped},
            {"stepStates", c.stepStates},
            {"stepControls", c.stepControls},
            {"steps", c.steps},
            {"stepsCompleted", c.stepsCompleted},
            {"quickOpenings", c.quickOpenings},
            {"quickTaps", c.quickTaps},
            {"quickStates", c.quickStates},
            {"closes", c.closes},
            {"closeTaps", c.closeTaps},
            {"stepActions", c.stepActions},
            {"stepTaps", c.stepTaps},
            {"trace", walk.trace},
            {"findings", findings}};
}

StartWalk WalkFrom(const json& j) {
    StartWalk walk;
    walk.start = j.at("start").get<std::string>();
    Coverage& c = walk.coverage;
    c.states = j.at("states").get<int>();
    c.screens = j.at("screens").get<int>();
    c.deepest = j.at("deepest").get<int>();
    c.stoppedByBudget = j.at("budget").get<bool>();
    c.buttonsSeen = j.at("seen").get<std::vector<std::string>>();
    c.buttonsTapped = j.at("tapped").get<std::vector<std::string>>();
    c.stepStates = j.at("stepStates").get<int>();
    c.stepControls = j.at("stepControls").get<int>();
    c.steps = j.at("steps").get<std::vector<std::string>>();
    c.stepsCompleted = j.at("stepsCompleted").get<bool>();
    c.quickOpenings = j.at("quickOpenings").get<int>();
    c.quickTaps = j.at("quickTaps").get<int>();
    c.quickStates = j.at("quickStates").get<int>();
    c.closes = j.at("closes").get<int>();
    c.closeTaps = j.at("closeTaps").get<int>();
    c.stepActions = j.at("stepActions").get<int>();
    c.stepTaps = j.at("stepTaps").get<int>();
    walk.trace = j.at("trace").get<std::vector<std::string>>();
    for (const json& finding : j.at("findings")) walk.findings.push_back(FindingFrom(finding));
    return walk;
}

// A finding, marked when it is one of the known faults.
Finding Found(FindingKind kind, std::string detail, const std::string& start, const Path& path, std::string screen) {
    Finding finding{kind, std::move(detail), start, path, std::move(screen), {}};
    if (const KnownFault* known = KnownFaultOf(finding)) finding.known = known->point;
    return finding;
}

json CrashJson(const ChildEnd& end) { return {{"crash", end.How()}, {"error", end.errorTail}}; }

// A copy's answer, or what its end says when it gave none that can be read.
json AnswerOf(const ChildEnd& end) {
    if (!end.Finished()) return CrashJson(end);
    json answer = json::parse(end.output, nullptr, false);
    if (answer.is_discarded()) return {{"crash", "its answer cannot be read"}, {"error", end.errorTail}};
    return answer;
}

std::vector<std::string> AnsweringButtons(const ScreenReading& screen) {
    std::vector<std::string> buttons;
    for (const engine::ui::DrawnWidget& widget : screen.widgets)
        if (widget.kind == engine::ui::DrawnWidget::Kind::Button && widget.enabled)
            buttons.push_back(screen.scene + ": " + widget.name);
    return buttons;
}

// The countdowns on the screen that stand still while the game runs on, watched in a copy so
// that the game here stays where it is; each countdown of a screen once a walk (noted in the
// state's "countdowns").
std::vector<Problem> WatchCountdowns(CrawlGame& game, const ScreenReading& here, Memory& memory, json& state) {
    if (here.timeScale <= 0) return {};
    bool fresh = false;
    for (const Countdown& countdown : Countdowns(here)) {
        const std::string key = std::to_string(here.ScreenKey()) + " " + countdown.name;
        if (!memory.countdowns.insert(key).second) continue;
        state["countdowns"].push_back(key);
        fresh = true;
    }
    if (!fresh) return {};
    const ChildEnd end = ForkedChild::Run(
        [&] {
            json found = json::array();
            const CrawlGame::Ran ran = game.Run({"wait " + std::to_string(static_cast<int>(kCountdownWatch))});
            if (!ran.done || ran.quit) return found.dump();
            for (const Problem& problem : StillCountdowns(here, game.Read(), kCountdownWatch))
                found.push_back(ProblemJson(problem));
            return found.dump();
        },
        kCheckTimeLimit);
    std::vector<Problem> problems;
    // A copy that crashed here tells nothing of the countdowns; the walk meets the crash itself.
    const json found = end.Finished() ? json::parse(end.output, nullptr, false) : json();
    if (found.is_array())
        for (const json& problem : found)
            problems.push_back({static_cast<FindingKind>(problem.at("kind").get<int>()), problem.at("detail").get<std::string>()});
    return problems;
}

// The checks of the state the game is in, with the log since the mark, and its way home and
// (unless told not to) its countdowns when the state is new.
json Evaluate(CrawlGame& game, const ScreenReading& here, std::size_t logMark, bool isNew, const WalkLimits& limits,
              Memory& memory, bool watchCountdowns = true) {
    std::vector<Problem> problems = ScreenProblems(here, game.LogSince(logMark));
    if (isNew)
        for (Problem& problem : StrandedStep(game, here)) problems.push_back(std::move(problem));
    json state = {{"fingerprint", here.Fingerprint()}, {"screen", here.ScreenKey()}, {"scene", here.scene},
                  {"buttons", AnsweringButtons(here)}, {"problems", json::array()}, {"countdowns", json::array()}};
    if (isNew && watchCountdowns)
        for (Problem& problem : WatchCountdowns(game, here, memory, state)) problems.push_back(std::move(problem));
    for (const Problem& problem : problems) state["problems"].push_back(ProblemJson(problem));
    if (isNew) {
        const auto way = WayHome(game, here, limits.homeMoves, limits.times);
        state["home"] = way.has_value();
        if (way) state["way"] = *way;
        else
            for (const Move& move : HomeMoves(here, limits.times)) state["tried"].push_back(move.commands.front());
    }
    if (isNew || !problems.empty()) state["text"] = here.text;
    return state;
}

// In a copy of the state's copy: the move, and the checks of where it led; with the screen before
// it, what it ends there.
json TryMove(CrawlGame& game, const Move& move, Memory& memory, const WalkLimits& limits, bool watchCountdowns = true,
             const ScreenReading* before = nullptr) {
    const std::size_t mark = game.LogMark();
    const std::int64_t frames = game.runtime().GetTime().frameCount();
    const CrawlGame::Ran ran = game.Play(move, limits.times);
    if (!ran.done) return {{"refused", ran.error}};
    if (ran.quit) return {{"quit", true}, {"commands", ran.commands}};
    const json spending = SpendingAfter(game, frames);
    const ScreenReading after = game.Read();
    json state = Evaluate(game, after, mark, memory.states.count(after.Fingerprint()) == 0, limits, memory, watchCountdowns);
    state["commands"] = ran.commands;
    state["spending"] = spending;
    if (before) state["closing"] = Closing::Of(*before, after).Json();
    return state;
}

// After a move that ends something, from the state before it: each control of what it ends that
// still answers tapped again at each of the gaps; the taps it took (LateTaps) go in the outcome.
void TapAfterClose(CrawlGame& game, const ScreenReading& here, const Move& move, json& outcome, Memory& memory,
                   const WalkLimits& limits) {
    if (limits.closeGaps.empty() || !outcome.contains("closing") || !outcome.contains("fingerprint")) return;
    const Closing closing = Closing::FromJson(outcome.at("closing"));
    if (closing.controls.empty()) return;
    const std::string key = std::to_string(here.ScreenKey()) + " " + move.commands.front() + " " + closing.What();
    if (!memory.closes.insert(key).second) return;
    const LateCandidates candidates = [&](CrawlGame&, const ScreenReading& screen) {
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const std::size_t control : closing.controls)
            if (const auto at = screen.IndexOf(here.widgets[control].object.Get()); at && screen.Answers(*at))
                found.emplace_back(*at, here.widgets[control].name + " answered after " + MoveText(move) +
                                            ", which ends " + closing.Holding(here, control));
        return found;
    };
    const LateBaseline alone{outcome.at("fingerprint").get<std::uint64_t>(),
                             Banks::FromJson(outcome.at("spending").at("banks"))};
    int taps = 0;
    json late = json::array();
    for (const LateTap& tap : LateTaps(game, move.commands, limits.closeGaps, alone, limits.times, candidates, taps))
        late.push_back(tap.Json());
    outcome["closeKey"] = key;
    outcome["lateTaps"] = taps;
    outcome["late"] = std::move(late);
}

// A quick player's try: a tap that opened something, the frames before the second tap.
struct Quick {
    Path first;
    std::string button;
    int gap = 1;
};

struct Node {
    Path path;
    std::uint64_t fingerprint = 0;
    std::uint64_t screen = 0;
    std::string scene;
    int depth = 0;
    bool deadEnd = false;
    // A quick try from the state rather than the state's own moves.
    std::optional<Quick> quick;
};

// In a copy of the start's process: the node's path replayed, then each of its moves tried in a
// copy of its own. known: the states the walk had seen when the copy was made, and those its
// moves reach, whose way home need not be looked for again.
json Expand(CrawlGame& game, const Node& node, Memory memory, const WalkLimits& limits) {
    const CrawlGame::Ran ran = game.Run(node.path);
    if (!ran.done || ran.quit) return {{"replay", ran.quit ? std::string("the game ended on the way") : ran.error}};
    const ScreenReading here = game.Read();
    if (here.Fingerprint() != node.fingerprint)
        return {{"replay", "the path led to another state than before:\n" + here.text}};
    std::set<Path> waysOut;
    for (const Move& move : HomeMoves(here, limits.times)) waysOut.insert(move.commands);
    const StepReading step = StepReading::Of(game.runtime(), here);
    const Banks banks = Banks::Of(game.runtime());
    json outcomes = json::array();
    for (const Move& move : WalkMoves(here, limits.times)) {
        json outcome = AnswerOf(
            ForkedChild::Run([&] { return TryMove(game, move, memory, limits, true, &here).dump(); }, kMoveTimeLimit));
        TapAfterClose(game, here, move, outcome, memory, limits);
        if (auto spent = SpentOutsideStep(game, here, step, banks, move, outcome))
            outcome["problems"].push_back(ProblemJson(*spent));
        if (outcome.contains("fingerprint")) memory.states.insert(outcome["fingerprint"].get<std::uint64_t>());
        for (const auto& key : outcome.value("countdowns", json::array())) memory.countdowns.insert(key.get<std::string>());
        if (!outcome.contains("commands")) outcome["commands"] = move.commands;
        outcome["button"] = move.button;
        outcome["wayOut"] = waysOut.count(move.commands) > 0;
        outcomes.push_back(std::move(outcome));
    }
    return {{"outcomes", outcomes}};
}

// In a copy of the start's process: the node's path replayed, the opening tap, the gap, and each
// control then answering tapped in a copy of its own and checked where it led (countdowns are
// left to the settled states).
json QuickExpand(CrawlGame& game, const Node& node, Memory memory, const WalkLimits& limits) {
    const CrawlGame::Ran ran = game.Run(node.path);
    if (!ran.done || ran.quit) return {{"replay", ran.quit ? std::string("the game ended on the way") : ran.error}};
    if (game.Read().Fingerprint() != node.fingerprint)
        return {{"replay", "the path led to another state than before:\n" + game.Read().text}};
    const Quick& quick = *node.quick;
    Path prefix = quick.first;
    prefix.push_back("frames " + std::to_string(quick.gap));
    const CrawlGame::Ran opened = game.Run(prefix);
    if (!opened.done || opened.quit) return {{"replay", opened.quit ? std::string("the game ended on the way") : opened.error}};
    json outcomes = json::array();
    for (const Move& tap : SecondTaps(game.Read())) {
        json outcome = AnswerOf(ForkedChild::Run([&] { return TryMove(game, tap, memory, limits, false).dump(); }, kMoveTimeLimit));
        if (outcome.contains("fingerprint")) memory.states.insert(outcome["fingerprint"].get<std::uint64_t>());
        Path commands = prefix;
        for (const auto& command : outcome.value("commands", json(tap.commands))) commands.push_back(command.get<std::string>());
        outcome["commands"] = commands;
        outcome["button"] = tap.button;
        outcomes.push_back(std::move(outcome));
    }
    return {{"quick", outcomes}};
}

std::string DeadEndDetail(const WalkLimits& limits, const json& state) {
    std::string tried;
    for (const auto& move : state.value("tried", json::array())) tried += (tried.empty() ? "" : ", ") + move.get<std::string>();
    return "no way home within " + std::to_string(limits.homeMoves) +
           " moves to the map with nothing open over it (a close, back, OK, Home or similar button, a dialog's "
           "answer, an arrow's button, the touch a message waits for, the back key that does not end the game, a "
           "wait)\nthe first moves tried from here: " + tried;
}

// The walk from one start, in the process that holds the start's state.
class Walker {
public:
    Walker(CrawlGame& game, const StartProfile& start, const WalkLimits& limits)
        : game_(game), start_(start), limits_(limits) {
        walk_.start = start.name;
    }

    StartWalk Run() {
        const CrawlGame::Ran ran = game_.Run(start_.commands);
        if (!ran.done || ran.quit) {
            Add(FindingKind::Unreplayable, "the start cannot be reached: " + (ran.quit ? "the game ended" : ran.error), {}, "");
            return Finish();
        }
        std::vector<Node> level;
        const ScreenReading start = game_.Read();
        const bool inTutorial = StepReading::Of(game_.runtime(), start).running;
        Accept(Evaluate(game_, start, 0, true, limits_, memory_), {}, {}, level);
        while (!level.empty() && !walk_.coverage.stoppedByBudget) {
            level = NewScreensFirst(ExpandLevel(level));
            // The quick tries found at a depth go first at the next, whatever the depth limit.
            level.insert(level.begin(), std::make_move_iterator(quickNext_.begin()), std::make_move_iterator(quickNext_.end()));
            quickNext_.clear();
        }
        // The walk's copies leave the start's state here as it was: the tutorial's way goes on from it.
        if (inTutorial && limits_.stepLeads > 0) WalkTutorial();
        return Finish();
    }

private:
    // The same text, log line or crash is told once, with the shortest path to it; so is the same
    // dead end: the same last tap leading to the same screen (the chat button from any state of
    // the map), the same step stranded on the same screen (what else a stranded player taps there
    // is the same fault), and the same control answering after the same move.
    void Add(FindingKind kind, std::string detail, const Path& path, std::string screen, std::uint64_t screenKey = 0) {
        const std::string told = kind == FindingKind::DeadEnd
                                     ? std::string(LastTap(path)) + " to screen " + std::to_string(screenKey)
                                 : kind == FindingKind::StrandedStep ? detail + " on screen " + std::to_string(screenKey)
                                 : kind == FindingKind::AnsweredAfterClose ? detail.substr(0, detail.find('\n'))
                                                                           : detail;
        if (!told_.insert(std::to_string(static_cast<int>(kind)) + " " + told).second) return;
        walk_.findings.push_back(Found(kind, std::move(detail), start_.name, path, std::move(screen)));
    }

    // How the walk reached a state: from which state, and whether by one of that state's ways out.
    struct Reached {
        const Node* from = nullptr;
        bool wayOut = false;
    };

    // A state reached: its problems, and (when new) its way home.
    void Accept(const json& state, const Path& path, Reached reached, std::vector<Node>& next) {
        const int depth = reached.from ? reached.from->depth + 1 : 0;
        const std::string text = state.value("text", std::string());
        for (const auto& button : state.at("buttons")) buttonsSeen_.insert(button.get<std::string>());
        for (const auto& key : state.value("countdowns", json::array())) memory_.countdowns.insert(key.get<std::string>());
        for (const json& problem : state.at("problems"))
            Add(static_cast<FindingKind>(problem.at("kind").get<int>()), problem.at("detail").get<std::string>(), path, text,
                state.at("screen").get<std::uint64_t>());
        const auto fingerprint = state.at("fingerprint").get<std::uint64_t>();
        if (memory_.states.count(fingerprint) || !state.contains("home")) {
            Trace("seen", fingerprint, path);
            return;
        }
        Coverage& coverage = walk_.coverage;
        if (coverage.states >= limits_.states) {
            coverage.stoppedByBudget = true;
            return;
        }
        memory_.states.insert(fingerprint);
        screens_.insert(state.at("screen").get<std::uint64_t>());
        ++coverage.states;
        coverage.deepest = std::max(coverage.deepest, depth);
        // A dead end is walked on all the same: what the player can still tap there is part of
        // the game, and shows which of its ways out strands them. It is told where the walk
        // came to it from a state with a way home, or by a way out of a dead end (the close of
        // a window that strands); the rest of what a stranded player can tap is the same fault.
        const bool deadEnd = !state.at("home").get<bool>();
        std::string how = deadEnd ? "dead end" : "home by";
        for (const auto& command : state.value("way", json::array())) how += " " + command.get<std::string>() + ";";
        Trace(std::to_string(depth) + " " + how, fingerprint, path);
        const bool fromDeadEnd = reached.from && reached.from->deadEnd;
        if (deadEnd && (!fromDeadEnd || reached.wayOut))
            Add(FindingKind::DeadEnd, DeadEndDetail(limits_, state), path, text, state.at("screen").get<std::uint64_t>());
        if (depth < limits_.depth)
            next.push_back({path, fingerprint, state.at("screen").get<std::uint64_t>(), state.at("scene").get<std::string>(),
                            depth, deadEnd, std::nullopt});
    }

    void WalkTutorial() {
        const StepWalkOutcome steps = WalkTheSteps(game_, limits_.times, limits_.jobs, limits_.stepLeads, limits_.stepGaps);
        Coverage& coverage = walk_.coverage;
        coverage.stepActions = steps.actions;
        coverage.stepTaps = steps.lateTaps;
        coverage.stepStates = steps.states;
        coverage.stepControls = steps.tried;
        coverage.steps = steps.steps;
        coverage.stepsCompleted = steps.completed;
        if (limits_.trace)
            for (const std::string& step : steps.steps) walk_.trace.push_back("along the tutorial's way: " + step);
        for (const StepFinding& found : steps.found)
            Add(found.problem.kind, found.problem.detail, found.path, found.screen, found.screenKey);
    }

    // With the trace on, a line: what the walk made of a state, its fingerprint, its path.
    void Trace(const std::string& what, std::uint64_t fingerprint, const Path& path) {
        if (!limits_.trace) return;
        char id[24];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(fingerprint));
        std::string line = what + " [" + id + "]:";
        for (const std::string& command : path) line += " " + command + ";";
        walk_.trace.push_back(line);
    }

    // Within a depth the states on screens the walk has not expanded yet go first, one a screen,
    // so that the state budget buys the most screens.
    std::vector<Node> NewScreensFirst(std::vector<Node> level) {
        std::vector<Node> ordered, rest;
        for (Node& node : level) {
            if (expandedScreens_.insert(node.screen).second) ordered.push_back(std::move(node));
            else rest.push_back(std::move(node));
        }
        ordered.insert(ordered.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        return ordered;
    }

    // Whether the walk tries the quick player's moves after this outcome of the node's: a tap
    // that opened something (a new screen, not by a way out), once a walk for the same button
    // on the same screen.
    bool QuickAfter(const Node& node, const json& outcome) {
        const QuickMoves& quick = limits_.quick;
        if (quick.scope == QuickMoves::Scope::None || !outcome.contains("screen") || outcome.at("wayOut").get<bool>())
            return false;
        if (!quick.starts.empty() && std::find(quick.starts.begin(), quick.starts.end(), start_.name) == quick.starts.end())
            return false;
        const std::string button = outcome.at("button").get<std::string>();
        if (button.empty() || outcome.at("screen").get<std::uint64_t>() == node.screen) return false;
        if (quick.scope == QuickMoves::Scope::MapButtonsAtTheStart && (node.depth != 0 || !IsMapButton(button)))
            return false;
        return quickOpenings_.insert(std::to_string(node.screen) + " " + button).second;
    }

    // A quick try's results: each checked as any state is, and walked on from no further.
    void MergeQuick(const Node& node, const json& outcomes) {
        Coverage& coverage = walk_.coverage;
        for (const json& outcome : outcomes) {
            Path path = node.path;
            for (const auto& command : outcome.at("commands")) path.push_back(command.get<std::string>());
            if (outcome.contains("refused")) continue;
            ++coverage.quickTaps;
            if (outcome.contains("crash")) {
                Add(FindingKind::Crash, outcome.at("crash").get<std::string>(), path, outcome.value("error", std::string()));
                continue;
            }
            if (outcome.contains("quit")) {
                Add(FindingKind::GameEnded, "the game ended after a quick " + std::string(LastTap(path)), path, "");
                continue;
            }
            const std::string text = outcome.value("text", std::string());
            for (const json& problem : outcome.at("problems"))
                Add(static_cast<FindingKind>(problem.at("kind").get<int>()), problem.at("detail").get<std::string>(), path, text);
            const auto fingerprint = outcome.at("fingerprint").get<std::uint64_t>();
            if (!memory_.states.count(fingerprint) && quickSeen_.insert(fingerprint).second) ++coverage.quickStates;
            std::string how = "quick";
            if (outcome.contains("home")) {
                const bool deadEnd = !outcome.at("home").get<bool>();
                how += deadEnd ? " dead end" : " home by";
                for (const auto& command : outcome.value("way", json::array())) how += " " + command.get<std::string>() + ";";
                if (deadEnd)
                    Add(FindingKind::DeadEnd, DeadEndDetail(limits_, outcome), path, text, outcome.at("screen").get<std::uint64_t>());
            }
            Trace(how, fingerprint, path);
        }
    }

    // The taps after a move's close that what it ended took.
    void MergeLate(const Node& node, const json& outcome) {
        if (!outcome.contains("closeKey")) return;
        memory_.closes.insert(outcome.at("closeKey").get<std::string>());
        ++walk_.coverage.closes;
        walk_.coverage.closeTaps += outcome.at("lateTaps").get<int>();
        for (const json& late : outcome.at("late")) {
            const LateTap tap = LateTap::FromJson(late);
            Path path = node.path;
            path.insert(path.end(), tap.commands.begin(), tap.commands.end());
            Add(FindingKind::AnsweredAfterClose, tap.Detail(), path, tap.screen, tap.screenKey);
        }
    }

    void Merge(const Node& node, const json& expansion, std::vector<Node>& next) {
        if (walk_.coverage.stoppedByBudget) return;
        if (expansion.contains("crash")) {
            Add(FindingKind::Crash, "replaying the path: " + expansion.at("crash").get<std::string>(), node.path,
                expansion.value("error", std::string()));
            return;
        }
        if (expansion.contains("replay")) {
            Add(FindingKind::Unreplayable, expansion.at("replay").get<std::string>(), node.path, "");
            return;
        }
        if (expansion.contains("quick")) {
            MergeQuick(node, expansion.at("quick"));
            return;
        }
        for (const json& outcome : expansion.at("outcomes")) {
            // Past the budget nothing more counts, whichever copies had their answers ready:
            // the walk tells what a walk that stopped there would have told.
            if (walk_.coverage.stoppedByBudget) return;
            Path path = node.path;
            for (const auto& command : outcome.at("commands")) path.push_back(command.get<std::string>());
            if (outcome.contains("refused")) {
                if (limits_.trace) walk_.trace.push_back("refused: " + outcome.at("refused").get<std::string>());
                continue;
            }
            if (const auto button = outcome.at("button").get<std::string>(); !button.empty())
                buttonsTapped_.insert(node.scene + ": " + button);
            if (outcome.contains("quit")) {
                // The back key ends the game by design; nothing else a player taps should.
                const std::string first = outcome.at("commands").at(0).get<std::string>();
                if (first != "key escape") Add(FindingKind::GameEnded, "the game ended after " + first, path, "");
                continue;
            }
            if (outcome.contains("crash")) {
                Add(FindingKind::Crash, outcome.at("crash").get<std::string>(), path, outcome.value("error", std::string()));
                continue;
            }
            Accept(outcome, path, {&node, outcome.at("wayOut").get<bool>()}, next);
            MergeLate(node, outcome);
            if (QuickAfter(node, outcome)) {
                ++walk_.coverage.quickOpenings;
                for (const int gap : limits_.quick.gaps) {
                    Node quick = node;
                    quick.quick = Quick{outcome.at("commands").get<Path>(), outcome.at("button").get<std::string>(), gap};
                    // The opening's own commands, without the wait its settling took.
                    quick.quick->first.pop_back();
                    quickNext_.push_back(std::move(quick));
                }
            }
        }
    }

    // Expands the states of one depth, `jobs` copies at a time, merging their answers in the
    // level's order so that every run of the walk tells the same story.
    std::vector<Node> ExpandLevel(const std::vector<Node>& level) {
        std::vector<Node> next;
        ForkedChild::RunEach(
            level.size(),
            [&](std::size_t i) -> std::function<std::string()> {
                return [&, i] {
                    const Node& node = level[i];
                    return (node.quick ? QuickExpand(game_, node, memory_, limits_) : Expand(game_, node, memory_, limits_))
                        .dump();
                };
            },
            limits_.jobs, kExpandTimeLimit,
            [&](std::size_t i, ChildEnd end) {
                Merge(level[i], AnswerOf(end), next);
                return !walk_.coverage.stoppedByBudget;
            });
        return walk_.coverage.stoppedByBudget ? std::vector<Node>{} : next;
    }

    StartWalk Finish() {
        walk_.coverage.screens = static_cast<int>(screens_.size());
        walk_.coverage.buttonsSeen.assign(buttonsSeen_.begin(), buttonsSeen_.end());
        walk_.coverage.buttonsTapped.assign(buttonsTapped_.begin(), buttonsTapped_.end());
        return walk_;
    }

    CrawlGame& game_;
    const StartProfile& start_;
    const WalkLimits& limits_;
    StartWalk walk_;
    Memory memory_;
    std::set<std::uint64_t> screens_;
    std::set<std::uint64_t> expandedScreens_;
    std::set<std::string> buttonsSeen_;
    std::set<std::string> buttonsTapped_;
    std::set<std::string> told_;
    std::set<std::string> quickOpenings_;
    std::set<std::uint64_t> quickSeen_;
    std::vector<Node> quickNext_;
};

}

Crawler::Crawler(WalkLimits limits, GameSetup setup) : limits_(std::move(limits)), setup_(std::move(setup)) {}

StartWalk Crawler::Walk(const StartProfile& start) const {
    const auto began = std::chrono::steady_clock::now();
    const ChildEnd end = ForkedChild::Run(
        [&] {
            CrawlGame game(limits_.seed, setup_);
            return WalkJson(Walker(game, start, limits_).Run()).dump();
        },
        0);
    StartWalk walk;
    const json answer = AnswerOf(end);
    if (answer.contains("crash")) {
        walk.start = start.name;
        walk.findings.push_back({FindingKind::Crash, "the walk itself: " + answer.at("crash").get<std::string>(),
                                 start.name, {}, answer.value("error", std::string()), {}});
    } else {
        walk = WalkFrom(answer);
    }
    walk.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (limits_.preset != WalkPreset::Custom) {
        const CoverageFloor& floor = limits_.preset == WalkPreset::Short ? start.shortWalk : start.longWalk;
        if (std::string shortfall = BelowFloor(walk.coverage.states, walk.coverage.screens, floor); !shortfall.empty())
            walk.findings.push_back({FindingKind::BelowFloor, std::move(shortfall), start.name, {}, {}, {}});
    }
    return walk;
}

std::vector<Finding> Crawler::CheckPath(const StartProfile& start, const Path& path) const {
    const ChildEnd end = ForkedChild::Run(
        [&] {
            CrawlGame game(limits_.seed, setup_);
            StartWalk walk;
            walk.start = start.name;
            Path all = start.commands;
            all.insert(all.end(), path.begin(), path.end());
            const CrawlGame::Ran ran = game.Run(all);
            if (!ran.done || ran.quit) {
                walk.findings.push_back({FindingKind::Unreplayable, ran.quit ? "the game ended" : ran.error, start.name,
                                         path, {}, {}});
                return WalkJson(walk).dump();
            }
            Memory memory;
            const json state = Evaluate(game, game.Read(), 0, true, limits_, memory);
            const std::string text = state.value("text", std::string());
            for (const json& problem : state.at("problems"))
                walk.findings.push_back(Found(static_cast<FindingKind>(problem.at("kind").get<int>()),
                                              problem.at("detail").get<std::string>(), start.name, path, text));
            if (!state.at("home").get<bool>())
                walk.findings.push_back(Found(FindingKind::DeadEnd, DeadEndDetail(limits_, state), start.name, path, text));
            return WalkJson(walk).dump();
        },
        kCheckTimeLimit);
    const json answer = AnswerOf(end);
    if (answer.contains("crash"))
        return {{FindingKind::Crash, answer.at("crash").get<std::string>(), start.name, path,
                 answer.value("error", std::string()), {}}};
    return WalkFrom(answer).findings;
}

}
