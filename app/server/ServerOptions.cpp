/*
 * Turns the server's argument list into the settings that TcpServer takes. Parse checks each
 * argument in a fixed order: help, then whether the name is known, then whether a value follows,
 * then the value itself. The helpers convert and range-check a value, and write the setting only
 * when it passes, or else the message. The first failure ends the parse with no result, so a
 * caller never sees settings that are half filled in.
 */
#include "app/server/ServerOptions.h"

#include <engine/text/NumberText.h>

#include <charconv>

namespace stallwend::server {

namespace {
// Must stay within an int, since ParseCount casts to one after testing against it.
constexpr long kMaxCount = 1'000'000;
constexpr double kMaxSeconds = 3600;

// Number picks the from_chars overload: long takes a minus and digits, double also a fraction and
// an exponent. Both tests are needed, because from_chars stops at the first character it cannot
// use and still reports success: "80x" gives 80 with end at the "x".
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A count from 0 (no limit) up.
bool ParseCount(const std::string& option, const std::string& text, int& out, std::string& error) {
    long number = 0;
    // The minus sign parses, so "-1" is refused by the range test and not by ParseNumber.
    if (!ParseNumber(text, number) || number < 0 || number > kMaxCount) {
        error = option + " takes a whole number from 0 to " + std::to_string(kMaxCount) + ", not '" + text + "'";
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool ParseSeconds(const std::string& option, const std::string& text, double& out, std::string& error) {
    double seconds = 0;
    // from_chars reads "nan" as a number, and a test for seconds <= 0 would let it through;
    // !(seconds > 0) does not. "inf" fails the upper bound, and "1e3" passes as 1000.
    if (!ParseNumber(text, seconds) || !(seconds > 0) || seconds > kMaxSeconds) {
        error = option + " takes seconds above 0, at most " + std::to_string(static_cast<int>(kMaxSeconds)) + ", not '" +
                text + "'";
        return false;
    }
    out = seconds;
    return true;
}
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    // A reference, so what is set through s lands in the o that is returned.
    engine::net::TcpServer::Options& s = o.server;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // The name is tested before a value is looked for, so a mistyped last option is reported
        // as unknown and not as lacking a value. A new option with a value needs its name here and
        // a branch of its own below, or it would be taken for --idle-timeout.
        if (a != "--bind" && a != "--port" && a != "--max-clients" && a != "--max-per-address" && a != "--frame-timeout" &&
            a != "--idle-timeout") {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Taken even when it starts with dashes; the ++i keeps it from being read as the next
        // option.
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--bind") {
            if (v.empty()) {
                error = "--bind needs an address";
                return std::nullopt;
            }
            s.bind = v;
        } else if (a == "--port") {
            long number = 0;
            // The range is tested on the long, so 65536 is refused, where the cast alone would
            // wrap it to 0.
            if (!ParseNumber(v, number) || number < 0 || number > 65535) {
                error = "--port takes a port number from 0 to 65535, not '" + v + "'";
                return std::nullopt;
            }
            s.port = static_cast<std::uint16_t>(number);
        } else if (a == "--max-clients") {
            ok = ParseCount(a, v, s.maxConnections, error);
        } else if (a == "--max-per-address") {
            ok = ParseCount(a, v, s.maxPerAddress, error);
        } else if (a == "--frame-timeout") {
            ok = ParseSeconds(a, v, s.frameTimeout, error);
        } else {
            // Only --idle-timeout is left here, as the list above turned other names away.
            ok = ParseSeconds(a, v, s.idleTimeout, error);
        }
        // The helper that failed has already set error.
        if (!ok) return std::nullopt;
    }
    return o;
}

std::string ServerOptions::Usage() {
    // The limits and time-outs in the text are read from a default-made Options, so the help
    // follows when those defaults change; the address and port defaults are written out by hand.
    const engine::net::TcpServer::Options d;
    auto seconds = [](double s) { return engine::NumberText::Default(s); };
    return "usage: stallwend-server [--bind ADDR] [--port N] [--max-clients N] [--max-per-address N]\n"
           "                        [--frame-timeout S] [--idle-timeout S] [--help]\n"
           "  --bind ADDR            the address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
           "  --port N               the TCP port (default 0: a free one, printed on the first line)\n"
           "  --max-clients N        the most connections open at once (default " +
           std::to_string(d.maxConnections) +
           "; 0: no limit); one more is\n"
           "                         refused with \"max users reached\"\n"
           "  --max-per-address N    the most connections open from one address, an IPv6 /64 counting as one\n"
           "                         (default " +
           std::to_string(d.maxPerAddress) +
           "; 0: no limit); one more is refused the same way\n"
           "  --frame-timeout S      seconds a message may take to arrive whole once it began (default " +
           seconds(d.frameTimeout) +
           ")\n"
           "  --idle-timeout S       seconds a connection may send nothing at all (default " + seconds(d.idleTimeout) +
           ";\n"
           "                         a connected client pings every " + seconds(engine::net::wire::kPingInterval) +
           " s)\n"
           "A connection over a time-out is dropped, with the reason on its line.\n"
           "Prints the port on its first line, then one line per connect, join, refusal and drop.\n"
           "SIGINT and SIGTERM stop it.\n";
}

}
