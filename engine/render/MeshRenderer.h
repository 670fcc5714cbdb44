#pragma once

#include "engine/render/Renderer.h"

namespace engine::render {

class MeshRenderer final : public Renderer {};

}
