#pragma once

#include "engine/render/Renderer.h"

namespace engine::render {

// The renderer of an animated body (a horse's coat, eyes and hair).
class SkinnedMeshRenderer final : public Renderer {};

}
