/*
 * Walks an agent along a planned path, one time step per call. SetDestination only records the
 * target; Step then plans if needed, moves navPosition_ from corner to corner and last writes the
 * object's rotation and position. corner_ ties the methods together: it indexes both path_.corners
 * and path_.linkFromCorner, and a value past the end means there is nothing left to walk.
 * navPosition_ is kept without the base offset, so positions from outside have Offset() taken off
 * and those handed out have it added.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine::nav {

NavMeshAgent::NavMeshAgent() { Runtime::Current().Single<NavMesh>(); }

Vector3 NavMeshAgent::Offset() const { return Vector3::up * (baseOffset * transform().lossyScale().y); }

Vector3 NavMeshAgent::OnGraph(Vector3 position) const {
    const NavMeshData* data = NavMesh::Data();
    Vector3 onMesh = position;
    // NearestPolygon writes onMesh only when it finds a polygon in the mask, so otherwise the
    // position comes back unchanged.
    if (data) data->NearestPolygon(position, areaMask, &onMesh);
    return onMesh;
}

Vector3 NavMeshAgent::nextPosition() const { return navPosition_ + Offset(); }

void NavMeshAgent::SetNextPosition(Vector3 position) {
    navPosition_ = OnGraph(position - Offset());
    if (updatePosition) transform().SetPosition(nextPosition());
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshHit hit;
    return NavMesh::SamplePosition(navPosition_, hit, 0.01f, areaMask);
}

void NavMeshAgent::OnEnable() {
    navPosition_ = OnGraph(transform().position() - Offset());
    velocity_ = Vector3::zero;
    currentSpeed_ = 0;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!NavMesh::Data()) {
        Log::Warning("navigation: '" + gameObject().name + "' was given a destination, but the scene has no navigation graph");
        return false;
    }
    destination_ = target;
    // Planning now would reset corner_, which CompleteOffMeshLink still needs to find the landing
    // point.
    if (onLink_) replanAfterLink_ = true;
    else pathPending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.Clear();
    corner_ = 0;
    pathPending_ = false;
    replanAfterLink_ = false;
    destination_.reset();
}

bool NavMeshAgent::Warp(Vector3 position) {
    // The path goes before the sampling, so a failed warp also leaves the agent without one,
    // standing where it was.
    ResetPath();
    onLink_ = false;
    velocity_ = Vector3::zero;
    currentSpeed_ = 0;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position - Offset(), hit, Mathf::Infinity, areaMask)) return false;
    navPosition_ = hit.position;
    if (updatePosition) transform().SetPosition(nextPosition());
    return true;
}

bool NavMeshAgent::hasPath() const { return !pathPending_ && corner_ < path_.corners.size(); }

Vector3 NavMeshAgent::steeringTarget() const {
    if (corner_ < path_.corners.size()) return path_.corners[corner_] + Offset();
    return nextPosition();
}

float NavMeshAgent::remainingDistance() const {
    if (corner_ >= path_.corners.size()) return 0;
    float total = Vector3::Distance(navPosition_, path_.corners[corner_]);
    for (std::size_t i = corner_ + 1; i < path_.corners.size(); ++i)
        total += Vector3::Distance(path_.corners[i - 1], path_.corners[i]);
    return total;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    OffMeshLinkData data;
    if (!onLink_ || corner_ + 1 >= path_.corners.size()) return data;
    data.startPos = path_.corners[corner_];
    data.endPos = path_.corners[corner_ + 1];
    if (const NavMeshData* mesh = NavMesh::Data()) {
        const int link = path_.linkFromCorner[corner_];
        if (link >= 0 && link < static_cast<int>(mesh->Links().size())) data.area = mesh->Links()[link].area;
    }
    data.valid = true;
    return data;
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!onLink_) return;
    onLink_ = false;
    // The landing point is the corner after the link's start: with corner_ at 1 the agent lands on
    // corner 2 and walks on to corner 3.
    if (corner_ + 1 < path_.corners.size()) navPosition_ = path_.corners[corner_ + 1];
    corner_ += 2;
    if (replanAfterLink_) {
        replanAfterLink_ = false;
        pathPending_ = true;
    }
}

void NavMeshAgent::Plan() {
    pathPending_ = false;
    path_.Clear();
    corner_ = 0;
    if (!destination_) return;
    // Room for the longest path the graph can give, so that planning allocates nothing.
    if (const NavMeshData* graph = NavMesh::Data()) path_.Reserve(graph->MaxCorners());
    if (!NavMesh::CalculatePath(navPosition_, *destination_, areaMask, path_)) {
        Log::Warning("navigation: no path for '" + gameObject().name + "'; it is not on the navigation graph");
        return;
    }
    // Corner 0 is the point the agent already stands on; a path of that one corner is finished at
    // once.
    corner_ = 1;
}

void NavMeshAgent::Turn(Vector3 direction, float dt) {
    const Vector3 flat(direction.x, 0, direction.z);
    if (flat.sqrMagnitude() < 1e-10f) return;
    const Vector3 euler = transform().eulerAngles();
    // Yaw 0 faces +z, so x comes first: a direction of (1, 0, 0) gives 90 degrees, approached by
    // 12 degrees a step at 120 a second and a dt of 0.1.
    const float targetYaw = std::atan2(flat.x, flat.z) * Mathf::Rad2Deg;
    const float yaw = Mathf::MoveTowardsAngle(euler.y, targetYaw, angularSpeed * dt);
    transform().SetRotation(updateUpAxis ? Quaternion::Euler(0, yaw, 0) : Quaternion::Euler(euler.x, yaw, euler.z));
}

void NavMeshAgent::Step(float dt) {
    if (pathPending_) Plan();
    const Vector3 before = navPosition_;
    if (isStopped || onLink_ || corner_ >= path_.corners.size() || dt <= 0) {
        velocity_ = Vector3::zero;
        // A frame with no time keeps the speed, so the agent goes on at its old pace afterwards.
        if (isStopped || onLink_) currentSpeed_ = 0;
        if (updatePosition && !onLink_ && !isStopped) transform().SetPosition(nextPosition());
        return;
    }
    // Braking is for the destination only: a link is reached at speed, ready to be crossed.
    const float toStop = std::max(remainingDistance() - stoppingDistance, 0.0f);
    float desired = speed;
    // The speed from which a stop takes exactly toStop: with acceleration 8 and 1 unit left it is
    // sqrt(16) = 4, so a speed of 3.5 is first cut about 0.77 units out.
    if (autoBraking) desired = std::min(desired, std::sqrt(2 * acceleration * toStop));
    currentSpeed_ = Mathf::MoveTowards(currentSpeed_, desired, acceleration * dt);
    float step = std::min(currentSpeed_ * dt, toStop);
    // A stop point closer than the smallest step is reached at once, so braking ends.
    if (toStop < 1e-3f) step = toStop;
    Vector3 heading;
    // One step can pass several corners: a step of 0.5 with a corner 0.2 away spends 0.2 there and
    // the other 0.3 towards the next. A corner at distance 0 never reaches the division by d, as
    // step < d fails.
    while (corner_ < path_.corners.size()) {
        const Vector3 target = path_.corners[corner_];
        const float d = Vector3::Distance(navPosition_, target);
        if (d > 1e-6f) heading = target - navPosition_;
        if (step < d) {
            navPosition_ += (target - navPosition_) * (step / d);
            break;
        }
        navPosition_ = target;
        step -= d;
        // corner_ stays on the link's start, where currentOffMeshLinkData and CompleteOffMeshLink
        // expect it.
        if (path_.linkFromCorner[corner_] >= 0) {
            onLink_ = true;
            break;
        }
        ++corner_;
        if (corner_ >= path_.corners.size()) currentSpeed_ = 0;
    }
    if (corner_ + 1 >= path_.corners.size() && corner_ < path_.corners.size() && stoppingDistance > 0 &&
        remainingDistance() <= stoppingDistance + 1e-5f) {
        // Near enough: the rest of the path is dropped.
        corner_ = path_.corners.size();
        currentSpeed_ = 0;
    }
    velocity_ = (navPosition_ - before) / dt;
    if (onLink_) {
        // Arriving at a link reads as the speed it came in at, whatever was left of the step.
        velocity_ = heading.normalized() * currentSpeed_;
        currentSpeed_ = 0;
    }
    if (updateRotation) Turn(heading, dt);
    if (updatePosition) transform().SetPosition(nextPosition());
}

}
