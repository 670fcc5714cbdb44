/*
 * Keeps collider boxes in a binary tree that stays shallow as leaves come, go and move. Nodes live
 * in one vector and refer to each other by index, because the vector may move them when it grows;
 * unused ones form a free list. Insert and Remove relink a few nodes, then Refit climbs to the
 * root, balancing each branch before it works out its box and height. Rebuild throws the branches
 * away and lets Build split the leaves from the top, while leaf numbers held by colliders stay
 * valid.
 */
#include "engine/physics/ColliderTree.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// How much larger than its collider's box a leaf's box is: a walking horse crosses it in a few
// dozen frames, and it stays well above the rounding of coordinates of the game's worlds.
constexpr float kMargin = 0.2f;
constexpr float kRelativeMargin = 1e-5f;

float Area(Vector3 min, Vector3 max) {
    const Vector3 d = max - min;
    return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
}

}

int ColliderTree::NewNode() {
    if (free_ < 0) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int index = free_;
    // The next free index sits in parent, so it is read before the reset wipes it.
    free_ = At(index).parent;
    At(index) = Node{};
    return index;
}

void ColliderTree::FreeNode(int index) {
    // The reset also clears collider, which is how ForEach and Rebuild tell live leaves from other
    // nodes.
    At(index) = Node{};
    At(index).parent = free_;
    free_ = index;
}

int ColliderTree::Insert(const Bounds& box, Collider* collider) {
    const int leaf = NewNode();
    Node& node = At(leaf);
    const Vector3 lo = box.min(), hi = box.max();
    const float size = std::max({std::abs(lo.x), std::abs(lo.y), std::abs(lo.z), std::abs(hi.x), std::abs(hi.y), std::abs(hi.z)});
    // The relative part grows with the coordinates: at 1000 the margin is 0.2 + 0.01 = 0.21.
    const Vector3 margin = Vector3::one * (kMargin + size * kRelativeMargin);
    node.min = lo - margin;
    node.max = hi + margin;
    node.collider = collider;
    // The node must be complete by now: linking it reads its box, and may grow the vector and
    // leave the reference dangling.
    InsertLeaf(leaf);
    ++leaves_;
    return leaf;
}

void ColliderTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    FreeNode(leaf);
    --leaves_;
}

int ColliderTree::Update(int leaf, const Bounds& box) {
    const Node& node = At(leaf);
    const Vector3 lo = box.min(), hi = box.max();
    if (lo.x >= node.min.x && lo.y >= node.min.y && lo.z >= node.min.z && hi.x <= node.max.x && hi.y <= node.max.y &&
        hi.z <= node.max.z)
        return leaf;
    // Copied out first, since Remove resets the node.
    Collider* collider = node.collider;
    Remove(leaf);
    return Insert(box, collider);
}

void ColliderTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        return;
    }
    const Vector3 lo = At(leaf).min, hi = At(leaf).max;
    // Down the branch where the leaf adds the least box surface.
    int index = root_;
    while (!At(index).leaf()) {
        const Node& node = At(index);
        const float area = Area(node.min, node.max);
        const float joined = Area(Vector3::Min(node.min, lo), Vector3::Max(node.max, hi));
        const float here = 2 * joined;          // a new branch over this one and the leaf
        // The growth this branch takes on if the leaf goes anywhere below it. With area 10 and
        // joined 12, stopping here costs 24 and going down adds 4 to the child's own cost, so a
        // leaf child whose joined box has area 8 costs 12 and wins.
        const float inherited = 2 * (joined - area);
        const auto below = [&](int child) {
            const Node& c = At(child);
            const float grown = Area(Vector3::Min(c.min, lo), Vector3::Max(c.max, hi));
            return (c.leaf() ? grown : grown - Area(c.min, c.max)) + inherited;
        };
        const float left = below(node.left), right = below(node.right);
        if (here < left && here < right) break;
        index = left < right ? node.left : node.right;
    }
    const int sibling = index;
    const int oldParent = At(sibling).parent;
    // NewNode may move the nodes, so only indices are carried across this call.
    const int branch = NewNode();
    Node& made = At(branch);
    made.parent = oldParent;
    made.left = sibling;
    made.right = leaf;
    At(sibling).parent = branch;
    At(leaf).parent = branch;
    if (oldParent < 0) root_ = branch;
    else if (At(oldParent).left == sibling) At(oldParent).left = branch;
    else At(oldParent).right = branch;
    Refit(branch);
}

void ColliderTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = At(leaf).parent;
    const int grandParent = At(parent).parent;
    const int sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
    // The sibling takes the parent's place, as a branch must have two children. Without a
    // grandparent it becomes the root, and its box needs no refit.
    At(sibling).parent = grandParent;
    if (grandParent < 0) {
        root_ = sibling;
    } else {
        if (At(grandParent).left == parent) At(grandParent).left = sibling;
        else At(grandParent).right = sibling;
        Refit(grandParent);
    }
    FreeNode(parent);
    At(leaf).parent = -1;
}

void ColliderTree::Refit(int index) {
    while (index >= 0) {
        // Balancing comes first because another node may take this place, and the climb must go on
        // from that one. The children's heights are already right, as the walk goes upwards.
        index = Balance(index);
        Node& node = At(index);
        const Node& left = At(node.left);
        const Node& right = At(node.right);
        node.min = Vector3::Min(left.min, right.min);
        node.max = Vector3::Max(left.max, right.max);
        node.height = 1 + std::max(left.height, right.height);
        index = node.parent;
    }
}

// A branch whose children differ in height by more than one turns its taller child up in its
// place; returns the branch now at that place.
int ColliderTree::Balance(int a) {
    // A branch just made by InsertLeaf still has height 0 and returns here; Refit then sets its
    // height.
    if (At(a).leaf() || At(a).height < 2) return a;
    const int b = At(a).left, c = At(a).right;
    const int balance = At(c).height - At(b).height;
    if (balance >= -1 && balance <= 1) return a;
    // With child heights 0 and 2 the balance is 2, so c moves up and b stays under a.
    const int up = balance > 1 ? c : b;      // the taller child, which takes a's place
    const int other = up == c ? b : c;
    const int f = At(up).left, g = At(up).right;
    // up goes where a was.
    const int parent = At(a).parent;
    At(up).parent = parent;
    if (parent < 0) root_ = up;
    else if (At(parent).left == a) At(parent).left = up;
    else At(parent).right = up;
    At(a).parent = up;
    // a keeps its shorter child and takes the shorter of up's children; up keeps the taller.
    const int keep = At(f).height > At(g).height ? f : g;
    const int give = keep == f ? g : f;
    At(up).left = a;
    At(up).right = keep;
    At(a).left = other;
    At(a).right = give;
    At(give).parent = a;
    At(other).parent = a;
    // Order matters: a is now a child of up, so its box and height must be ready first.
    for (const int n : {a, up}) {
        Node& node = At(n);
        node.min = Vector3::Min(At(node.left).min, At(node.right).min);
        node.max = Vector3::Max(At(node.left).max, At(node.right).max);
        node.height = 1 + std::max(At(node.left).height, At(node.right).height);
    }
    return up;
}

void ColliderTree::Rebuild() {
    // One or two leaves allow only one tree shape, and Build must not be given an empty range.
    if (leaves_ < 3) return;
    std::vector<int> leaves;
    leaves.reserve(static_cast<std::size_t>(leaves_));
    free_ = -1;
    // Leaves keep their index and box, and the other nodes go onto a new free list. A tree of n
    // leaves had n - 1 branches, as many as Build takes, so the vector need not grow.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        if (At(i).collider) {
            leaves.push_back(i);
        } else {
            At(i) = Node{};
            At(i).parent = free_;
            free_ = i;
        }
    }
    root_ = Build(leaves.begin(), leaves.end());
    At(root_).parent = -1;
}

int ColliderTree::Build(std::vector<int>::iterator first, std::vector<int>::iterator last) {
    if (last - first == 1) return *first;
    Vector3 lo = Vector3::one * Mathf::Infinity, hi = -lo;
    for (auto it = first; it != last; ++it) {
        const Vector3 centre = (At(*it).min + At(*it).max) * 0.5f;
        lo = Vector3::Min(lo, centre);
        hi = Vector3::Max(hi, centre);
    }
    const Vector3 spread = hi - lo;
    // The widest axis, with ties going to x, then y.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const auto centreOf = [&](int leaf) {
        const Node& n = At(leaf);
        // Twice the centre, which sorts the same as the centre.
        return axis == 0 ? n.min.x + n.max.x : axis == 1 ? n.min.y + n.max.y : n.min.z + n.max.z;
    };
    const auto middle = first + (last - first) / 2;
    // Splits by count, not by position, so both halves hold a leaf even if all centres coincide:
    // five leaves become two and three.
    std::nth_element(first, middle, last, [&](int a, int b) { return centreOf(a) < centreOf(b); });
    const int left = Build(first, middle), right = Build(middle, last);
    // Taken after both halves are built, so no node reference is held while the recursion adds
    // nodes.
    const int branch = NewNode();
    Node& node = At(branch);
    node.left = left;
    node.right = right;
    At(left).parent = branch;
    At(right).parent = branch;
    node.min = Vector3::Min(At(left).min, At(right).min);
    node.max = Vector3::Max(At(left).max, At(right).max);
    node.height = 1 + std::max(At(left).height, At(right).height);
    return branch;
}

}
