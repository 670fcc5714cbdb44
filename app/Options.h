#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stallwend::app {

// The front end's command-line options.
struct Options {
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script;
    std::optional<long> frames;  // stop after this many frames
    std::optional<std::string> server;  // HOST:PORT of a stallwend-server
    std::optional<double> idleLimit;  // seconds untouched before an online game goes offline
    bool help = false;

    // Parses argv; on a bad argument returns nullopt and sets error.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    // Whether the text is a server's HOST:PORT; error says why not.
    static bool ValidServer(const std::string& address, std::string& error);
};

}
