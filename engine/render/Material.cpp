/*
 * Holds float and colour properties whose names are fixed at construction: reads of an unknown
 * name give a default, and writes to one change nothing.
 */
#include "engine/render/Material.h"

namespace engine::render {

Material::Material(std::string n, std::map<std::string, float, std::less<>> floats, std::map<std::string, Color, std::less<>> colors)
    : name(std::move(n)), floats_(std::move(floats)), colors_(std::move(colors)) {}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // Uses find rather than operator[], which would insert the name and make HasFloat report it
    // from then on.
    if (auto it = floats_.find(property); it != floats_.end()) it->second = value;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    if (auto it = colors_.find(property); it != colors_.end()) it->second = value;
}

}
