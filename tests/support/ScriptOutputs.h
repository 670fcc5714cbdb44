#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

// What each command of a front-end script printed, by command line: "wait 2" and the screen
// that followed it.
inline std::vector<std::pair<std::string, std::string>> Outputs(const std::string& printed) {
    const std::string out = "\n" + printed;
    std::vector<std::pair<std::string, std::string>> outputs;
    std::size_t at = 0;
    while ((at = out.find("\n> ", at)) != std::string::npos) {
        const std::size_t lineEnd = out.find('\n', at + 1);
        const std::size_t next = out.find("\n> ", lineEnd);
        outputs.emplace_back(out.substr(at + 3, lineEnd - at - 3),
                             out.substr(lineEnd, (next == std::string::npos ? out.size() : next) - lineEnd));
        at = lineEnd;
    }
    return outputs;
}

}
