/*
 * Splits a typed line into a command name and its argument text, then calls the handler stored
 * under that name. Add fills an ordered map that Run, HelpText and Names only read.
 */
#include "app/CommandTable.h"

#include <sstream>

namespace stallwend::app {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // A non-blank exists here, so last is at least first. The result is a view into the caller's
    // text, which must outlive it.
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

void CommandTable::Add(std::string name, CommandKind kind, std::string usage, std::string help, Handler handler) {
    // Adding a name again replaces its earlier command.
    commands_[std::move(name)] = Command{kind, std::move(usage), std::move(help), std::move(handler)};
}

CommandTable::Result CommandTable::Run(std::string_view line) const {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return {};
    const auto space = line.find_first_of(" \t");
    const std::string_view name = line.substr(0, space);
    // "wait 10" gives space 4, name "wait" and args "10"; without a blank the whole line is the
    // name and args stay empty.
    const std::string_view args = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    auto it = commands_.find(name);
    if (it == commands_.end()) return {"unknown command '" + std::string(name) + "' (type 'help' for the list)"};
    Result result{it->second.handler(args)};
    result.ranGame = !result.error && it->second.kind == CommandKind::RunsGame;
    return result;
}

std::string CommandTable::HelpText() const {
    std::string text;
    for (const auto& [name, command] : commands_) {
        std::string usage = command.usage;
        // Pads to 18 columns; the max keeps resize from cutting a longer usage.
        usage.resize(std::max<std::size_t>(usage.size(), 18), ' ');
        text += "  " + usage + "  " + command.help + "\n";
    }
    return text;
}

std::vector<std::string> CommandTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands_) names.push_back(name);
    return names;
}

}
