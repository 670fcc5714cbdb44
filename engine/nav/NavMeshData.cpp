/*
 * Turns a JSON graph into linked convex polygons and answers nearest-point and path queries on it.
 * FromJson reads the areas first, since polygons and links name them, then Build checks the
 * polygons, gives them one winding and joins those that share an edge. A path query runs A* over
 * polygons, follows the parents back into a chain, and lets Funnel pull each stretch between links
 * into straight lines. The inside tests and the portals' left and right rely on that winding.
 * Searches share scratch_, even through a const graph, so two must not run at once.
 */
#include "engine/nav/NavMeshData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace engine::nav {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(std::string_view origin, const std::string& what) {
    throw std::runtime_error("navigation graph " + std::string(origin) + ": " + what);
}

Vector3 ReadPoint(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

// Twice the signed area of a, b, c seen from above; positive when c lies right of a -> b.
float TriArea2(Vector3 a, Vector3 b, Vector3 c) { return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z); }

// Positive when b lies left of a seen from above, the opposite sign to TriArea2: (1, 0, 0) and (0,
// 0, 1) give 1.
float CrossXZ(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }

// Ignores height; 1e-8 is a squared length, so points within 0.0001 units count as one.
bool SamePointXZ(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < 1e-8f;
}

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 <= 0) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

}

float NavMeshPath::Length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

std::shared_ptr<const NavMeshData> NavMeshData::FromJson(std::string_view text, std::string_view origin) {
    auto data = std::make_shared<NavMeshData>();
    try {
        const json j = json::parse(text);
        if (j.contains("areas")) {
            for (const auto& a : j["areas"]) data->areas_.push_back({a.at("name").get<std::string>(), a.value("cost", 1.0f)});
        } else {
            data->areas_ = {{"Walkable", 1}, {"Not Walkable", 1}, {"Jump", 2}};
        }
        // An area's index is its bit in an int mask, so 31 is the highest index that fits.
        if (data->areas_.size() > 32) Fail(origin, "more than 32 areas do not fit an area mask");
        // Written as a negated >= so that NaN fails too. A negative cost would make a longer way
        // cheaper, which the search cannot handle.
        for (const auto& a : data->areas_)
            if (!(a.cost >= 0)) Fail(origin, "area \"" + a.name + "\" has a negative cost");
        auto area = [&](const json& holder, const char* fallback) {
            const std::string name = holder.value("area", std::string(fallback));
            int index = data->GetAreaFromName(name);
            if (index < 0) Fail(origin, "unknown area \"" + name + "\"");
            return index;
        };
        for (const auto& v : j.at("vertices")) data->vertices_.push_back(ReadPoint(v));
        for (const auto& p : j.at("polygons")) {
            NavPolygon poly;
            poly.vertices = p.at("vertices").get<std::vector<int>>();
            poly.area = area(p, data->areas_.front().name.c_str());
            data->polygons_.push_back(std::move(poly));
        }
        const json links = j.value("links", json::array());
        for (const auto& l : links) {
            NavLink link;
            link.start = ReadPoint(l.at("start"));
            link.end = ReadPoint(l.at("end"));
            link.area = area(l, data->areas_.front().name.c_str());
            link.bidirectional = l.value("bidirectional", true);
            data->links_.push_back(link);
        }
    } catch (const json::exception& e) {
        Fail(origin, e.what());
    }
    data->Build(origin);
    return data;
}

std::shared_ptr<const NavMeshData> NavMeshData::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("navigation graph " + path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path);
}

void NavMeshData::Build(std::string_view origin) {
    if (polygons_.empty()) Fail(origin, "no polygons");
    // The key holds the smaller vertex first, so both polygons on an edge find the same entry
    // whichever way they run along it. A polygon of -1 marks an edge that already has its two
    // sides.
    std::map<std::pair<int, int>, std::pair<int, int>> edges; // vertex pair -> (polygon, edge)
    for (std::size_t pi = 0; pi < polygons_.size(); ++pi) {
        NavPolygon& poly = polygons_[pi];
        const std::string which = "polygon " + std::to_string(pi);
        if (poly.vertices.size() < 3) Fail(origin, which + " has fewer than 3 vertices");
        for (int v : poly.vertices)
            if (v < 0 || v >= static_cast<int>(vertices_.size())) Fail(origin, which + " uses missing vertex " + std::to_string(v));
        float area2 = 0;
        const std::size_t n = poly.vertices.size();
        for (std::size_t i = 0; i < n; ++i)
            area2 += CrossXZ(vertices_[poly.vertices[i]], vertices_[poly.vertices[(i + 1) % n]]);
        // A negative sum means clockwise. The order is turned before the edges are entered,
        // because neighbours and the edge map store edge numbers. The triangle (0, 0), (0, 1), (1,
        // 0) in x and z sums to -1 and is reversed.
        if (area2 < 0) std::reverse(poly.vertices.begin(), poly.vertices.end());
        if (area2 == 0) Fail(origin, which + " has no area seen from above");
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 a = vertices_[poly.vertices[i]], b = vertices_[poly.vertices[(i + 1) % n]],
                          c = vertices_[poly.vertices[(i + 2) % n]];
            // On a counter-clockwise outline each corner must turn left; the small tolerance lets
            // vertices in a straight line through.
            if (CrossXZ(b - a, c - b) < -1e-6f) Fail(origin, which + " is not convex");
        }
        poly.neighbours.assign(n, -1);
        for (std::size_t i = 0; i < n; ++i) {
            int a = poly.vertices[i], b = poly.vertices[(i + 1) % n];
            auto key = std::minmax(a, b);
            auto [it, fresh] = edges.emplace(key, std::make_pair(static_cast<int>(pi), static_cast<int>(i)));
            // The first polygon on an edge only registers it. The second finds that entry and sets
            // the neighbour on both sides; a third meets the -1 and fails.
            if (fresh) continue;
            auto [other, otherEdge] = it->second;
            if (other < 0) Fail(origin, "the edge " + std::to_string(a) + "-" + std::to_string(b) + " joins more than two polygons");
            poly.neighbours[i] = other;
            polygons_[other].neighbours[otherEdge] = static_cast<int>(pi);
            it->second.first = -1;
        }
    }
    // This waits until the polygons are turned, as NearestPolygon needs the final winding. Only
    // the polygon is stored: the link's ends keep their own coordinates, even off the mesh.
    for (auto& link : links_) {
        link.startPolygon = NearestPolygon(link.start, kAllAreas);
        link.endPolygon = NearestPolygon(link.end, kAllAreas);
    }
    // Room for the longest search, so that agents planning all the time allocate nothing: a
    // path crosses each polygon once, and the search queues a polygon at most once per way in.
    std::size_t ways = 1 + 2 * links_.size();
    for (const NavPolygon& poly : polygons_) ways += poly.neighbours.size();
    scratch_.nodes.reserve(polygons_.size());
    scratch_.open.reserve(ways);
    scratch_.chain.reserve(polygons_.size());
    scratch_.portals.reserve(polygons_.size());
    scratch_.funnel.reserve(polygons_.size() + 2);
    scratch_.corners.reserve(polygons_.size() + 2);
}

int NavMeshData::GetAreaFromName(std::string_view name) const {
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].name == name) return static_cast<int>(i);
    return -1;
}

float NavMeshData::GetAreaCost(int area) const {
    return area >= 0 && area < static_cast<int>(areas_.size()) ? areas_[area].cost : 0.0f;
}

// A point over or under the polygon moves straight down or up onto it; otherwise the nearest point
// on the outline is taken in 3D. A point on an edge counts as inside.
Vector3 NavMeshData::ClosestPointOnPolygon(int polygon, Vector3 p) const {
    const NavPolygon& poly = polygons_[polygon];
    const std::size_t n = poly.vertices.size();
    bool inside = true;
    for (std::size_t i = 0; i < n && inside; ++i) {
        const Vector3 a = vertices_[poly.vertices[i]], b = vertices_[poly.vertices[(i + 1) % n]];
        inside = CrossXZ(b - a, p - a) >= 0;
    }
    if (inside) {
        // The height of the fan triangle under the point.
        const Vector3 v0 = vertices_[poly.vertices[0]];
        // u and w are the weights of v1 and v2. With v0 (0, 0, 0), v1 (4, 2, 0) and v2 (0, 0, 4),
        // the point (1, 5, 1) gives d = 16, u = w = 0.25 and a height of 0.5.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const Vector3 v1 = vertices_[poly.vertices[i]], v2 = vertices_[poly.vertices[i + 1]];
            const float d = CrossXZ(v1 - v0, v2 - v0);
            // Three vertices in a line make a fan triangle without area, which would divide by
            // zero.
            if (d == 0) continue;
            const float u = CrossXZ(p - v0, v2 - v0) / d;
            const float w = CrossXZ(v1 - v0, p - v0) / d;
            if (u >= -1e-5f && w >= -1e-5f && u + w <= 1 + 1e-5f) return {p.x, v0.y + u * (v1.y - v0.y) + w * (v2.y - v0.y), p.z};
        }
        return {p.x, v0.y, p.z};
    }
    Vector3 best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 c = ClosestPointOnSegment(p, vertices_[poly.vertices[i]], vertices_[poly.vertices[(i + 1) % n]]);
        const float d = (c - p).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// Measures in 3D, so of two floors above each other the closer in height wins; on a tie the lower
// index stays. onMesh is left untouched when no polygon is in the mask.
int NavMeshData::NearestPolygon(Vector3 position, int areaMask, Vector3* onMesh) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < polygons_.size(); ++i) {
        if (!(areaMask & (1 << polygons_[i].area))) continue;
        const Vector3 c = ClosestPointOnPolygon(static_cast<int>(i), position);
        const float d = (c - position).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
            if (onMesh) *onMesh = c;
        }
    }
    return best;
}

bool NavMeshData::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    Vector3 onMesh;
    const int poly = NearestPolygon(position, areaMask, &onMesh);
    if (poly < 0) return false;
    const float distance = Vector3::Distance(position, onMesh);
    if (distance > maxDistance) return false;
    hit.position = onMesh;
    hit.distance = distance;
    hit.mask = 1 << polygons_[poly].area;
    hit.hit = true;
    const NavPolygon& p = polygons_[poly];
    const Vector3 n = Vector3::Cross(vertices_[p.vertices[2]] - vertices_[p.vertices[0]],
                                     vertices_[p.vertices[1]] - vertices_[p.vertices[0]]);
    if (n.sqrMagnitude() > 0) hit.normal = (n.y < 0 ? -n : n).normalized();
    return true;
}

// Keeps a wedge from the apex to a left and a right point and narrows it portal by portal. When
// one side would cross the other, that other side's point becomes a corner and the new apex. From
// (0, 0) through left (1, 2) and right (3, 2) to (0, 4), in x and z, the target lies left of the
// wedge, so the corners are (1, 2) and (0, 4).
void NavMeshData::Funnel(Vector3 from, Vector3 to, const std::vector<std::pair<Vector3, Vector3>>& inner) const {
    std::vector<std::pair<Vector3, Vector3>>& portals = scratch_.funnel;  // (left, right)
    portals.clear();
    portals.emplace_back(from, from);
    portals.insert(portals.end(), inner.begin(), inner.end());
    portals.emplace_back(to, to);

    std::vector<Vector3>& out = scratch_.corners;
    out.clear();
    Vector3 apex = from, left = from, right = from;
    std::size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    for (std::size_t i = 1; i < portals.size(); ++i) {
        const Vector3 l = portals[i].first, r = portals[i].second;
        // The new right point does not widen the wedge; it may replace the old one only while it
        // is still right of the left side, or while the right side has no length yet.
        if (TriArea2(apex, right, r) <= 0) {
            if (SamePointXZ(apex, right) || TriArea2(apex, left, r) > 0) {
                right = r;
                rightIndex = i;
            } else {
                apex = left;
                apexIndex = leftIndex;
                out.push_back(apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                // The scan goes back to the new apex's portal, and ++i moves on to the one after
                // it. Portals in between were judged from the old apex and must be measured again.
                i = apexIndex;
                continue;
            }
        }
        if (TriArea2(apex, left, l) >= 0) {
            if (SamePointXZ(apex, left) || TriArea2(apex, right, l) < 0) {
                left = l;
                leftIndex = i;
            } else {
                apex = right;
                apexIndex = rightIndex;
                out.push_back(apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    if (out.empty() || !SamePointXZ(out.back(), to) || out.back().y != to.y) out.push_back(to);
}

// Fails when no polygon is in the mask. A goal out of reach still returns true, with PathPartial
// and a path to the reached polygon that lies nearest to it.
bool NavMeshData::CalculatePath(Vector3 start, Vector3 end, int areaMask, NavMeshPath& path) const {
    path.Clear();
    Vector3 startPoint, goal;
    const int startPoly = NearestPolygon(start, areaMask, &startPoint);
    int endPoly = NearestPolygon(end, areaMask, &goal);
    if (startPoly < 0 || endPoly < 0) return false;

    auto allowed = [&](int area) { return (areaMask & (1 << area)) != 0; };
    // The straight distance times the cheapest allowed cost never exceeds the real cost, so the
    // estimate does not overrate what is left. With Walkable at 1 and Jump at 2 it is 1.
    float minCost = std::numeric_limits<float>::infinity();
    for (std::size_t a = 0; a < areas_.size(); ++a)
        if (allowed(static_cast<int>(a))) minCost = std::min(minCost, areas_[a].cost);

    std::vector<SearchNode>& nodes = scratch_.nodes;
    SearchNode unreached;
    unreached.g = std::numeric_limits<float>::infinity();
    nodes.assign(polygons_.size(), unreached);
    std::vector<std::pair<float, int>>& open = scratch_.open;
    open.clear();
    const auto push = [&open](float estimate, int poly) {
        open.emplace_back(estimate, poly);
        std::push_heap(open.begin(), open.end(), std::greater<>());
    };
    nodes[startPoly].g = 0;
    nodes[startPoly].entry = startPoint;
    push(Vector3::Distance(startPoint, goal) * minCost, startPoly);

    int best = startPoly;
    float bestToGoal = Vector3::Distance(ClosestPointOnPolygon(startPoly, goal), goal);
    bool reached = false;
    auto relax = [&](int from, int to, float g, Vector3 entry, int link, bool forward) {
        SearchNode& n = nodes[to];
        // Only a cheaper way in counts. The older heap entry stays, and clearing closed lets a
        // polygon be expanded again from its better entry point.
        if (g >= n.g) return;
        n.g = g;
        n.parent = from;
        n.viaLink = link;
        n.linkForward = forward;
        n.entry = entry;
        n.closed = false;
        push(g + Vector3::Distance(entry, goal) * minCost, to);
    };
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const int poly = open.back().second;
        open.pop_back();
        SearchNode& node = nodes[poly];
        if (node.closed) continue;
        node.closed = true;
        if (poly == endPoly) {
            reached = true;
            break;
        }
        const float toGoal = Vector3::Distance(ClosestPointOnPolygon(poly, goal), goal);
        if (toGoal < bestToGoal) {
            bestToGoal = toGoal;
            best = poly;
        }
        const NavPolygon& p = polygons_[poly];
        const float cost = areas_[p.area].cost;
        const std::size_t n = p.vertices.size();
        for (std::size_t e = 0; e < n; ++e) {
            const int next = p.neighbours[e];
            if (next < 0 || !allowed(polygons_[next].area)) continue;
            const Vector3 mid = (vertices_[p.vertices[e]] + vertices_[p.vertices[(e + 1) % n]]) * 0.5f;
            // The way is measured through edge midpoints, as the real corners are not known until
            // Funnel runs: 3 units to the midpoint in an area of cost 2 add 6.
            relax(poly, next, node.g + Vector3::Distance(node.entry, mid) * cost, mid, -1, true);
        }
        for (std::size_t li = 0; li < links_.size(); ++li) {
            const NavLink& link = links_[li];
            if (!allowed(link.area)) continue;
            for (bool forward : {true, false}) {
                if (!forward && !link.bidirectional) continue;
                const int fromPoly = forward ? link.startPolygon : link.endPolygon;
                const int toPoly = forward ? link.endPolygon : link.startPolygon;
                if (fromPoly != poly || toPoly < 0 || !allowed(polygons_[toPoly].area)) continue;
                const Vector3 a = forward ? link.start : link.end, b = forward ? link.end : link.start;
                // The walk to the link is charged at this polygon's cost and the link itself at
                // its own: 2 units at cost 1 and then 3 at cost 2 add 8.
                const float g = node.g + Vector3::Distance(node.entry, a) * cost + Vector3::Distance(a, b) * areas_[link.area].cost;
                relax(poly, toPoly, g, b, static_cast<int>(li), forward);
            }
        }
    }
    if (!reached) {
        endPoly = best;
        goal = ClosestPointOnPolygon(best, goal);
    }

    std::vector<int>& chain = scratch_.chain;
    chain.clear();
    // Parents lead from the end back to the start, whose parent is -1, so the list is reversed.
    for (int p = endPoly; p >= 0; p = nodes[p].parent) chain.push_back(p);
    std::reverse(chain.begin(), chain.end());

    path.corners.push_back(startPoint);
    path.linkFromCorner.push_back(-1);
    Vector3 segmentStart = startPoint;
    std::vector<std::pair<Vector3, Vector3>>& portals = scratch_.portals;
    portals.clear();
    // The funnel's corners of a stretch, after the path's own.
    auto appendCorners = [&] {
        for (const Vector3& c : scratch_.corners) {
            if (SamePointXZ(c, path.corners.back()) && std::abs(c.y - path.corners.back().y) < 1e-4f) continue;
            path.corners.push_back(c);
            path.linkFromCorner.push_back(-1);
        }
    };
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const int from = chain[i - 1], to = chain[i];
        const SearchNode& n = nodes[to];
        if (n.viaLink < 0) {
            const NavPolygon& p = polygons_[from];
            const std::size_t count = p.vertices.size();
            for (std::size_t e = 0; e < count; ++e) {
                if (p.neighbours[e] != to) continue;
                // On a counter-clockwise polygon, someone leaving over edge e has its second
                // vertex on the left and its first on the right.
                portals.emplace_back(vertices_[p.vertices[(e + 1) % count]], vertices_[p.vertices[e]]);
                break;
            }
            continue;
        }
        const NavLink& link = links_[n.viaLink];
        const Vector3 a = n.linkForward ? link.start : link.end, b = n.linkForward ? link.end : link.start;
        Funnel(segmentStart, a, portals);
        appendCorners();
        // The last corner is the link's start, even when appendCorners dropped it as a repeat of
        // the one before.
        path.linkFromCorner.back() = n.viaLink;
        path.corners.push_back(b);
        path.linkFromCorner.push_back(-1);
        segmentStart = b;
        portals.clear();
    }
    Funnel(segmentStart, goal, portals);
    appendCorners();
    path.status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

}
