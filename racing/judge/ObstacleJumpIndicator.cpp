/*
 * Keeps a coloured marker above the obstacle that a horse's detector is judging. SetUpIndicator
 * binds it to the detector and the movement and shows it; from then on zone events choose a target
 * colour, and Update follows the obstacle and fades towards that colour. A graded jump hides the
 * marker, with an effect and a sound if it was good, and it stays hidden until SetUpIndicator runs
 * again.
 */
#include "racing/judge/ObstacleJumpIndicator.h"

#include "racing/course/Obstacle.h"
#include "racing/horse/RaceMovement.h"
#include "racing/judge/ObstacleCollisionDetector.h"

#include "core/sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace RacingScripts {

namespace {
engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
}

// References bound in the scene are kept; only empty ones are looked up among the children.
void ObstacleJumpIndicator::Start() {
    if (!r) r = engine::Ref<engine::render::Renderer>(GetComponentInChildren<engine::render::Renderer>(true));
    if (!radarRings)
        radarRings = engine::Ref<engine::render::ParticleSystem>(GetComponentInChildren<engine::render::ParticleSystem>(true));
    SetColor(WithAlpha(engine::Color::red, MARKER_ALPHA));
}

void ObstacleJumpIndicator::SetUpIndicator(ObstacleCollisionDetector& detector, RaceMovement& movement) {
    obstacleCollisionDetector = engine::Ref<ObstacleCollisionDetector>(&detector);
    // One handler per event, however many obstacles came before.
    zoneEntered = detector.ZoneEntered.Subscribe([this](bool clearable) { ChangeColor(clearable); });
    obstaclePassed = detector.ObstaclePassed.Subscribe([this] { PlayDestroyIndicatorEffect(); });
    onJump = movement.OnJump.Subscribe([this] { PlayDestroyIndicatorEffect(); });
    Show(true);
    ready = true;
    // Placed right away, so the marker does not appear at its former spot until the next Update.
    // An obstacle 1.5 high puts it 3 units above the obstacle's position.
    if (Obstacle* obstacle = detector.UpcomingObstacle())
        transform().SetPosition(obstacle->transform().position() + engine::Vector3::up * (2.0f * obstacle->height));
    // GoRed only sets the target, so the colour is also applied directly; otherwise a green left
    // from the last obstacle would fade out slowly.
    GoRed();
    SetColor(targetColor);
    if (auto* rings = radarRings.Get()) rings->Clear();
}

void ObstacleJumpIndicator::Update() {
    ObstacleCollisionDetector* detector = obstacleCollisionDetector.Get();
    if (!ready || !detector) return;
    Obstacle* obstacle = detector->UpcomingObstacle();
    if (!obstacle) return;
    transform().SetPosition(obstacle->transform().position() + engine::Vector3::up * (2.0f * obstacle->height));
    const float t = detector->timeTillObstacle;
    // The weight grows as the obstacle nears: with 3 s to fade, it is 0 at 3 s, 0.5 at 1.5 s and 1
    // at 0 s. Each step starts from the colour already shown, so the fade runs faster than a
    // linear one.
    if (t < timeToLerp) SetColor(engine::Color::Lerp(CurrentColor(), targetColor, 1.0f - t / timeToLerp));
}

// The grade is read from the detector, not from the event's flag: with an error time the detector
// reports the window without grading it Good, and the marker must stay red then.
void ObstacleJumpIndicator::ChangeColor(bool) {
    if (obstacleCollisionDetector && obstacleCollisionDetector.Get()->GetInClearZone() == ClearanceStatus::Good) {
        GoGreen();
        ToggleRadarEmission(true, WithAlpha(engine::Color::green, RINGS_ALPHA));
    } else {
        GoRed();
        ToggleRadarEmission(true, WithAlpha(engine::Color::red, RINGS_ALPHA));
    }
}

void ObstacleJumpIndicator::GoRed() { targetColor = WithAlpha(engine::Color::red, MARKER_ALPHA); }

void ObstacleJumpIndicator::GoGreen() { targetColor = WithAlpha(engine::Color::green, MARKER_ALPHA); }

void ObstacleJumpIndicator::ToggleRadarEmission(bool, engine::Color color) {
    if (auto* rings = radarRings.Get()) rings->startColor = color;
}

// Serves both the jump and the passed obstacle. The active check keeps a later event from
// repeating the effect once the first has hidden the marker.
void ObstacleJumpIndicator::PlayDestroyIndicatorEffect() {
    if (!obstacleCollisionDetector || !gameObject().activeSelf()) return;
    switch (obstacleCollisionDetector.Get()->GetInClearZone()) {
    case ClearanceStatus::Good:
        if (!clearEffectPrefab.empty()) Instantiate(clearEffectPrefab, transform().position(), engine::Quaternion::identity);
        if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayOnce(sound->racingClearSound);
        Show(false);
        break;
    case ClearanceStatus::TooEarly:
    case ClearanceStatus::TooLate: Show(false); break;
    // Neutral leaves the marker up, for instance on a jump made while the obstacle is still more
    // than a jump time away.
    case ClearanceStatus::Neutral: break;
    }
}

// Without a renderer or material it answers the target colour, so the fade in Update has nothing
// to change.
engine::Color ObstacleJumpIndicator::CurrentColor() const {
    const auto* renderer = r.Get();
    if (!renderer || renderer->materials().empty()) return targetColor;
    return renderer->materials().front().GetColor(COLOR_PROPERTY);
}

void ObstacleJumpIndicator::SetColor(engine::Color color) {
    auto* renderer = r.Get();
    if (!renderer || !renderer->material()) return;
    renderer->material()->SetColor(COLOR_PROPERTY, color);
}

// Switches the whole object, which is the state PlayDestroyIndicatorEffect tests.
void ObstacleJumpIndicator::Show(bool shown) {
    gameObject().SetActive(shown);
}

void ObstacleJumpIndicator::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("clearEffectPrefab", clearEffectPrefab);
}

}
