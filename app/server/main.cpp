// stallwend-server: the lobby and every room of the realtime service, over TCP, on one event loop.
#include "app/server/ServerOptions.h"

#include <engine/net/RoomServer.h>
#include <engine/net/TcpServer.h>

#include <iostream>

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
    engine::net::RoomServer rooms;
    rooms.SetUserLimit(options->maxClients);
    auto server = engine::net::TcpServer::Listen(rooms, {options->bind, options->port}, error);
    if (!server) {
        std::cerr << "stallwend-server: " << error << '\n';
        return 1;
    }
    std::cout << server->Port() << std::endl;
    server->SetLogSink([](const std::string& line) { std::cout << line << std::endl; });
    server->StopOnSignals();
    server->Run();
    std::cout << "room server: stopped" << std::endl;
    return 0;
}
