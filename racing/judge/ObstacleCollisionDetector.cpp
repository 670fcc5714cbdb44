/*
 * Predicts, frame by frame, how a jump started now would meet the upcoming obstacle, and turns
 * that into a grade and events. MeasureHorse supplies the collider sizes, SetUpcomingObstacle arms
 * the judge, and Update then recomputes the time to the obstacle before grading it. Once the
 * obstacle is reached, the pass is announced a single time, until another obstacle is set.
 */
#include "racing/judge/ObstacleCollisionDetector.h"

#include "racing/course/Obstacle.h"
#include "racing/judge/IObstacleJumpEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace RacingScripts {

void ObstacleCollisionDetector::Awake() { obstacleJumpEntity = GetComponent<IObstacleJumpEntity>(); }

void ObstacleCollisionDetector::Start() { MeasureHorse(); }

void ObstacleCollisionDetector::MeasureHorse() {
    const auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return;
    const engine::Bounds bounds = box->bounds();
    // The world height of the box's underside: a centre at 1.5 with an extent of 0.5 gives 1.0.
    // Judge subtracts it from the obstacle's height.
    colliderHeightOffGround = bounds.center.y - bounds.extents.y;
    colliderBreadth = bounds.size().z;
    colliderZOffset = bounds.center.z - transform().position().z;
}

void ObstacleCollisionDetector::SetUpcomingObstacle(Obstacle* obstacle) {
    if (!obstacle) {
        upcomingObstacle = nullptr;
        return;
    }
    upcomingObstacle = obstacle;
    // The time and the reset grade are in place before the events go out, so handlers read values
    // of this obstacle and not the previous one.
    CalculateTimeTillObstacle();
    obstaclePassed = false;
    initialized = true;
    clearanceStatus = ClearanceStatus::Neutral;
    ZoneEntered.Raise(false);
    NewObstacleAquired.Raise();
}

void ObstacleCollisionDetector::CalculateTimeTillObstacle() {
    if (!upcomingObstacle || !obstacleJumpEntity) return;
    const Obstacle& o = *upcomingObstacle;
    const float obstacleFace = o.transform().position().z - o.breadth / 2.0f + o.colliderOffset;
    const float horseFront = transform().position().z + colliderBreadth / 2.0f - colliderZOffset;
    distanceToObstacle = obstacleFace - horseFront;
    // An error time makes the obstacle seem nearer: at speed 10, an error of 0.3 reports the
    // window 3 units too soon.
    timeTillObstacle = distanceToObstacle / obstacleJumpEntity->ObstacleEntitySpeed() - errorTime;
}

void ObstacleCollisionDetector::GenerateErrorTime() {
    errorTime = engine::Random::Current().Range(MIN_ERROR_TIME, MAX_ERROR_TIME);
}

void ObstacleCollisionDetector::Update() { Judge(); }

void ObstacleCollisionDetector::Judge() {
    if (!initialized || !upcomingObstacle || !obstacleJumpEntity) return;
    CalculateTimeTillObstacle();
    const float t = timeTillObstacle;
    const float h = obstacleJumpEntity->ObstacleEntityJumpHeight();
    const float T = obstacleJumpEntity->ObstacleEntityJumpTime();
    const float v = obstacleJumpEntity->ObstacleEntitySpeed();
    // The rise is taken as linear up to half the jump time. With h 2, T 1 and 1 unit to climb, tR
    // is 0.25; with a tC of 0.3, the good window is t between 0.25 and 0.45. At 0.6 the horse
    // would come down on the obstacle (TooEarly), at 0.2 it would not be high enough yet
    // (TooLate).
    const float tR = std::max(0.0f, (upcomingObstacle->height - colliderHeightOffGround) / (h / (T / 2.0f)));
    const float tC = (upcomingObstacle->breadth + colliderBreadth) / v;
    const float L = T - t - tC;
    timeToReachObstacleHeight = tR;
    timeToClearObstacleBreadth = tC;
    timeLeftToClearObstacleBreadth = L;

    if (t > T) {
        SetGrade(ClearanceStatus::Neutral);
    } else if ((t - tR > 0 && L > 0 && t + tC < T - tR) || tR == 0) {
        // With an error time the window is reported on each frame it lasts, yet the grade is not
        // raised to Good.
        if (errorTime == 0) {
            if (clearanceStatus != ClearanceStatus::Good) {
                clearanceStatus = ClearanceStatus::Good;
                ZoneEntered.Raise(true);
            }
        } else {
            ZoneEntered.Raise(true);
        }
    } else if (t + tC > T - tR) {
        SetGrade(ClearanceStatus::TooEarly);
    } else if (t - tR < 0) {
        SetGrade(ClearanceStatus::TooLate);
    }

    // The grade is back at Neutral before the event, so its handlers can't read the old one. The
    // error time counts for one obstacle only.
    if (t <= 0 && !obstaclePassed) {
        errorTime = 0;
        obstaclePassed = true;
        clearanceStatus = ClearanceStatus::Neutral;
        ObstaclePassed.Raise();
    }
}

// Raises the event only on a change, so an unchanged grade stays silent from frame to frame.
void ObstacleCollisionDetector::SetGrade(ClearanceStatus grade) {
    if (clearanceStatus == grade) return;
    clearanceStatus = grade;
    ZoneEntered.Raise(false);
}

}
