#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 to code points and back. A malformed byte decodes as U+FFFD, so that text from
// players or data files never throws and never loses the bytes around the fault.
struct Utf8 {
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
};

}
