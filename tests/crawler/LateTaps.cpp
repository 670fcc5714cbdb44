#include "tests/crawler/LateTaps.h"

#include "tests/crawler/Finding.h"
#include "tests/crawler/ForkedChild.h"

#include <algorithm>

namespace crawler {

namespace {

using nlohmann::json;

// A copy that plays a gap's taps, and one that plays one tap, give up after this long.
constexpr unsigned kGapTimeLimit = 900;
constexpr unsigned kTapTimeLimit = 300;

// In the copy of one gap: each candidate tapped in a copy of its own, and what those that led
// elsewhere than the move alone changed.
json TapsOfTheGap(CrawlGame& game, const LateBaseline& alone, const MoveTimes& times, const LateCandidates& candidates) {
    const ScreenReading screen = game.Read();
    json answered = json::array();
    int taps = 0;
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
        const json result = end.Finished() ? json::parse(end.output, nullptr, false) : json();
        if (!result.is_object()) continue;
        json entry = result;
        entry["what"] = what;
        answered.push_back(std::move(entry));
    }
    return {{"taps", taps}, {"answered", answered}};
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
    std::vector<LateTap> late;
    for (const int gap : gaps) {
        std::vector<std::string> prefix = move;
        prefix.push_back("frames " + std::to_string(gap));
        const ChildEnd end = ForkedChild::Run(
            [&] {
                const CrawlGame::Ran ran = game.Run(prefix);
                if (!ran.done || ran.quit) return json(nullptr).dump();
                return TapsOfTheGap(game, alone, times, candidates).dump();
            },
            kGapTimeLimit);
        const json result = end.Finished() ? json::parse(end.output, nullptr, false) : json();
        if (!result.is_object()) continue;
        taps += result.at("taps").get<int>();
        for (const json& answered : result.at("answered")) {
            const std::string what = answered.at("what").get<std::string>();
            auto known = std::find_if(late.begin(), late.end(), [&](const LateTap& tap) { return tap.what == what; });
            if (known != late.end()) {
                // Of several controls of one name, the first tells it.
                if (known->gaps.back() != gap) known->gaps.push_back(gap);
                continue;
            }
            LateTap tap;
            tap.what = what;
            tap.gaps = {gap};
            tap.commands = prefix;
            for (const auto& command : answered.at("commands")) tap.commands.push_back(command.get<std::string>());
            tap.banks = answered.at("banks").get<std::string>();
            tap.screen = answered.at("text").get<std::string>();
            tap.screenKey = answered.at("screen").get<std::uint64_t>();
            late.push_back(std::move(tap));
        }
    }
    return late;
}

}
