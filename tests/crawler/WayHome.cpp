/*
 * Searches depth first for commands that lead from a screen to home, without moving the caller's
 * game. Each move is played in a forked child, which searches on from where it landed and sends
 * its commands back as JSON. The first way found is returned, which need not be the shortest.
 */
#include "tests/crawler/WayHome.h"

#include "tests/crawler/ForkedChild.h"

#include <nlohmann/json.hpp>

#include <set>

namespace crawler {

namespace {

// A copy that tries one move of a way home gives up after this long.
constexpr unsigned kHomeMoveTimeLimit = 300;

std::optional<std::vector<std::string>> Search(CrawlGame& game, const ScreenReading& here, int moves,
                                               const MoveTimes& times, std::set<std::uint64_t> passed) {
    // Being home yields an empty way, distinct from nullopt for no way, and is checked before the
    // move limit so that the last move may arrive.
    if (IsHome(here)) return std::vector<std::string>{};
    if (moves <= 0) return std::nullopt;
    passed.insert(here.Fingerprint());
    for (const Move& move : HomeMoves(here, times)) {
        const ChildEnd end = ForkedChild::Run(
            [&] {
                nlohmann::json answer = nullptr;
                const CrawlGame::Ran ran = game.Play(move, times);
                if (!ran.done || ran.quit) return answer.dump();
                const ScreenReading next = game.Read();
                // A screen already passed on this branch is dropped, or the search would circle
                // until its moves ran out.
                if (passed.count(next.Fingerprint())) return answer.dump();
                if (auto rest = Search(game, next, moves - 1, times, passed)) {
                    std::vector<std::string> way = ran.commands;
                    way.insert(way.end(), rest->begin(), rest->end());
                    answer = way;
                }
                return answer.dump();
            },
            kHomeMoveTimeLimit);
        // A copy that crashed found no way; the walk reports the crash where it takes that move.
        if (!end.Finished()) continue;
        const nlohmann::json answer = nlohmann::json::parse(end.output, nullptr, false);
        if (answer.is_array()) return answer.get<std::vector<std::string>>();
    }
    return std::nullopt;
}

}

std::optional<std::vector<std::string>> WayHome(CrawlGame& game, const ScreenReading& here, int moves,
                                                const MoveTimes& times) {
    return Search(game, here, moves, times, {});
}

}
