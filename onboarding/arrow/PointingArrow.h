#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>

namespace engine::ui {
class UISprite;
}
namespace QuillmoorGames::Stallwend {
class UIFramework;
}

// The animated UI arrow that shows where to tap or what to drag: it approaches a target from
// a side and bobs there, bobs over a world object's screen point, or loops a drag gesture. A
// hint's arrow that points stands aside while its target cannot be tapped (off the screen, under
// a window, kept from its taps) and comes back when it can, so it never points at what does not
// answer. A tutorial step's arrow does not: nothing can take a step's target away while the step
// runs, so a target that does not answer is the step's fault and the arrow shows it as it is.
// Its animations count real time (they run at time scale 0); only the drag's pause counts
// game time. While it follows a world object it is the only writer of its own position.
class PointingArrow : public engine::Behaviour {
public:
    using OnDeactivated = std::function<void()>;
    using OnTargetReached = std::function<void()>;
    // The arrow's object template and what the template holds.
    static constexpr const char* TEMPLATE = "PointingArrow";
    static constexpr const char* ARROW_SPRITE_CHILD = "ArrowSprite";
    static constexpr const char* TAIL_POINT_CHILD = "tailPoint";
    static constexpr const char* ARROW_SPRITE = "tutorial_arrow";
    static constexpr const char* FINGER_SPRITE = "tutorial_finger";
    // The food sprites of the feeding drags, "food1" to "food5" by food kind.
    static constexpr const char* FOOD_SPRITE_STEM = "food";
    static constexpr float SHORT_APPROACH = 0.1f;
    static constexpr float HOVER_FAR_SCALE = 1.25f;
    static constexpr float HOVER_3D_DEPTH = 0.05f;
    static constexpr float DRAG_STROKE = 1.0f;
    static constexpr float DRAG_PAUSE = 0.5f;

    engine::Ref<engine::GameObject> target;
    engine::Vector3 targetOffset{};
    engine::Vector3 targetPos{};
    engine::Vector3 pointDir{0.0f, -1.0f, 0.0f};
    float distanceFromTarget = 0.0f;
    float perpendicularOffset = 0.0f;
    engine::Ref<engine::GameObject> arrowTailPoint;
    engine::Vector3 currArrowPointDir{};
    bool lerping = false;
    float arrowLerpTime = 1.0f;
    float hoverSpeedScale = 2.0f;
    engine::Event<> Deactivated;
    engine::Event<> TargetReached;
    engine::Ref<QuillmoorGames::Stallwend::UIFramework> uiFramework;
    engine::Ref<engine::ui::UISprite> arrowSprite;
    std::string arrowSpriteName;
    bool active = false;
    // Whether the arrow stands aside while the target it points at cannot be tapped.
    bool standsAside = true;

    void PointTo(engine::GameObject& target, engine::Vector3 pointDir, float distanceFromTarget,
                 float perpendicularOffset);
    void PerformHover3D(engine::GameObject& target);
    void PerformDragAnimation(engine::Vector3 from, engine::Vector3 to, engine::Vector3 pointDir);
    // A zero direction keeps the arrow's rotation.
    void SetArrowPointDir(engine::Vector3 pointDir);
    void Activate();
    void Deactivate();
    void ChangeSprite(const std::string& spriteName);
    void RevertSpriteToArrow();
    static engine::Vector3 CalculateOffsetPosition(engine::Vector3 position, engine::Vector3 offset);

    // What the arrow shows since its last command, for the screen: pointing at target, bobbing
    // over a world object, or a drag gesture.
    enum class Gesture { None, Point, Hover3D, Drag };
    Gesture gesture() const { return gesture_; }
    // Whether the player sees the arrow: active, and (when it points) not standing aside.
    bool shown() const { return active && !standingAside_; }
    engine::GameObject* shownObject() const { return gesture_ == Gesture::Hover3D ? hovered_.Get() : target.Get(); }
    // Where the last drag gesture runs from and to.
    engine::Vector3 dragFrom() const { return dragFrom_; }
    engine::Vector3 dragTo() const { return dragTo_; }

    // The rotation that makes the tip face along a direction.
    static engine::Quaternion RotationFor(engine::Vector3 pointDir);
    // A world object's point on the UI plane (depth 0), through the main and UI cameras.
    engine::Vector3 UIPointOf(const engine::GameObject& worldObject) const;

    void Awake() override;
    void LateUpdate() override;

private:
    // The target can be tapped: it is drawn, no hold keeps it from its taps, and no window it is
    // not part of stands over it. A target that is no control (a bar) needs only be drawn.
    bool TargetAnswers() const;
    void StopStandingAside();
    engine::Vector3 OffsetFor(engine::Vector3 dir, float distance, float perpendicular) const;
    engine::Routine Approach(float length);
    engine::Routine Hover2D();
    engine::Routine Hover3D(engine::Ref<engine::GameObject> worldObject);
    engine::Routine Drag(engine::Vector3 from, engine::Vector3 to);

    Gesture gesture_ = Gesture::None;
    engine::Ref<engine::GameObject> hovered_;
    engine::Vector3 dragFrom_{};
    engine::Vector3 dragTo_{};
    bool standingAside_ = false;
};
