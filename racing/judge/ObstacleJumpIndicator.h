#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace engine::render {
class ParticleSystem;
class Renderer;
}

namespace RacingScripts {

class ObstacleCollisionDetector;
class RaceMovement;

// The marker over the local horse's next obstacle: red, green in the good window, fading to
// its colour over the last 3 s, and bursting with the clear sound on a good take-off.
class ObstacleJumpIndicator : public engine::Behaviour {
public:
    static constexpr const char* COLOR_PROPERTY = "_Color";
    static constexpr float MARKER_ALPHA = 0.5f;
    static constexpr float RINGS_ALPHA = 0.75f;

    // Its horse can go first (the results reset the course): a handle that then reads empty.
    engine::Ref<ObstacleCollisionDetector> obstacleCollisionDetector;
    engine::Ref<engine::render::Renderer> r;
    std::string clearEffectPrefab;
    engine::Ref<engine::render::ParticleSystem> radarRings;
    engine::Color targetColor = engine::Color::red;
    float timeToLerp = 3.0f;
    bool ready = false;

    void SetUpIndicator(ObstacleCollisionDetector& detector, RaceMovement& movement);
    void ChangeColor(bool clearable);
    void GoRed();
    void GoGreen();
    void ToggleRadarEmission(bool on, engine::Color color);
    void PlayDestroyIndicatorEffect();
    engine::Color CurrentColor() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    void Update() override;

private:
    void SetColor(engine::Color color);
    void Show(bool shown);

    engine::Subscription zoneEntered, obstaclePassed, onJump;
};

}
