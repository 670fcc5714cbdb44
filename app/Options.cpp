/*
 * Turns the argument list into one Options value in a single pass from left to right, and stops at
 * the first bad argument with its message in error. An option with a value takes the argument
 * after it, and numbers and the server address must pass their checks before the pass goes on. An
 * option given twice keeps its last value, and one not given stays empty, which lets a caller tell
 * "not given" from a number such as 0.
 */
#include "app/Options.h"

#include "app/NumberArgs.h"

#include "core/flow/InactivityTimer.h"

#include <engine/net/TcpLink.h>
#include <engine/text/NumberText.h>

#include <charconv>
#include <limits>

namespace stallwend::app {

namespace {
constexpr double kMaxIdleLimit = 3600;
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so that the loop's own ++i then passes both. It takes whatever
        // comes next: in "--script --help" the script's name is "--help".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // Reached by an argument that is there but empty; a missing one has already failed in
            // value().
            if (v.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // With no max given the whole 64-bit range is allowed: 18446744073709551615 passes,
            // and one more is refused.
            o.seed = ParseWholeNumber(v);
            if (!o.seed) {
                error = "--seed takes a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                        ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // The limit is the largest long, so the cast below cannot change the number.
            const auto frames = ParseWholeNumber(v, std::numeric_limits<long>::max());
            if (!frames) {
                error = "--frames takes a whole number of 0 or more, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = static_cast<long>(*frames);
        } else if (a == "--idle-limit") {
            if (!value(v)) return std::nullopt;
            o.idleLimit = ParseDecimal(v);
            // ParseDecimal lets 0 through, so the lower bound is kept here: "0" is refused, "0.5"
            // and "3600" pass, "3600.5" is refused.
            if (!o.idleLimit || !(*o.idleLimit > 0) || *o.idleLimit > kMaxIdleLimit) {
                error = "--idle-limit takes seconds above 0, at most " + std::to_string(static_cast<int>(kMaxIdleLimit)) +
                        ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--server") {
            if (!value(v)) return std::nullopt;
            // ValidServer writes the message itself, so error is left as it is.
            if (!ValidServer(v, error)) return std::nullopt;
            o.server = v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

// Only the answer of ParseAddress counts here: host and port are locals that end with the call,
// and Parse stores the address as it was typed.
bool Options::ValidServer(const std::string& address, std::string& error) {
    std::string host;
    std::uint16_t port = 0;
    if (engine::net::TcpLink::ParseAddress(address, host, port)) return true;
    error = "--server takes HOST:PORT (a port from 1 to 65535), not '" + address + "'";
    return false;
}

// The idle limit's default comes from InactivityTimer's constant, so the help follows a change
// there, while the seed's range is written out by hand.
std::string Options::Usage() {
    return "usage: stallwend [--data-dir DIR] [--seed N] [--frames N] [--script FILE] [--server HOST:PORT]\n"
           "                 [--idle-limit S] [--help]\n"
           "  --data-dir DIR  where the stores live (default $STALLWEND_DATA_DIR, else\n"
           "                  $XDG_DATA_HOME/stallwend, else ~/.local/share/stallwend)\n"
           "  --seed N        seed of the random source, a whole number from 0 to 18446744073709551615\n"
           "                  (default: from the clock)\n"
           "  --frames N      stop after N frames\n"
           "  --script FILE   run the commands of FILE with a simulated clock, printing each screen\n"
           "  --server HOST:PORT  play online through that stallwend-server (default $STALLWEND_SERVER;\n"
           "                  commands and scripts then run in step with the wall clock)\n"
           "  --idle-limit S  seconds without a touch after which an online game leaves its room and\n"
           "                  plays offline (default " +
           engine::NumberText::Default(QuillmoorGames::Stallwend::InactivityTimer::kDefaultLimitSeconds) + ")\n"
           "exit status: 0 done, 1 the script cannot be read, 2 a script line failed, 64 a bad option,\n"
           "             74 the game ended with changes it could not save,\n"
           "             75 another copy of the game uses the data folder\n";
}

}
