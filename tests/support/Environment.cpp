/*
 * Remembers what each variable held before its first change, or that it was unset, and restores
 * that on destruction.
 */
#include "tests/support/Environment.h"

#include <cstdlib>

namespace test {

void Environment::Set(const char* name, const char* value) {
    // Only the first change saves, so repeated calls keep the original.
    if (!saved_.contains(name)) {
        const char* old = std::getenv(name);
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

Environment::~Environment() {
    for (const auto& [name, value] : saved_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

} // namespace test
