#pragma once

#include "engine/math/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace engine::render {

// A material as a renderer holds it: a name, the float and colour properties its shader
// declares, and a render queue. Writes to a property the shader does not declare are
// ignored, as a shader would ignore them.
class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::map<std::string, float, std::less<>> floats = {},
                      std::map<std::string, Color, std::less<>> colors = {});

    std::string name;
    int renderQueue = -1; // -1: the shader's own

    bool HasProperty(std::string_view property) const { return HasFloat(property) || HasColor(property); }
    bool HasFloat(std::string_view property) const { return floats_.contains(property); }
    bool HasColor(std::string_view property) const { return colors_.contains(property); }
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}
