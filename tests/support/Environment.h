#pragma once

#include <map>
#include <optional>
#include <string>

namespace test {

// Sets or clears environment variables for one test and puts them back when it goes, so that the
// tests after it in the same process see the environment the program started with.
class Environment {
public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

    // A null value clears the variable.
    void Set(const char* name, const char* value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace test
