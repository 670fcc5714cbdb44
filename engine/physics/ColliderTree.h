#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <cmath>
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

    // Calls visit(Collider&) for every leaf whose box meets the box.
    template <class F>
    void QueryBox(const Bounds& box, F&& visit) const;
    // Calls visit(Collider&) for every leaf whose box the ray meets within reach; visit
    // returns how far the walk must still look (a nearest-hit query shortens it).
    template <class F>
    void QueryRay(Vector3 origin, Vector3 direction, float reach, F&& visit) const;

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
    Node& At(int index) { return nodes_[static_cast<std::size_t>(index)]; }
    const Node& At(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    static bool RayMeets(const Node& node, Vector3 origin, Vector3 direction, float reach);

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
    pending_.clear();
    pending_.push_back(root_);
    while (!pending_.empty()) {
        const Node& node = At(pending_.back());
        pending_.pop_back();
        if (node.min.x > hi.x || node.max.x < lo.x || node.min.y > hi.y || node.max.y < lo.y || node.min.z > hi.z ||
            node.max.z < lo.z)
            continue;
        if (node.leaf()) {
            visit(*node.collider);
        } else {
            pending_.push_back(node.right);
            pending_.push_back(node.left);
        }
    }
}

template <class F>
void ColliderTree::QueryRay(Vector3 origin, Vector3 direction, float reach, F&& visit) const {
    if (root_ < 0) return;
    pending_.clear();
    pending_.push_back(root_);
    while (!pending_.empty()) {
        const Node& node = At(pending_.back());
        pending_.pop_back();
        if (!RayMeets(node, origin, direction, reach)) continue;
        if (node.leaf()) {
            reach = visit(*node.collider);
        } else {
            pending_.push_back(node.right);
            pending_.push_back(node.left);
        }
    }
}

}
