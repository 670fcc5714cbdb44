#pragma once

#include "racing/judge/ClearanceStatus.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace RacingScripts {

class IObstacleJumpEntity;
class Obstacle;

// Every race horse's jump judge: from the horse's speed, the fixed jump arc and the obstacle's
// size it predicts how a jump started now would end and grades it. The grade at take-off decides
// the outcome (the horse's controller resolves it); the computer-driven horses jump when the good
// window is reported and miss by an error time that shifts the prediction.
class ObstacleCollisionDetector : public engine::Behaviour {
public:
    static constexpr float MIN_ERROR_TIME = 0.25f;
    static constexpr float MAX_ERROR_TIME = 0.5f;

    float colliderHeightOffGround = 0.0f;
    float colliderZOffset = 0.0f;
    float colliderBreadth = 0.0f;
    engine::Ref<Obstacle> upcomingObstacle;
    engine::Event<> ObstaclePassed;
    engine::Event<bool> ZoneEntered;
    engine::Event<> NewObstacleAquired;
    float timeToReachObstacleHeight = 0.0f;
    float timeTillObstacle = 0.0f;
    float distanceToObstacle = 0.0f;
    bool initialized = false;
    float timeToClearObstacleBreadth = 0.0f;
    float timeLeftToClearObstacleBreadth = 0.0f;
    float errorTime = 0.0f;
    bool obstaclePassed = false;
    ClearanceStatus clearanceStatus = ClearanceStatus::Neutral;
    engine::Ref<IObstacleJumpEntity> obstacleJumpEntity;

    Obstacle* UpcomingObstacle() const { return upcomingObstacle.Get(); }
    void SetUpcomingObstacle(Obstacle* obstacle);
    bool UpcomingObstaclePassed() const { return obstaclePassed; }
    void SetUpcomingObstaclePassed(bool value) { obstaclePassed = value; }

    void CalculateTimeTillObstacle();
    ClearanceStatus GetInClearZone() const { return clearanceStatus; }
    void GenerateErrorTime();
    void ClearErrorTime() { errorTime = 0.0f; }
    // The horse's collider measured where it stands now.
    void MeasureHorse();
    // One frame of grading (also the frame update).
    void Judge();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetGrade(ClearanceStatus grade);
};

}
