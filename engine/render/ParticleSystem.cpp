/*
 * Runs a particle effect as a list of ages. Each Update ages the particles, drops the expired ones
 * and then adds new ones from the emission rate. Play and Stop only set state, and Simulate also
 * runs while stopped, which is how leftover particles run out.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        // A one-shot system whose emission is over still counts as playing while particles live,
        // so Play leaves it alone until they are gone.
        if (p.playing_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0;
        p.pending_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) particles_.push_back(0);
}

void ParticleSystem::Awake() {
    // Leaves children out; each starts by its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::Current().deltaTime()); }

void ParticleSystem::Simulate(double dt) {
    const double lifetimeTolerance = Time::DueTolerance(startLifetime);
    // Ageing comes before emission, so new particles start at 0 and first age on the next update.
    for (double& age : particles_) age += dt;
    std::erase_if(particles_, [&](double age) { return age >= startLifetime - lifetimeTolerance; });
    if (emitting_) {
        double emitFor = dt;
        time_ += dt;
        if (!loop && time_ >= duration - Time::DueTolerance(duration)) {
            // Only the part of the step inside the cycle emits: with duration 5, a step of 0.2
            // from 4.9 reaches 5.1 and emits for 0.1 seconds.
            emitFor -= time_ - duration;
            emitting_ = false;
        }
        if (emissionEnabled_) pending_ += std::max(emitFor, 0.0) * emissionRate;
        // Within a hair of a whole particle counts as one, as a due time does.
        const int whole = static_cast<int>(std::floor(pending_ + 1e-9));
        // Carries the fraction over: 0.25 seconds at 10 a second gives 2 particles and leaves 0.5.
        // The max stops the rounding allowance from leaving a negative debt.
        pending_ = std::max(0.0, pending_ - whole);
        Emit(whole);
    }
    // A finished cycle plays on until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}
