/*
 * Converts between layer names, layer numbers and bit masks, using the current runtime's Layers
 * table.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned bits = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // The -1 of an unknown name must not reach the shift. Layers 4 and 5 give 16 | 32 = 48.
        if (layer >= 0) bits |= 1u << layer;
    }
    return static_cast<int>(bits);
}

int LayerMask::NameToLayer(std::string_view layerName) { return Runtime::Current().GetLayers().NameToLayer(layerName); }

std::string LayerMask::LayerToName(int layer) { return Runtime::Current().GetLayers().Name(layer); }

}
