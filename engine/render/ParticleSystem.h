#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine::render {

// A particle effect as data: it counts the particles it has alive, so that tests and the
// front end can tell whether it plays, and when it is spent.
class ParticleSystem final : public Component {
public:
    float duration = 5;       // seconds of one cycle of emission
    bool loop = true;
    float startLifetime = 5;  // seconds each particle lives
    float emissionRate = 10;  // particles a second while emitting
    bool playOnAwake = true;
    // Emission from the surface of a mesh (a horse's body) rather than the system's shape.
    bool emitFromMesh = false;
    Ref<Renderer> meshRenderer;

    // The emission switch: while off, a playing system makes no new particles (its cycle
    // still runs and its live particles run out their lives).
    bool emissionEnabled() const { return emissionEnabled_; }
    void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return static_cast<float>(time_); }

    // Starts a cycle (a playing system goes on as it is); children's systems too when asked.
    void Play(bool withChildren = true);
    // Stops at once; the live particles run out their lives, or vanish with clear.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Makes count particles now, playing or not.
    void Emit(int count);

    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    // Advances ages and emission by dt seconds.
    void Simulate(double dt);

    // Times add up in double: float sums of frame times run a frame long.
    bool emissionEnabled_ = true;
    bool playing_ = false;
    bool emitting_ = false;
    double time_ = 0;
    double pending_ = 0;             // emission owed but not yet a whole particle
    std::vector<double> particles_;  // ages
};

}
