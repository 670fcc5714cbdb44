// stallwend-server: the lobby and every room of the realtime service, over TCP, on one event loop.
#include "app/server/ServerOptions.h"

#include <engine/net/RoomServer.h>
#include <engine/net/TcpServer.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include <sys/resource.h>

namespace {

// Files the process needs besides its connections': the standard streams, the listening
// socket, the event loop's own, a connection being refused.
constexpr rlim_t kOtherFiles = 64;

// Every connection holds a file: the process may open as many as its hard limit allows, and a
// cap on connections beyond that is lowered to what fits, so that the server refuses with a
// reason rather than failing to accept. Answers the line that says so.
std::optional<std::string> FitConnectionsToFiles(engine::net::TcpServer::Options& options) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return std::nullopt;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur <= kOtherFiles) return std::nullopt;
    const rlim_t fit = std::min<rlim_t>(files.rlim_cur - kOtherFiles, 1'000'000);
    if (options.maxConnections > 0 && static_cast<rlim_t>(options.maxConnections) <= fit) return std::nullopt;
    options.maxConnections = static_cast<int>(fit);
    return "room server: at most " + std::to_string(fit) + " connections: the process may open " +
           std::to_string(files.rlim_cur) + " files";
}

}

int main(int argc, char** argv) {
    using stallwend::server::ServerOptions;
    std::string error;
    auto options = ServerOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "stallwend-server: " << error << '\n' << ServerOptions::Usage();
        return 64;
    }
    if (options->help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    const std::optional<std::string> fitted = FitConnectionsToFiles(options->server);
    engine::net::RoomServer rooms;
    auto server = engine::net::TcpServer::Listen(rooms, options->server, error);
    if (!server) {
        std::cerr << "stallwend-server: " << error << '\n';
        return 1;
    }
    std::cout << server->Port() << std::endl;
    if (fitted) std::cout << *fitted << std::endl;
    server->SetLogSink([](const std::string& line) { std::cout << line << std::endl; });
    server->StopOnSignals();
    server->Run();
    std::cout << "room server: stopped" << std::endl;
    return 0;
}
