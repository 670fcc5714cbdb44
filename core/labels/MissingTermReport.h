#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

// The terms the game handed to a label, toast or dialog that the localisation data has no text
// for in any language (absent, or with an empty text), in the order first met; each is logged
// once. Reach it as rt.Single<MissingTermReport>().
class MissingTermReport {
public:
    explicit MissingTermReport(engine::Runtime& runtime) : runtime(runtime) {}

    // Reports the term when the data has no text for it; true when it has one. An empty term is
    // no term (a label left empty on purpose).
    bool Check(std::string_view term);
    const std::vector<std::string>& Terms() const { return terms; }

    static constexpr std::string_view LOG_LINE = "l10n: no text for the term ";

private:
    engine::Runtime& runtime;
    std::vector<std::string> terms;
};

}
