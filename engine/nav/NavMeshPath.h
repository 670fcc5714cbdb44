#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine::nav {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A found path: its corners from the start to the end, and which legs are off-mesh links.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;
    // One entry per corner: the index of the off-mesh link that leads from this corner to
    // the next, or -1 for a leg over the mesh.
    std::vector<int> linkFromCorner;

    float Length() const;
    void Reserve(std::size_t count) {
        corners.reserve(count);
        linkFromCorner.reserve(count);
    }
    void Clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
        linkFromCorner.clear();
    }
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal = Vector3::up;
    float distance = 0;
    int mask = 0; // the area bit of the polygon hit
    bool hit = false;
};

struct OffMeshLinkData {
    Vector3 startPos;
    Vector3 endPos;
    int area = 0;
    bool valid = false;
    bool activated = true;
};

}
