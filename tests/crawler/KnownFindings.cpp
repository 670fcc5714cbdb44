#include "tests/crawler/KnownFindings.h"

#include <algorithm>
#include <array>
#include <string>

namespace crawler {

namespace {

// ===== Log lines the game writes on purpose, each with why the walk meets it =====
constexpr std::array<ExpectedLog, 0> kExpectedLogs = {};

// ===== Known faults: found by the walk, being mended elsewhere; drop an entry once its mend
// has landed (merge main, rerun the long walk: it names the entries that nothing matched) =====
constexpr std::array<KnownFault, 0> kKnownFaults = {};

// Whether the path holds the commands in that order.
bool Holds(const std::vector<std::string>& path, const std::array<std::string_view, 2>& commands) {
    auto at = path.begin();
    for (std::string_view command : commands) {
        if (command.empty()) continue;
        at = std::find(at, path.end(), command);
        if (at == path.end()) return false;
        ++at;
    }
    return true;
}

}

bool Matches(const KnownFault& fault, const Finding& finding) {
    auto holds = [](const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; };
    return fault.kind == finding.kind && (fault.start.empty() || fault.start == finding.start) &&
           Holds(finding.path, fault.pathHas) && (fault.lastTap.empty() || LastTap(finding.path) == fault.lastTap) &&
           (fault.screenHas.empty() || holds(finding.screen, fault.screenHas)) &&
           (fault.detail.empty() || holds(finding.detail, fault.detail));
}

const ExpectedLog* ExpectedLogLine(std::string_view line) {
    for (const ExpectedLog& expected : kExpectedLogs)
        if (line.find(expected.part) != std::string_view::npos) return &expected;
    return nullptr;
}

std::vector<const KnownFault*> KnownFaults() {
    std::vector<const KnownFault*> faults;
    for (const KnownFault& fault : kKnownFaults) faults.push_back(&fault);
    return faults;
}

const KnownFault* KnownFaultOf(const Finding& finding) {
    for (const KnownFault& fault : kKnownFaults)
        if (Matches(fault, finding)) return &fault;
    return nullptr;
}

}
