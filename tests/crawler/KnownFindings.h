#pragma once

#include "tests/crawler/Finding.h"

#include <array>
#include <string_view>
#include <vector>

namespace crawler {

// A warning or an error that the game logs on purpose where the walk goes, and why it may.
struct ExpectedLog {
    std::string_view part;
    std::string_view why;
};

// A fault the walk finds that another change is mending: it is listed, not failed on, until
// the mend lands and the entry goes.
// Each part that is not empty must match.
struct KnownFault {
    FindingKind kind;
    std::string_view start;
    // Commands that the path holds in this order ("tap Button1", "tap CloseButton"), the path's
    // last tap, a part of what the screen showed, a part of the finding's detail.
    std::array<std::string_view, 2> pathHas;
    std::string_view lastTap;
    std::string_view screenHas;
    std::string_view detail;
    // Whose point of the open work mends it, and what the fault is.
    std::string_view point;
};

// Whether the finding is the fault: every part of the fault that is not empty matches.
bool Matches(const KnownFault& fault, const Finding& finding);
// The expected log line that the line is, or nullptr.
const ExpectedLog* ExpectedLogLine(std::string_view line);
// The known fault that the finding is, or nullptr.
const KnownFault* KnownFaultOf(const Finding& finding);
// Every known fault, so that a walk can say which it no longer meets.
std::vector<const KnownFault*> KnownFaults();

}
