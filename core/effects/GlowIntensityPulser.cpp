/*
 * Writes a sine of the game time to the material each frame, and does nothing while there is no
 * renderer or material.
 */
#include "core/effects/GlowIntensityPulser.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <numbers>

namespace QuillmoorGames::Stallwend {

void GlowIntensityPulser::Start() { r = GetComponent<engine::render::Renderer>(); }

void GlowIntensityPulser::Update() {
    if (!r || !r->material()) return;
    const double t = engine::Time::Current().time();
    // Midpoint plus half the range times the sine: limits 0 and 100 give 50 + 50 * sin, at
    // frequency cycles a second.
    const double value = (highIntensity + lowIntensity) / 2.0 +
                         (highIntensity - lowIntensity) / 2.0 * std::sin(2.0 * std::numbers::pi * frequency * t);
    r->material()->SetFloat(GLOW_PROPERTY, static_cast<float>(value));
}

}
