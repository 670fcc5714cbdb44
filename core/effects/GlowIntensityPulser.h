#pragma once

#include "engine/core/Behaviour.h"

namespace engine::render {
class Renderer;
}

namespace QuillmoorGames::Stallwend {

// Swings the glow of its renderer's material between two strengths.
class GlowIntensityPulser : public engine::Behaviour {
public:
    static constexpr const char* GLOW_PROPERTY = "_GlowStrength";

    float lowIntensity = 0.0f;
    float highIntensity = 100.0f;
    float frequency = 3.0f;

    void Start() override;
    void Update() override;

private:
    engine::render::Renderer* r = nullptr;
};

}
