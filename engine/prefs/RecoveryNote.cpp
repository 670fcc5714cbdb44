/*
 * Turns a recovery note into a small text file and back. Write builds the full text in memory
 * before handing it to WriteWhole, while Read takes the lines in whatever order they come and
 * rejects the whole note when a cause, outcome or time does not parse. Both sides share the field
 * names and the words for causes and outcomes, so a change on one side needs its match on the
 * other.
 */
#include "engine/prefs/RecoveryNote.h"

#include "engine/prefs/FileSync.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::prefs {

namespace {

const char* CauseName(OpenRecovery::Cause cause) { return cause == OpenRecovery::Cause::Missing ? "missing" : "damaged"; }

const char* OutcomeName(OpenRecovery::Outcome outcome) {
    switch (outcome) {
    case OpenRecovery::Outcome::Restored: return "restored";
    case OpenRecovery::Outcome::StartedAfresh: return "started-afresh";
    case OpenRecovery::Outcome::ReadFromCopy: return "read-from-copy";
    case OpenRecovery::Outcome::NewGameForRun: return "new-game-for-run";
    }
    return "";
}

// Searches by way of OutcomeName, so the words are spelled in one place. A new outcome must join
// this list too, or a note holding it reads as none.
std::optional<OpenRecovery::Outcome> OutcomeNamed(const std::string& name) {
    for (const auto outcome : {OpenRecovery::Outcome::Restored, OpenRecovery::Outcome::StartedAfresh,
                               OpenRecovery::Outcome::ReadFromCopy, OpenRecovery::Outcome::NewGameForRun})
        if (name == OutcomeName(outcome)) return outcome;
    return std::nullopt;
}

}

std::optional<RecoveryNote::Note> RecoveryNote::Read(const std::filesystem::path& file) {
    std::ifstream in(PathOf(file), std::ios::binary);
    if (!in) return std::nullopt;
    Note note;
    bool caused = false;
    std::string line;
    // One field a line: its name, a space, its value (a path takes the rest of the line).
    while (std::getline(in, line)) {
        // Only the first space splits: "kept /my saves/a.db" gives "kept" and "/my saves/a.db".
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string name = line.substr(0, space), value = line.substr(space + 1);
        if (name == "cause") {
            if (value != "damaged" && value != "missing") return std::nullopt;
            note.recovery.cause = value == "missing" ? OpenRecovery::Cause::Missing : OpenRecovery::Cause::Damaged;
            caused = true;
        } else if (name == "outcome") {
            const auto outcome = OutcomeNamed(value);
            if (!outcome) return std::nullopt;
            note.recovery.outcome = *outcome;
            // The outcome line itself carries this flag, as Write leaves the line out while
            // undecided.
            note.decided = true;
        } else if (name == "kept") {
            note.recovery.keptAt = value;
        } else if (name == "copy") {
            note.recovery.copyKeptAt = value;
        } else if (name == "made") {
            char* end = nullptr;
            const long long seconds = std::strtoll(value.c_str(), &end, 10);
            // The whole value must be a number: "120x" stops at the x and an empty value converts
            // nothing, so either rejects the note.
            if (end == value.c_str() || *end != '\0') return std::nullopt;
            note.recovery.copyMade = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
        }
    }
    // Without this, an empty file would pass for a note with the default cause.
    if (!caused) return std::nullopt;
    return note;
}

std::string RecoveryNote::Write(const std::filesystem::path& file, const Note& note) {
    std::ostringstream text;
    text << "cause " << CauseName(note.recovery.cause) << "\n";
    if (note.decided) text << "outcome " << OutcomeName(note.recovery.outcome) << "\n";
    if (!note.recovery.keptAt.empty()) text << "kept " << note.recovery.keptAt.string() << "\n";
    if (!note.recovery.copyKeptAt.empty()) text << "copy " << note.recovery.copyKeptAt.string() << "\n";
    // The clock's epoch stands for no known time. Fractions are dropped: 12.7 seconds is written
    // as 12.
    if (note.recovery.copyMade != std::chrono::system_clock::time_point{})
        text << "made "
             << std::chrono::duration_cast<std::chrono::seconds>(note.recovery.copyMade.time_since_epoch()).count()
             << "\n";
    return WriteWhole(PathOf(file), file.string() + TemporarySuffix, text.str());
}

void RecoveryNote::Remove(const std::filesystem::path& file) { RemoveWhole(PathOf(file), file.string() + TemporarySuffix); }

}
