/*
 * Turns the names of the tappable layers into one bit mask.
 */
#include "scenes/main/MainMapContent.h"

#include "engine/core/LayerMask.h"

namespace stallwend::scenes {

int MapTapLayers() { return engine::LayerMask::GetMask({"Default", kTerrainLayer}); }

}
