#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stallwend::server {

// stallwend-server's command-line options.
struct ServerOptions {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 0;
    int maxClients = 0;  // 0: no limit
    bool help = false;

    // Parses argv; on a bad argument returns nullopt and sets error.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}
