#include "app/server/ServerOptions.h"

#include <charconv>

namespace stallwend::server {

namespace {
bool ParseNumber(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a != "--bind" && a != "--port" && a != "--max-clients") {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        long number = 0;
        if (a == "--bind") {
            if (v.empty()) {
                error = "--bind needs an address";
                return std::nullopt;
            }
            o.bind = v;
        } else if (a == "--port") {
            if (!ParseNumber(v, number) || number < 0 || number > 65535) {
                error = "--port takes a port number from 0 to 65535, not '" + v + "'";
                return std::nullopt;
            }
            o.port = static_cast<std::uint16_t>(number);
        } else {
            if (!ParseNumber(v, number) || number < 0 || number > 1'000'000) {
                error = "--max-clients takes a whole number from 0 to 1000000, not '" + v + "'";
                return std::nullopt;
            }
            o.maxClients = static_cast<int>(number);
        }
    }
    return o;
}

std::string ServerOptions::Usage() {
    return "usage: stallwend-server [--bind ADDR] [--port N] [--max-clients N] [--help]\n"
           "  --bind ADDR       the address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
           "  --port N          the TCP port (default 0: a free one, printed on the first line)\n"
           "  --max-clients N   refuse connections beyond N players with \"max users reached\" (default 0: no limit)\n"
           "Prints the port on its first line, then one line per connect, join and drop.\n"
           "SIGINT and SIGTERM stop it.\n";
}

}
