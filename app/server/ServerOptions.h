#pragma once

#include <engine/net/TcpServer.h>

#include <optional>
#include <string>
#include <vector>

namespace stallwend::server {

// stallwend-server's command-line options: those of its TCP server, each defaulting to the
// server's own.
struct ServerOptions {
    engine::net::TcpServer::Options server;
    bool help = false;

    // Parses argv; on a bad argument returns nullopt and sets error.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}
