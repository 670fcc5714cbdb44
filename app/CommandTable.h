#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stallwend::app {

// Whether a command lets the game run (the front end shows the screen after it) or only
// shows something.
enum class CommandKind { Shows = 0, RunsGame = 1 };

// The front end's commands by name. A handler gets the text after the command's name and
// returns an error message, or nothing when it succeeded.
class CommandTable {
public:
    using Handler = std::function<std::optional<std::string>(std::string_view args)>;

    struct Result {
        std::optional<std::string> error;
        bool ranGame = false;  // a command of kind RunsGame succeeded
    };

    void Add(std::string name, CommandKind kind, std::string usage, std::string help, Handler handler);
    // Runs one line; blank lines and lines starting with '#' do nothing.
    Result Run(std::string_view line) const;
    // One line per command: its usage and what it does.
    std::string HelpText() const;
    // The command names, in the order help lists them.
    std::vector<std::string> Names() const;

private:
    struct Command {
        CommandKind kind;
        std::string usage;
        std::string help;
        Handler handler;
    };
    std::map<std::string, Command, std::less<>> commands_;
};

// Splits "a b  c" into its words.
std::vector<std::string> SplitWords(std::string_view text);
std::string_view Trim(std::string_view text);

}
