#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine {

class Collider;

// The broad phase of the ray and overlap queries: the colliders' world boxes as the leaves of
// a balanced tree of boxes, each branch's box around its two children, so that a query walks
// only the branches its ray or box meets. A leaf keeps its box a little larger than the
// collider's: a collider that moves inside it changes nothing, and the rounding of a box
// worked out in world space never hides a shape from a query. Boxes must be finite.
class ColliderTree {
public:
    // The new leaf of the collider with that box.
    int Insert(const Bounds& box, Collider* collider);
    void Remove(int leaf);
    // The collider's box is now this: the leaf moves if its box no longer holds it. Returns
    // the collider's leaf from now on.
    int Update(int leaf, const Bounds& box);

    // Builds the branches again from the leaves down from the top, each split at the middle of
    // its leaves along their widest spread: a tighter tree than one grown leaf by leaf, for a
    // scene's scenery placed all at once. The leaves keep their numbers.
    void Rebuild();

    // Calls visit(Collider&) for every leaf whose box meets the box.
    template <class F>
    void QueryBox(const Bounds& box, F&& visit) const;
    // Calls visit(Collider&) for every leaf whose box the ray meets within reach; visit
    // returns how far the walk must still look (a nearest-hit query shortens it).
    template <class F>
    void QueryRay(Vector3 origin, Vector3 direction, float reach, F&& visit) const;

    // Calls visit(Collider&) for every leaf.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Node& node : nodes_)
            if (node.collider) visit(*node.collider);
    }

    int leaves() const { return leaves_; }
    // Branches on the longest way from the root to a leaf (0 when empty), for tests.
    int height() const { return root_ < 0 ? 0 : nodes_[static_cast<std::size_t>(root_)].height; }

private:
    struct Node {
        Vector3 min, max;
        int parent = -1;
        int left = -1, right = -1;  // none in a leaf
        int height = 0;             // 0 for a leaf
        Collider* collider = nullptr;
        bool leaf() const { return left < 0; }
    };

    int NewNode();
    void FreeNode(int index);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    // Rebuilds the boxes and heights from index up to the root, rotating unbalanced branches.
    void Refit(int index);
    int Balance(int index);
    int Build(std::vector<int>::iterator first, std::vector<int>::iterator last);
    Node& At(int index) { return nodes_[static_cast<std::size_t>(index)]; }
    const Node& At(int index) const { return nodes_[static_cast<std::size_t>(index)]; }

    std::vector<Node> nodes_;
    int root_ = -1;
    int free_ = -1;  // a list of unused nodes through their parent field
    int leaves_ = 0;
    // The walk's pending branches, kept so that a query allocates nothing. The visits only
    // test shapes, so no query runs inside another.
    mutable std::vector<int> pending_;
};

template <class F>
void ColliderTree::QueryBox(const Bounds& box, F&& visit) const {
    if (root_ < 0) return;
    const Vector3 lo = box.min(), hi = box.max();
    const auto meets = [&](const Node& n) {
        return n.min.x <= hi.x && n.max.x >= lo.x && n.min.y <= hi.y && n.max.y >= lo.y && n.min.z <= hi.z && n.max.z >= lo.z;
    };
    if (!meets(At(root_))) return;
    // Only branches whose box meets the query's are put on the list.
    pending_.clear();
    pending_.push_back(root_);
    while (!pending_.empty()) {
        const Node& node = At(pending_.back());
        pending_.pop_back();
        if (node.leaf()) {
            visit(*node.collider);
            continue;
        }
        if (meets(At(node.right))) pending_.push_back(node.right);
        if (meets(At(node.left))) pending_.push_back(node.left);
    }
}

template <class F>
void ColliderTree::QueryRay(Vector3 origin, Vector3 direction, float reach, F&& visit) const {
    if (root_ < 0) return;
    // The slabs of each axis, from the ray's inverse direction worked out once.
    const float o[3] = {origin.x, origin.y, origin.z};
    float inverse[3];
    bool along[3];  // the ray runs along the axis's slabs (no step across them)
    for (int a = 0; a < 3; ++a) {
        const float d = a == 0 ? direction.x : a == 1 ? direction.y : direction.z;
        along[a] = std::abs(d) < 1e-12f;
        inverse[a] = along[a] ? 0.0f : 1.0f / d;
    }
    const auto meets = [&](const Node& n) {
        const float lo[3] = {n.min.x, n.min.y, n.min.z}, hi[3] = {n.max.x, n.max.y, n.max.z};
        float enter = 0, exit = reach;
        for (int a = 0; a < 3; ++a) {
            if (along[a]) {
                if (o[a] < lo[a] || o[a] > hi[a]) return false;
                continue;
            }
            float t1 = (lo[a] - o[a]) * inverse[a], t2 = (hi[a] - o[a]) * inverse[a];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) enter = t1;
            if (t2 < exit) exit = t2;
            if (enter > exit) return false;
        }
        return true;
    };
    pending_.clear();
    pending_.push_back(root_);
    while (!pending_.empty()) {
        const Node& node = At(pending_.back());
        pending_.pop_back();
        if (!meets(node)) continue;  // tested when taken: reach may have shrunk since
        if (node.leaf()) {
            reach = visit(*node.collider);
        } else {
            pending_.push_back(node.right);
            pending_.push_back(node.left);
        }
    }
}

}
