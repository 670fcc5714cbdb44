#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// What a runtime has logged, kept so that tests can read it; echoed to stderr when asked.
class LogRecord {
public:
    void Add(LogLevel level, std::string text);
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view part) const;
    void Clear() { lines_.clear(); }
    bool echo = false;
    LogLevel echoLevel = LogLevel::Warning;

private:
    std::vector<LogLine> lines_;
};

// Logs to the current runtime's record; outside any runtime, to stderr.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
}

}
