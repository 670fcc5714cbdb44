/*
 * Sends each log line to the current runtime's record, or straight to stderr when no runtime is
 * current. The record keeps every line whatever its level; its echo settings decide only which
 * lines are printed as well.
 */
#include "engine/core/Log.h"

#include "engine/core/Runtime.h"

#include <iostream>

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
}

void LogRecord::Add(LogLevel level, std::string text) {
    // The echo reads text, so it has to come before the line below moves text into the record.
    if (echo && level >= echoLevel) std::cerr << LevelName(level) << ": " << text << '\n';
    lines_.push_back({level, std::move(text)});
}

bool LogRecord::Contains(std::string_view part) const {
    for (const auto& line : lines_)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (Runtime* rt = Runtime::CurrentOrNull()) {
        rt->Logs().Add(level, std::string(text));
        return;
    }
    std::cerr << LevelName(level) << ": " << text << '\n';
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

}
