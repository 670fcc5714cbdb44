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
constexpr KnownFault kKnownFaults[] = {
    {FindingKind::DeadEnd, "", "tap ChatClose", "", "",
     "wt-shell, every way out of a shell panel: the chat window's close hides the window but not through the "
     "shell's hide, so the map's buttons never come back"},
    {FindingKind::DeadEnd, "", "", "button ChatClose:", "",
     "wt-shell, every way out of a shell panel: the open chat window, whose only way out is that close"},
    {FindingKind::DeadEnd, "levelup", "tap CloseButton", "", "",
     "wt-shell, every way out of a dialog: the feedback dialogs after a level-up end the feedback only through "
     "Ok; their Close leaves the map without its buttons"},
};

bool Matches(const KnownFault& fault, const Finding& finding) {
    auto holds = [](const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; };
    return fault.kind == finding.kind && (fault.start.empty() || fault.start == finding.start) &&
           (fault.pathHas.empty() ||
            std::find(finding.path.begin(), finding.path.end(), fault.pathHas) != finding.path.end()) &&
           (fault.screenHas.empty() || holds(finding.screen, fault.screenHas)) &&
           (fault.detail.empty() || holds(finding.detail, fault.detail));
}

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
