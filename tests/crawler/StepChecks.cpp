#include "tests/crawler/StepChecks.h"

#include "tests/crawler/ForkedChild.h"

#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/text/NumberText.h>

namespace crawler {

namespace {

using nlohmann::json;

// The game is run on in steps of this long while a step is waited out.
constexpr double kWaitStep = 5;
// A copy that waits a step out or replays a move's time gives up after this long.
constexpr unsigned kCopyTimeLimit = 600;

std::string Listed(const ScreenReading& screen, const StepReading& step) {
    std::string text;
    for (const std::size_t widget : step.asked) text += (text.empty() ? "" : ", ") + screen.widgets[widget].name;
    return text.empty() ? "nothing" : text;
}

}

std::vector<Problem> StrandedStep(CrawlGame& game, const ScreenReading& here) {
    const StepReading step = StepReading::Of(game.runtime(), here);
    if (!step.running || step.Answers(here)) return {};
    // In a copy: the game run on until the step has moved on or shows something to tap.
    const ChildEnd end = ForkedChild::Run(
        [&] {
            for (double waited = 0; waited < kStepWaitsAtMost; waited += kWaitStep) {
                const CrawlGame::Ran ran = game.Run({"wait " + engine::NumberText::Default(kWaitStep)});
                if (!ran.done || ran.quit) return std::string("on");
                const ScreenReading later = game.Read();
                const StepReading then = StepReading::Of(game.runtime(), later);
                if (!then.running || then.name != step.name || then.Answers(later)) return std::string("on");
            }
            return std::string("stranded");
        },
        kCopyTimeLimit);
    // A copy that crashed tells nothing of the step; the walk meets the crash where it leads.
    if (!end.Finished() || end.output != "stranded") return {};
    return {{FindingKind::StrandedStep,
             "the tutorial's step " + step.name + " runs, and nothing it asks for can be tapped (its arrow shows " +
                 Listed(here, step) + (step.hovered.empty() ? "" : ", over " + step.hovered) +
                 "), nor after " + engine::NumberText::Default(kStepWaitsAtMost) +
                 " s of the game running on: only the skip leads on"}};
}

json SpendingAfter(CrawlGame& game, std::int64_t framesBefore) {
    return {{"banks", Banks::Of(game.runtime()).Json()},
            {"frames", game.runtime().GetTime().frameCount() - framesBefore},
            {"step", StepReading::RunningStep(game.runtime())}};
}

bool ForeignTap(const ScreenReading& here, const StepReading& step, const Move& move) {
    if (!step.running || move.commands.empty()) return false;
    const std::string& first = move.commands.front();
    if (first.rfind("tap", 0) != 0 && first.rfind("drag ", 0) != 0) return false;
    if (const auto tapped = StepReading::Tapped(here, first); tapped && here.AlwaysLive(*tapped)) return false;
    return !step.AsksFor(here, move.commands);
}

std::optional<Problem> SpentOutsideStep(CrawlGame& game, const ScreenReading& here, const StepReading& step,
                                        const Banks& before, const Move& move, const json& after) {
    if (!after.contains("spending") || !ForeignTap(here, step, move)) return std::nullopt;
    const Banks tapped = Banks::FromJson(after.at("spending").at("banks"));
    if (tapped == before) return std::nullopt;
    // A step that shows nothing yet (its arrow still to come) is led on by what it waits for: a tap
    // that ends it was its own.
    if (step.asked.empty() && !step.waitsForTouch && after.at("spending").at("step") != step.name) return std::nullopt;
    // The same time without the tap, in a copy: what time alone brings is no spending of the tap.
    const auto frames = after.at("spending").at("frames").get<std::int64_t>();
    const ChildEnd end = ForkedChild::Run(
        [&] {
            const CrawlGame::Ran ran = game.Run({"frames " + std::to_string(frames)});
            return ran.done && !ran.quit ? Banks::Of(game.runtime()).Json().dump() : std::string();
        },
        kCopyTimeLimit);
    const json waited = end.Finished() ? json::parse(end.output, nullptr, false) : json();
    if (waited.is_object() && Banks::FromJson(waited) == tapped) return std::nullopt;
    const Banks untapped = waited.is_object() ? Banks::FromJson(waited) : before;
    return Problem{FindingKind::SpentOutsideStep,
                   "during the tutorial's step " + step.name + ", which asks for " + Listed(here, step) + ", " +
                       move.commands.front() + " changed " + tapped.ChangesFrom(untapped) +
                       (untapped == before ? "" : " (the same time without it: " + untapped.ChangesFrom(before) + ")")};
}

}
