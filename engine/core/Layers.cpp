/*
 * Keeps a fixed table of layer names in which a non-empty name belongs to one layer at most.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

bool Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Warning("Layers: layer " + std::to_string(layer) + " is outside 0..31; name \"" + name + "\" not set");
        return false;
    }
    const int existing = NameToLayer(name);
    // An empty name is allowed and clears the layer; giving a layer its own name again also
    // succeeds.
    if (!name.empty() && existing >= 0 && existing != layer) {
        Log::Warning("Layers: \"" + name + "\" already names layer " + std::to_string(existing));
        return false;
    }
    names_[layer] = std::move(name);
    return true;
}

const std::string& Layers::Name(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names_[layer];
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this "" could match one.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

}
