#include "tests/crawler/LateTaps.h"

#include "tests/crawler/Finding.h"
#include "tests/crawler/ForkedChild.h"

#include <algorithm>

namespace crawler {

namespace {

using nlohmann::json;

// A copy that plays the move and its gaps' taps, and one that plays one tap, give up after this long.
constexpr unsigned kGapsTimeLimit = 1800;
constexpr unsigned kTapTimeLimit = 300;

// In the copy that played the move and a gap: each candidate tapped in a copy of its own, and what
// those that led elsewhere than the move alone changed.
json TapsOfTheGap(CrawlGame& game, int gap, const LateBaseline& alone, const MoveTimes& times,
                  const LateCandidates& candidates, int& taps) {
    const ScreenReading screen = ScreenReading::Of(game.runtime(), false);
    json answered = json::array();
    for (const auto& [widget, what] : candidates(game, screen)) {
        const Move tap{{TapOf(screen, screen.widgets[widget])}, screen.widgets[widget].name};
        ++taps;
        const ChildEnd end = ForkedChild::Run(
            [&] {
                const CrawlGame::Ran ran = game.Play(tap, times);
                if (!ran.done || ran.quit) return json(nullptr).dump();
                const ScreenReading after = game.Read();
                const Banks banks = Banks::Of(game.runtime());
                if (after.Fingerprint() == alone.fingerprint && banks == alone.banks) return json(nullptr).dump();
                return json{{"commands", ran.commands}, {"banks", banks == alone.banks ? "" : banks.ChangesFrom(alone.banks)},
                            {"text", after.text}, {"screen", after.ScreenKey()}}
                    .dump();
            },
            kTapTimeLimit);
        // A tap that crashes the game is met where the walk taps it settled; here it tells nothing.
        json result = end.Finished() ? json::parse(end.output, nullptr, false) : json();
        if (!result.is_object()) continue;
        result["what"] = what;
        result["gap"] = gap;
        answered.push_back(std::move(result));
    }
    return answered;
}

}

std::string LateTap::Detail() const {
    const bool one = gaps.size() == 1 && gaps.front() == 1;
    return what + "\nat " + Enumerated(gaps) + (one ? " frame" : " frames") + " after it" +
           (banks.empty() ? "; the banks as after the move alone" : "; against the move alone: " + banks);
}

json LateTap::Json() const {
    return {{"what", what}, {"gaps", gaps}, {"commands", commands}, {"banks", banks}, {"text", screen}, {"screen", screenKey}};
}

LateTap LateTap::FromJson(const json& j) {
    LateTap tap;
    tap.what = j.at("what").get<std::string>();
    tap.gaps = j.at("gaps").get<std::vector<int>>();
    tap.commands = j.at("commands").get<std::vector<std::string>>();
    tap.banks = j.at("banks").get<std::string>();
    tap.screen = j.at("text").get<std::string>();
    tap.screenKey = j.at("screen").get<std::uint64_t>();
    return tap;
}

std::vector<LateTap> LateTaps(CrawlGame& game, const std::vector<std::string>& move, const std::vector<int>& gaps,
                              const LateBaseline& alone, const MoveTimes& times, const LateCandidates& candidates,
                              int& taps) {
    std::vector<int> ordered = gaps;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    // One copy plays the move and runs on from gap to gap: reading the screen and tapping in copies
    // of its own leave it where a copy that ran the move and that many frames would be.
    const ChildEnd end = ForkedChild::Run(
        [&] {
            json answered = json::array();
            int tapped = 0;
            CrawlGame::Ran ran = game.Run(move);
            int ranFrames = 0;
            for (const int gap : ordered) {
                if (ran.done && !ran.quit) ran = game.Run({"frames " + std::to_string(gap - ranFrames)});
                if (!ran.done || ran.quit) break;
                ranFrames = gap;
                for (json& entry : TapsOfTheGap(game, gap, alone, times, candidates, tapped))
                    answered.push_back(std::move(entry));
            }
            return json{{"taps", tapped}, {"answered", answered}}.dump();
        },
        kGapsTimeLimit);
    std::vector<LateTap> late;
    const json result = end.Finished() ? json::parse(end.output, nullptr, false) : json();
    if (!result.is_object()) return late;
    taps += result.at("taps").get<int>();
    for (const json& answered : result.at("answered")) {
        const std::string what = answered.at("what").get<std::string>();
        const int gap = answered.at("gap").get<int>();
        auto known = std::find_if(late.begin(), late.end(), [&](const LateTap& tap) { return tap.what == what; });
        if (known != late.end()) {
            // Of several controls of one name, the first tells it.
            if (known->gaps.back() != gap) known->gaps.push_back(gap);
            continue;
        }
        LateTap tap;
        tap.what = what;
        tap.gaps = {gap};
        tap.commands = move;
        tap.commands.push_back("frames " + std::to_string(gap));
        for (const auto& command : answered.at("commands")) tap.commands.push_back(command.get<std::string>());
        tap.banks = answered.at("banks").get<std::string>();
        tap.screen = answered.at("text").get<std::string>();
        tap.screenKey = answered.at("screen").get<std::uint64_t>();
        late.push_back(std::move(tap));
    }
    return late;
}

}
