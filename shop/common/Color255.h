#pragma once

#include "engine/math/Color.h"

namespace QuillmoorGames::Stallwend {

// A colour given by channels of 0 to 255, as the panels' tints are written.
constexpr engine::Color Color255(int red, int green, int blue, int alpha) {
    return engine::Color(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                         static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f);
}

}
