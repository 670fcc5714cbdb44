#include "tests/crawler/StepWalk.h"

#include "tests/crawler/Banks.h"
#include "tests/crawler/ForkedChild.h"
#include "tests/crawler/LateTaps.h"
#include "tests/crawler/StepChecks.h"
#include "tests/crawler/StepReading.h"

#include "core/flow/ProfileMode.h"
#include "onboarding/race/RaceSceneEventController.h"

#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/prefs/PlainStore.h>
#include <engine/prefs/ProtectedStore.h>
#include <engine/text/NumberText.h>

#include <functional>
#include <optional>
#include <set>

namespace crawler {

namespace {

using nlohmann::json;
using Path = std::vector<std::string>;

// A copy that tries one control, or plays a step's own move to where it settles, gives up after this long.
constexpr unsigned kTryTimeLimit = 900;
// The middle of the screen, where a touch that a message waits for lands.
constexpr const char* kTouch = "tapworld 640 360";

// Both tutorials have run and the player is back on the map: the profile plays the game.
bool TutorialOver(engine::Runtime& runtime, const ScreenReading& here) {
    if (here.scene != "MainScene") return false;
    const auto mode = QuillmoorGames::Stallwend::ProfileModeKey::Read(runtime.GetPrefs());
    return mode == QuillmoorGames::Stallwend::ProfileMode::Game &&
           runtime.GetProtectedPrefs().GetBool(::RaceSceneEventController::RACING_TUTORIAL_DIRTY_KEY);
}

// The step's own move: its drag, the control its arrow points at, the touch it waits for; a
// wait while it asks for nothing (or between the tutorials' scenes).
std::vector<Move> Leads(const ScreenReading& here, const StepReading& step, const MoveTimes& times) {
    std::vector<Move> leads;
    if (step.running) {
        if (!step.drag.empty()) leads.push_back({{step.drag}, {}});
        for (const std::size_t widget : step.asked)
            if (here.widgets[widget].kind == engine::ui::DrawnWidget::Kind::Button && here.Answers(widget))
                leads.push_back({{TapOf(here, here.widgets[widget])}, here.widgets[widget].name});
        if (step.waitsForTouch) {
            if (!step.hovered.empty()) leads.push_back({{"tapworld " + step.hovered}, {}});
            leads.push_back({{kTouch}, {}});
        }
    }
    leads.push_back({{"wait " + engine::NumberText::Default(times.wait)}, {}, false});
    return leads;
}

// The controls the state shows answering, as the walk's moves tap, drag and type them.
std::vector<Move> Controls(const ScreenReading& here, const MoveTimes& times) {
    std::vector<Move> controls;
    for (Move& move : WalkMoves(here, times)) {
        const std::string& first = move.commands.front();
        if (first.rfind("tap ", 0) == 0 || first.rfind("drag ", 0) == 0) controls.push_back(std::move(move));
    }
    return controls;
}

json ProblemsJson(const std::vector<Problem>& problems) {
    json list = json::array();
    for (const Problem& problem : problems) list.push_back({{"kind", static_cast<int>(problem.kind)}, {"detail", problem.detail}});
    return list;
}

// In a copy: the control tried, and the checks of where it led.
json TryControl(CrawlGame& game, const Move& move, const MoveTimes& times) {
    const std::size_t mark = game.LogMark();
    const std::int64_t frames = game.runtime().GetTime().frameCount();
    const CrawlGame::Ran ran = game.Play(move, times);
    if (!ran.done || ran.quit) return {{"commands", ran.commands}, {"problems", json::array()}};
    const json spending = SpendingAfter(game, frames);
    const ScreenReading after = game.Read();
    std::vector<Problem> problems = ScreenProblems(after, game.LogSince(mark));
    for (Problem& problem : StrandedStep(game, after)) problems.push_back(std::move(problem));
    return {{"commands", ran.commands}, {"problems", ProblemsJson(problems)}, {"spending", spending}, {"text", after.text},
            {"screen", after.ScreenKey()}};
}

// Where a step's own move settles, from a copy: the screen and the banks, the step that runs then
// (its place in the scene; empty for none) and the controls that answer there (their places).
struct Settled {
    LateBaseline alone;
    std::string step;
    std::set<std::string> answering;
};

// None when the game does not take the move (`refused`), ends or crashes at it.
std::optional<Settled> SettleIn(CrawlGame& game, const Move& move, const MoveTimes& times, bool& refused) {
    const ChildEnd end = ForkedChild::Run(
        [&] {
            const CrawlGame::Ran ran = game.Play(move, times);
            if (!ran.done) return json{{"refused", true}}.dump();
            if (ran.quit) return json(nullptr).dump();
            const ScreenReading after = game.Read();
            json answering = json::array();
            for (std::size_t i = 0; i < after.widgets.size(); ++i)
                if (after.Answers(i) && after.widgets[i].object) answering.push_back(ObjectPath(*after.widgets[i].object));
            return json{{"fingerprint", after.Fingerprint()},
                        {"banks", Banks::Of(game.runtime()).Json()},
                        {"step", StepReading::Of(game.runtime(), after).id},
                        {"answering", answering}}
                .dump();
        },
        kTryTimeLimit);
    const json settled = end.Finished() ? json::parse(end.output, nullptr, false) : json();
    refused = settled.is_object() && settled.contains("refused");
    if (!settled.is_object() || refused) return std::nullopt;
    return Settled{{settled.at("fingerprint").get<std::uint64_t>(), Banks::FromJson(settled.at("banks"))},
                   settled.at("step").get<std::string>(), settled.at("answering").get<std::set<std::string>>()};
}

// The controls of a screen a few frames after the step's own move that must answer nothing: while
// the step that made the move still runs, none is judged; else every button and input field that
// answers but those live everywhere, those the step then running shows it asks for, and those it
// lets through as it settles that are not its target (the race's power-ups while it plays on).
// Between two steps all of them; its target before the step shows it; another step's control.
std::vector<std::pair<std::size_t, std::string>> BetweenSteps(CrawlGame& game, const ScreenReading& screen,
                                                              const StepReading& made, const std::string& move,
                                                              const Settled& settled) {
    const StepReading now = StepReading::Of(game.runtime(), screen);
    std::vector<std::pair<std::size_t, std::string>> found;
    if ((now.running && now.id == made.id) || (!now.running && settled.step.empty())) return found;
    const std::string after = " answered after " + move + " ended " + made.name;
    for (std::size_t i = 0; i < screen.widgets.size(); ++i) {
        const engine::ui::DrawnWidget& widget = screen.widgets[i];
        using Kind = engine::ui::DrawnWidget::Kind;
        const bool control = widget.kind == Kind::Button || widget.kind == Kind::Input;
        if (!control || !screen.Answers(i) || screen.AlwaysLive(i) || now.Asks(i) || !widget.object) continue;
        const bool staysLive =
            now.running && now.id == settled.step && settled.answering.count(ObjectPath(*widget.object)) > 0;
        if (staysLive && !now.Targets(i)) continue;
        if (!now.running)
            found.emplace_back(i, widget.name + after + ", before the next step ran");
        else if (now.Targets(i))
            found.emplace_back(i, widget.name + after + ": the target of " + now.name + ", before that step showed it");
        else
            found.emplace_back(i, widget.name + after + ", during " + now.name + ", which does not ask for it");
    }
    return found;
}

class StepWalker {
public:
    StepWalker(CrawlGame& game, const MoveTimes& times, int jobs, const std::vector<int>& gaps)
        : game_(game), times_(times), jobs_(jobs), gaps_(gaps) {}

    StepWalkOutcome Run(int leads) {
        std::string lastStep;
        for (int lead = 0; lead < leads; ++lead) {
            const ScreenReading here = game_.Read();
            const StepReading step = StepReading::Of(game_.runtime(), here);
            if (!step.running && TutorialOver(game_.runtime(), here)) {
                outcome_.completed = true;
                return outcome_;
            }
            if (step.running) {
                lastStep = step.name;
                if (outcome_.steps.empty() || outcome_.steps.back() != step.name) outcome_.steps.push_back(step.name);
                // A stranded step ends the way: only the skip would lead on.
                if (tried_.insert(here.Fingerprint()).second && !TryAll(here, step)) return outcome_;
            }
            if (!LeadOn(here, step)) break;
        }
        Problem unfinished;
        unfinished.kind = FindingKind::StrandedStep;
        unfinished.detail = "the tutorial did not come to its end along its own way within " + std::to_string(leads) +
                            " moves; its last step: " + (lastStep.empty() ? std::string("none") : lastStep);
        const ScreenReading last = game_.Read();
        Found({unfinished}, path_, last.text, last.ScreenKey());
        return outcome_;
    }

private:
    void Found(const std::vector<Problem>& problems, const Path& path, const std::string& screen, std::uint64_t screenKey) {
        for (const Problem& problem : problems) outcome_.found.push_back({problem, path, screen, screenKey});
    }

    // Every control of the state, each in a copy of its own, and the state's own checks; false
    // when the state is a stranded step.
    bool TryAll(const ScreenReading& here, const StepReading& step) {
        ++outcome_.states;
        const std::vector<Problem> stranded = StrandedStep(game_, here);
        Found(stranded, path_, here.text, here.ScreenKey());
        const std::vector<Move> controls = Controls(here, times_);
        std::vector<ChildEnd> ends(controls.size());
        ForkedChild::RunEach(
            controls.size(),
            [&](std::size_t i) -> std::function<std::string()> {
                return [this, &controls, i] { return TryControl(game_, controls[i], times_).dump(); };
            },
            jobs_, kTryTimeLimit,
            [&](std::size_t i, ChildEnd end) {
                ends[i] = std::move(end);
                return true;
            });
        const Banks banks = Banks::Of(game_.runtime());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            ++outcome_.tried;
            Path path = path_;
            if (!ends[i].Finished()) {
                path.insert(path.end(), controls[i].commands.begin(), controls[i].commands.end());
                Problem crash;
                crash.kind = FindingKind::Crash;
                crash.detail = ends[i].How();
                Found({crash}, path, ends[i].errorTail, 0);
                continue;
            }
            const json answer = json::parse(ends[i].output, nullptr, false);
            if (!answer.is_object()) continue;
            for (const auto& command : answer.at("commands")) path.push_back(command.get<std::string>());
            std::vector<Problem> problems;
            for (const json& problem : answer.at("problems"))
                problems.push_back({static_cast<FindingKind>(problem.at("kind").get<int>()), problem.at("detail").get<std::string>()});
            if (auto spent = SpentOutsideStep(game_, here, step, banks, controls[i], answer)) problems.push_back(*spent);
            Found(problems, path, answer.value("text", std::string()), answer.value("screen", std::uint64_t{0}));
        }
        return stranded.empty();
    }

    // After the step's own move (but a wait), the taps a few frames on of the controls that must
    // answer nothing; false when the game does not take the move.
    bool TapAfterAction(const StepReading& step, const Move& move) {
        if (gaps_.empty() || !step.running || !move.settles) return true;
        bool refused = false;
        const std::optional<Settled> settled = SettleIn(game_, move, times_, refused);
        if (!settled) return !refused;
        ++outcome_.actions;
        const LateCandidates candidates = [&](CrawlGame& game, const ScreenReading& screen) {
            return BetweenSteps(game, screen, step, MoveText(move), *settled);
        };
        const std::vector<LateTap> late =
            LateTaps(game_, move.commands, gaps_, settled->alone, times_, candidates, outcome_.lateTaps);
        for (const LateTap& tap : late) {
            Path path = path_;
            path.insert(path.end(), tap.commands.begin(), tap.commands.end());
            Found({{FindingKind::AnsweredAfterClose, tap.Detail()}}, path, tap.screen, tap.screenKey);
        }
        return true;
    }

    // Plays the first of the step's own moves that the game takes; false when none is.
    bool LeadOn(const ScreenReading& here, const StepReading& step) {
        for (const Move& move : Leads(here, step, times_)) {
            if (!TapAfterAction(step, move)) continue;
            const std::size_t mark = game_.LogMark();
            const CrawlGame::Ran ran = game_.Play(move, times_);
            if (ran.quit) return false;
            if (!ran.done) continue;
            path_.insert(path_.end(), ran.commands.begin(), ran.commands.end());
            const ScreenReading after = game_.Read();
            Found(ScreenProblems(after, game_.LogSince(mark)), path_, after.text, after.ScreenKey());
            return true;
        }
        return false;
    }

    CrawlGame& game_;
    const MoveTimes& times_;
    int jobs_;
    const std::vector<int>& gaps_;
    Path path_;
    std::set<std::uint64_t> tried_;
    StepWalkOutcome outcome_;
};

}

StepWalkOutcome WalkTheSteps(CrawlGame& game, const MoveTimes& times, int jobs, int leads, const std::vector<int>& gaps) {
    return StepWalker(game, times, jobs, gaps).Run(leads);
}

}
