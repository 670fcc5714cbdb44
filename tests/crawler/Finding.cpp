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
    }
    return "?";
}

}
