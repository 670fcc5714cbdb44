/*
 * Fetches the settings from the current runtime, so they belong to it.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine::render {

RenderSettings& RenderSettings::Current() { return Runtime::Current().Single<RenderSettings>(); }

}
