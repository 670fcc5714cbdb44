/*
 * Turns the pieces of a finding into words for a reader: a kind into a fixed phrase, a list into
 * an English enumeration, a path into its last tap. The functions keep no state, and the number
 * form of Enumerated converts its input and hands it to the string form.
 */
#include "tests/crawler/Finding.h"

namespace crawler {

std::string_view KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::DeadEnd: return "dead end";
    case FindingKind::RawText: return "raw text";
    case FindingKind::LogLine: return "log line";
    case FindingKind::Crash: return "crash";
    case FindingKind::NotAGame: return "not a game scene";
    case FindingKind::GameEnded: return "game ended";
    case FindingKind::Unreplayable: return "unreplayable";
    case FindingKind::WindowOverView: return "window over a view";
    case FindingKind::TwoWindows: return "two windows";
    case FindingKind::CoveredArrow: return "arrow at a covered control";
    case FindingKind::StillCountdown: return "countdown standing still";
    case FindingKind::BelowFloor: return "below the coverage floor";
    case FindingKind::StrandedStep: return "stranded step";
    case FindingKind::SpentOutsideStep: return "spent outside the step";
    case FindingKind::AnsweredAfterClose: return "answered after close";
    }
    // Reached only by a value outside the cases above, such as an integer cast to the enum.
    return "?";
}

std::string Enumerated(const std::vector<std::string>& parts) {
    std::string text;
    // The last part is tested before the comma is chosen, so with two parts i = 1 already gets "
    // and ".
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

std::string Enumerated(const std::vector<int>& numbers) {
    std::vector<std::string> parts;
    for (const int number : numbers) parts.push_back(std::to_string(number));
    return Enumerated(parts);
}

// The view points into the path's own string, so the path must outlive it.
std::string_view LastTap(const std::vector<std::string>& path) {
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if (it->rfind("tap ", 0) == 0) return *it;
    return {};
}

}
