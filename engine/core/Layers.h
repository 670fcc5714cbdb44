#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of a runtime. The built-in names are set from the start; others are
// named by the game's setup.
class Layers {
public:
    static constexpr int kCount = 32;

    Layers();

    // Names a layer; a layer outside 0..31 or a name already used by another layer is refused
    // with a log line.
    bool SetName(int layer, std::string name);
    // The layer's name; "" for an unnamed layer or one outside 0..31.
    const std::string& Name(int layer) const;
    // The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;

private:
    std::array<std::string, kCount> names_;
};

}
