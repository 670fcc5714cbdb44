#pragma once

#include "engine/nav/NavMeshPath.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nav {

struct NavArea {
    std::string name;
    float cost = 1;
};

struct NavPolygon {
    std::vector<int> vertices; // counter-clockwise seen from above
    int area = 0;
    // Per edge i (vertices i -> i+1): the polygon across it, or -1 for a border.
    std::vector<int> neighbours;
};

struct NavLink {
    Vector3 start;
    Vector3 end;
    int area = 0;
    bool bidirectional = true;
    int startPolygon = -1;
    int endPolygon = -1;
};

// One scene's navigation graph, loaded from content/nav/: named areas with their costs,
// walkable convex polygons and off-mesh links. Answers the queries that agents and game
// code make: the nearest point on the mesh and paths by A* that honour an area mask.
class NavMeshData {
public:
    static constexpr int kAllAreas = -1;

    static std::shared_ptr<const NavMeshData> FromJson(std::string_view text, std::string_view origin = "");
    static std::shared_ptr<const NavMeshData> Load(const std::string& path);

    // The area's index, or -1 for a name the graph does not have.
    int GetAreaFromName(std::string_view name) const;
    float GetAreaCost(int area) const;
    const std::vector<NavArea>& Areas() const { return areas_; }
    const std::vector<NavLink>& Links() const { return links_; }
    const std::vector<NavPolygon>& Polygons() const { return polygons_; }

    // The nearest point of a polygon whose area is in the mask, within maxDistance.
    bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // The polygon nearest to the point among those in the mask, with the point on it.
    int NearestPolygon(Vector3 position, int areaMask, Vector3* onMesh = nullptr) const;
    // The cheapest path over polygons and links whose areas are in the mask. An end that
    // cannot be reached gives a partial path to the reachable point nearest to it.
    // It has at most MaxCorners() corners: it crosses each polygon at most once, and
    // besides its start and its end each step to the next polygon adds at most one corner
    // (two over a link: where the link starts and where it lands).
    std::size_t MaxCorners() const { return 2 * polygons_.size(); }
    bool CalculatePath(Vector3 start, Vector3 end, int areaMask, NavMeshPath& path) const;

private:
    // A polygon as the search has reached it.
    struct SearchNode {
        float g = 0;
        int parent = -1;
        int viaLink = -1;  // the link taken into this polygon, -1 over an edge
        bool linkForward = true;
        Vector3 entry;
        bool closed = false;
    };
    // What a path search works in, kept so that a search allocates nothing once its lists
    // have grown (agents plan a path whenever they get a destination). A graph serves the
    // frames of one runtime, one search at a time.
    struct Scratch {
        std::vector<SearchNode> nodes;
        std::vector<std::pair<float, int>> open;  // a heap, cheapest estimate on top
        std::vector<int> chain;
        std::vector<std::pair<Vector3, Vector3>> portals, funnel;
        std::vector<Vector3> corners;
    };

    Vector3 ClosestPointOnPolygon(int polygon, Vector3 p) const;
    // The corners of the shortest way from one point to another through the portals
    // (left, right) between them, into scratch_.corners.
    void Funnel(Vector3 from, Vector3 to, const std::vector<std::pair<Vector3, Vector3>>& portals) const;
    void Build(std::string_view origin);

    std::vector<NavArea> areas_;
    std::vector<Vector3> vertices_;
    std::vector<NavPolygon> polygons_;
    std::vector<NavLink> links_;
    mutable Scratch scratch_;
};

}
