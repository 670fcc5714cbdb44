#pragma once

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

#include <optional>

namespace engine::nav {

// Moves its object over the scene's navigation graph. Agents step in the navigation phase,
// before Update: an Update reads this frame's step as nextPosition() minus the object's
// position (with updatePosition off, OnAnimatorMove then places the object). A destination
// is planned in the next navigation phase (pathPending reads true until then); the
// agent then follows the path's corners, speeding up and slowing down by its acceleration,
// and stops at the start of each off-mesh link until CompleteOffMeshLink. A destination
// given while on a link is kept and planned once the link is complete. Auto-braking slows it
// for its destination only; a link is reached at speed.
class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120; // degrees a second
    float stoppingDistance = 0;
    float baseOffset = 0;     // how far above the graph the object stands, in its own scale
    int areaMask = NavMesh::AllAreas;
    bool isStopped = false;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    // With it off, turning changes only the heading and keeps the object's tilt.
    bool updateUpAxis = true;

    // False when there is no graph to plan on.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_.value_or(navPosition_); }
    void ResetPath();
    // Places the agent at the point of the graph nearest to position, dropping its path.
    bool Warp(Vector3 position);

    // Where the agent's simulation stands, base offset included.
    Vector3 nextPosition() const;
    void SetNextPosition(Vector3 position);
    Vector3 velocity() const { return velocity_; }
    Vector3 steeringTarget() const;
    float remainingDistance() const;
    bool pathPending() const { return pathPending_; }
    bool hasPath() const;
    const NavMeshPath& path() const { return path_; }
    bool isOnNavMesh() const;

    bool isOnOffMeshLink() const { return onLink_; }
    OffMeshLinkData currentOffMeshLinkData() const;
    void CompleteOffMeshLink();

    NavMeshAgent();
    void OnEnable() override;

    // One step of dt seconds (the navigation phase steps every live agent).
    void Step(float dt);

private:
    Vector3 Offset() const;
    Vector3 OnGraph(Vector3 position) const;
    void Plan();
    void Turn(Vector3 direction, float dt);

    Vector3 navPosition_;
    Vector3 velocity_;
    float currentSpeed_ = 0;
    NavMeshPath path_;
    std::size_t corner_ = 0; // the corner being walked to
    std::optional<Vector3> destination_;
    bool pathPending_ = false;
    bool onLink_ = false;
    bool replanAfterLink_ = false;
};

}
