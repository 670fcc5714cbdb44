/*
 * Moves an arrow on the UI to point at a target, swing beside it or act out a drag. PointTo,
 * PerformHover3D and PerformDragAnimation each stop the running coroutines before starting their
 * own, so one gesture replaces another; an approach passes into Hover2D by itself. The routines
 * share pointDir, the direction from the arrow toward its goal, and run on unscaled time apart
 * from the pause in a drag. While the gesture is pointing, LateUpdate moves the arrow out when the
 * target cannot be used and back in when it can.
 */
#include "onboarding/arrow/PointingArrow.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"
#include "ui/UIFramework.h"
#include "ui/WindowStack.h"

#include <cmath>
#include <numbers>

using engine::Quaternion;
using engine::Vector3;

namespace {
// The arrow's clocks add up frame times, so they are kept in double.
double UnscaledFrame() { return engine::Time::Current().unscaledDeltaTime(); }
// Summed frame times can end a hair short of the length; the tolerance counts that as reached
// instead of spending one more frame.
bool Reached(double time, double length) { return time >= length - engine::Time::DueTolerance(length); }
}

void PointingArrow::Awake() {
    if (!uiFramework) uiFramework = FindObjectOfType<QuillmoorGames::Stallwend::UIFramework>();
    if (auto* tail = transform().Find(TAIL_POINT_CHILD)) arrowTailPoint = &tail->gameObject();
    if (auto* sprite = transform().Find(ARROW_SPRITE_CHILD)) arrowSprite = sprite->gameObject().GetComponent<engine::ui::UISprite>();
    // Remembered so that RevertSpriteToArrow can restore it after any number of ChangeSprite
    // calls.
    if (auto* sprite = arrowSprite.Get()) arrowSpriteName = sprite->spriteName;
    if (auto* tail = arrowTailPoint.Get()) currArrowPointDir = transform().position() - tail->transform().position();
}

Vector3 PointingArrow::CalculateOffsetPosition(Vector3 position, Vector3 offset) { return position + offset; }

Vector3 PointingArrow::OffsetFor(Vector3 dir, float distance, float perpendicular) const {
    // Steps back from the target against dir, then sideways along dir turned a quarter clockwise.
    // Pointing up (0, 1) with distance 100 and perpendicular 20 gives (20, -100): below the target
    // and a little to the right.
    return -dir * distance + Vector3(dir.y, -dir.x, 0.0f) * perpendicular;
}

// Keeps the forward axis and turns the up axis onto dir, so the upper side of the sprite is the
// one that points.
Quaternion PointingArrow::RotationFor(Vector3 dir) { return Quaternion::LookRotation(Vector3::forward, dir); }

void PointingArrow::PointTo(engine::GameObject& newTarget, Vector3 dir, float distance, float perpendicular) {
    target = &newTarget;
    pointDir = dir;
    distanceFromTarget = distance;
    perpendicularOffset = perpendicular;
    standingAside_ = false;
    if (!active) Activate();
    targetOffset = OffsetFor(pointDir, distanceFromTarget, perpendicularOffset);
    targetPos = CalculateOffsetPosition(newTarget.transform().position(), targetOffset);
    // An arrow still on its way turns to the new target quickly rather than starting over.
    const float length = lerping ? SHORT_APPROACH : arrowLerpTime;
    gesture_ = Gesture::Point;
    StopAllCoroutines();
    StartCoroutine(Approach(length));
}

// Glides from the present pose to the place beside the target. The goal is worked out again each
// frame so that a moving target is still met; if the target disappears, the last goal stands.
engine::Routine PointingArrow::Approach(float length) {
    const Quaternion goal = RotationFor(pointDir);
    const Quaternion startRotation = transform().rotation();
    const Vector3 startPosition = transform().position();
    currArrowPointDir = pointDir;
    double time = 0.0;
    lerping = true;
    while (!Reached(time, length)) {
        targetOffset = OffsetFor(pointDir, distanceFromTarget, perpendicularOffset);
        if (auto* followed = target.Get()) {
            const Vector3 at = followed->transform().position();
            targetPos = Vector3(at.x, at.y, 0.0f) + targetOffset;
        }
        time += UnscaledFrame();
        // Set to exactly 1 on the last step, so the arrow ends on the goal and not just before it.
        const float share = Reached(time, length) ? 1.0f : static_cast<float>(time / length);
        // Squaring makes a slow start and a fast finish: after half the time the arrow has covered
        // a quarter of the way.
        const float progress = share * share;
        transform().SetPosition(Vector3::Lerp(startPosition, targetPos, progress));
        transform().SetRotation(Quaternion::Slerp(startRotation, goal, progress));
        co_await engine::NextFrame{};
    }
    // Cleared before the hover starts, because Hover2D returns at once while it is set.
    lerping = false;
    TargetReached.Raise();
    StartCoroutine(Hover2D());
}

engine::Routine PointingArrow::Hover2D() {
    // The two end points are taken once, when the hover begins. With the arrow fully turned, its
    // right axis is the same sideways direction that OffsetFor uses, so the near point continues
    // from where the approach ended.
    const Vector3 at = target ? target->transform().position() : transform().position();
    const Vector3 right = transform().right();
    const Vector3 nearPoint = at - pointDir * distanceFromTarget + right * perpendicularOffset;
    const Vector3 farPoint = at - pointDir * (distanceFromTarget * HOVER_FAR_SCALE) + right * perpendicularOffset;
    double t = 0.0;
    for (;;) {
        if (lerping) co_return;
        if (target) {
            t += UnscaledFrame() * hoverSpeedScale;
            // The sine makes one swing out and back as t goes from 0 to 1: near point at 0, far
            // point at 0.5, near again at 1. With a hoverSpeedScale of 2 that takes half a second.
            // Without a target the arrow holds its place.
            transform().SetPosition(
                Vector3::LerpUnclamped(nearPoint, farPoint, static_cast<float>(std::sin(t * std::numbers::pi))));
            if (Reached(t, 1.0)) t = 0.0;
        }
        co_await engine::NextFrame{};
    }
}

// Takes no direction of its own: the swing runs along pointDir as the last call left it, so a
// caller wanting another direction sets that first.
void PointingArrow::PerformHover3D(engine::GameObject& worldObject) {
    StopAllCoroutines();
    StopStandingAside();
    gesture_ = Gesture::Hover3D;
    hovered_ = &worldObject;
    StartCoroutine(Hover3D(engine::Ref<engine::GameObject>(&worldObject)));
}

Vector3 PointingArrow::UIPointOf(const engine::GameObject& worldObject) const {
    Vector3 point = worldObject.transform().position();
    // The point is converted in place; with no framework the world position is used as it is,
    // flattened to z 0.
    if (auto* ui = uiFramework.Get()) ui->ConvertWorldSpaceObjectToUICanvas(point);
    point.z = 0.0f;
    return point;
}

engine::Routine PointingArrow::Hover3D(engine::Ref<engine::GameObject> worldObject) {
    double t = 0.0;
    Vector3 point = worldObject ? UIPointOf(*worldObject) : transform().position();
    for (;;) {
        if (lerping) co_return;
        t += UnscaledFrame() * hoverSpeedScale;
        // Followed every frame, as the object or the view may move; once the object is gone the
        // last point is kept.
        if (auto* followed = worldObject.Get()) point = UIPointOf(*followed);
        transform().SetPosition(Vector3::LerpUnclamped(point, point - pointDir * HOVER_3D_DEPTH,
                                                       static_cast<float>(std::sin(t * std::numbers::pi))));
        if (Reached(t, 1.0)) t = 0.0;
        co_await engine::NextFrame{};
    }
}

void PointingArrow::PerformDragAnimation(Vector3 from, Vector3 to, Vector3 dir) {
    StopAllCoroutines();
    StopStandingAside();
    gesture_ = Gesture::Drag;
    dragFrom_ = from;
    dragTo_ = to;
    SetArrowPointDir(dir);
    if (!active) Activate();
    StartCoroutine(Drag(from, to));
}

engine::Routine PointingArrow::Drag(Vector3 from, Vector3 to) {
    double time = 0.0;
    for (;;) {
        time += UnscaledFrame();
        // Lerp clamps its share at 1, so a frame that runs past the stroke still leaves the arrow
        // on the end point, where it rests during the pause.
        transform().SetPosition(Vector3::Lerp(from, to, static_cast<float>(time / DRAG_STROKE)));
        if (time > DRAG_STROKE + engine::Time::DueTolerance(DRAG_STROKE)) {
            // The pause at the end of the stroke counts game time: it holds while time stands still.
            co_await engine::WaitForSeconds{DRAG_PAUSE};
            time = 0.0;
        }
        co_await engine::NextFrame{};
    }
}

void PointingArrow::SetArrowPointDir(Vector3 dir) {
    pointDir = dir;
    // A zero direction has no rotation to face along; the arrow keeps the one it has.
    if (dir.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    transform().SetRotation(RotationFor(dir));
}

void PointingArrow::Activate() {
    active = true;
    gameObject().SetActive(true);
    if (auto* ui = uiFramework.Get()) ui->MoveIn(gameObject(), QuillmoorGames::Stallwend::UIFramework::standardMoveInDelay);
}

// Does not switch the object off itself, only has the framework move it out. The event comes last,
// so listeners already find active false.
void PointingArrow::Deactivate() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(gameObject());
    active = false;
    standingAside_ = false;
    Deactivated.Raise();
}

// A gesture that needs no target brings an arrow that stood aside back at once.
void PointingArrow::StopStandingAside() {
    if (!standingAside_) return;
    standingAside_ = false;
    // Only an arrow still in use is brought back; a deactivated one stays out.
    if (auto* ui = uiFramework.Get(); ui && active) ui->MoveIn(gameObject(), 0);
}

void PointingArrow::LateUpdate() {
    if (!active || !standsAside || gesture_ != Gesture::Point) return;
    const bool answers = TargetAnswers();
    // Acts on a change alone: a usable target with the arrow in place, or an unusable one with the
    // arrow aside, needs nothing. Otherwise the move would be started anew each frame.
    if (answers == !standingAside_) return;
    standingAside_ = !answers;
    auto* ui = uiFramework.Get();
    if (!ui) return;
    if (standingAside_)
        ui->MoveOut(gameObject());
    else
        ui->MoveIn(gameObject(), 0);
}

bool PointingArrow::TargetAnswers() const {
    const engine::GameObject* aimed = target.Get();
    if (!aimed || !aimed->activeInHierarchy()) return false;
    // Applies to buttons only; a target without one is judged by being active and not covered by a
    // window.
    if (aimed->GetComponent<engine::ui::UIButton>() && !engine::ui::UIEvents::Current().Reaches(*aimed)) return false;
    return !QuillmoorGames::Stallwend::WindowStack::Covered(*aimed);
}

void PointingArrow::ChangeSprite(const std::string& spriteName) {
    if (auto* sprite = arrowSprite.Get()) sprite->spriteName = spriteName;
}

void PointingArrow::RevertSpriteToArrow() { ChangeSprite(arrowSpriteName); }
