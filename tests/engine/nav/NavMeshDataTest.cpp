/*
 * Checks a navigation mesh built from JSON: route finding, point sampling, height on slopes and
 * the errors for bad data. Each test builds a mesh from inline text, asks it for a path or a
 * nearest point, and compares the result with geometry that can be worked out by hand. The last
 * test loads the shipped scene graph instead. Area names turn into bit positions in the mask given
 * to a query, so a test forbids an area by clearing its bit. Paths come back as corners with a
 * parallel list that says which legs use a link.
 */
#include "engine/nav/NavMeshData.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <sstream>

namespace engine::nav {
namespace {

// A 3 x 3 grid of 10-unit cells over (0..30, 0..30) whose grid cells are the polygons;
// the cells listed in `holes` are left out.
std::string Grid(std::initializer_list<std::pair<int, int>> holes, const std::string& extra = "") {
    std::ostringstream j;
    j << R"({"areas": [{"name": "Walkable"}, {"name": "Not Walkable"}, {"name": "Jump"}, {"name": "FlyOver"}, {"name": "Water", "cost": 5}],)";
    j << R"("vertices": [)";
    // Corners are numbered row by row, so index r * 4 + c lies at (c * 10, 0, r * 10): vertex 6 is
    // (20, 0, 10).
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) j << (r || c ? "," : "") << "[" << c * 10 << ",0," << r * 10 << "]";
    j << R"(], "polygons": [)";
    // Tracks whether a polygon has been written rather than testing the indexes, because cell (0,
    // 0) may itself be a hole and a leading comma would break the JSON.
    bool first = true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            bool hole = false;
            for (auto [hr, hc] : holes) hole = hole || (hr == r && hc == c);
            if (hole) continue;
            // Walks round the cell from its low corner; cell (0, 1) becomes 1,2,6,5. The water
            // test searches for exactly this text, so the order and spacing must stay in step with
            // it.
            j << (first ? "" : ",") << R"({"vertices": [)" << r * 4 + c << "," << r * 4 + c + 1 << "," << (r + 1) * 4 + c + 1
              << "," << (r + 1) * 4 + c << "]}";
            first = false;
        }
    // The extra text lands after the closed polygon array, so it has to bring its own leading
    // comma.
    j << "]" << extra << "}";
    return j.str();
}

// Tests 99 inner points of each walked leg against the cell shrunk by 0.01 on every side. A path
// that runs along the cell's edge or touches its corner therefore does not count as crossing.
bool CrossesCell(const NavMeshPath& path, float x0, float z0, float x1, float z1) {
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // The entry at i - 1 belongs to the leg that leaves that corner; a leg over a link may
        // pass above ground that is not walkable.
        if (path.linkFromCorner[i - 1] >= 0) continue;
        for (int s = 1; s < 100; ++s) {
            const Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], s / 100.0f);
            if (p.x > x0 + 0.01f && p.x < x1 - 0.01f && p.z > z0 + 0.01f && p.z < z1 - 0.01f) return true;
        }
    }
    return false;
}

TEST(NavMeshData, PathGoesAroundAnObstacleThroughItsCorners) {
    auto mesh = NavMeshData::FromJson(Grid({{1, 1}}), "grid");
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 15}, {28, 0, 15}, NavMeshData::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_EQ(path.corners.front(), Vector3(2, 0, 15));
    EXPECT_EQ(path.corners.back(), Vector3(28, 0, 15));
    // Start and goal both lie at z = 15, the middle of the hole, so the two ways round are equally
    // long and either one is right.
    const bool below = path.corners[1] == Vector3(10, 0, 10) && path.corners[2] == Vector3(20, 0, 10);
    const bool above = path.corners[1] == Vector3(10, 0, 20) && path.corners[2] == Vector3(20, 0, 20);
    EXPECT_TRUE(below || above) << path.corners[1] << " " << path.corners[2];
    EXPECT_FALSE(CrossesCell(path, 10, 10, 20, 20));
    // Each slanted leg spans 8 by 5 units, about 9.43, and the side of the hole adds 10, about
    // 28.87 in all.
    EXPECT_NEAR(path.Length(), 2 * std::sqrt(8.f * 8 + 5 * 5) + 10, 1e-3f);
}

TEST(NavMeshData, StraightLineWhenNothingIsInTheWay) {
    auto mesh = NavMeshData::FromJson(Grid({}), "grid");
    NavMeshPath path;
    // The line passes through several cells, yet the edges between them must add no corners.
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 2}, {28, 0, 27}, NavMeshData::kAllAreas, path));
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_EQ(path.corners[1], Vector3(28, 0, 27));
}

TEST(NavMeshData, FunnelKeepsToTheMeshAroundAnLShapedTurn) {
    // Only the bottom row and the right column are walkable.
    auto mesh = NavMeshData::FromJson(Grid({{1, 0}, {1, 1}, {2, 0}, {2, 1}}), "L");
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {25, 0, 28}, NavMeshData::kAllAreas, path));
    ASSERT_EQ(path.corners.size(), 3u);
    // The inner corner of the turn is the only point where the shortest route bends.
    EXPECT_EQ(path.corners[1], Vector3(20, 0, 10));
    EXPECT_FALSE(CrossesCell(path, 0, 10, 20, 30));
}

// Two 10-unit squares with a gap from x = 10 to x = 20. The link's ends lie one unit inside each
// square, and it leads only from the left one to the right one.
constexpr const char* kIslands = R"({
  "areas": [{"name": "Walkable"}, {"name": "Not Walkable"}, {"name": "Jump"}, {"name": "FlyOver"}],
  "vertices": [[0,0,0],[10,0,0],[10,0,10],[0,0,10], [20,0,0],[30,0,0],[30,0,10],[20,0,10]],
  "polygons": [{"vertices": [0,1,2,3]}, {"vertices": [4,5,6,7]}],
  "links": [{"start": [9,0,5], "end": [21,0,5], "area": "Jump", "bidirectional": false}]
})";

TEST(NavMeshData, PathCrossesAnOffMeshLinkAndMarksIt) {
    auto mesh = NavMeshData::FromJson(kIslands, "islands");
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {28, 0, 5}, NavMeshData::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_EQ(path.corners[1], Vector3(9, 0, 5));
    EXPECT_EQ(path.corners[2], Vector3(21, 0, 5));
    // One entry for each corner: link 0 is taken from corner 1 to corner 2, and the last corner
    // has no leg after it, so it holds -1.
    EXPECT_EQ(path.linkFromCorner, (std::vector<int>{-1, 0, -1, -1}));
}

TEST(NavMeshData, AreaMaskThatForbidsTheLinkGivesAPartialPath) {
    auto mesh = NavMeshData::FromJson(kIslands, "islands");
    const int noJump = ~(1 << mesh->GetAreaFromName("Jump"));
    NavMeshPath path;
    // An unreachable goal still returns true; the status tells the difference, and the path stops
    // at the reachable point nearest the goal, here the island's edge at x = 10.
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {28, 0, 5}, noJump, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_EQ(path.corners.back(), Vector3(10, 0, 5));
    for (int link : path.linkFromCorner) EXPECT_EQ(link, -1);
}

TEST(NavMeshData, OneWayLinkIsNotTakenBackwards) {
    auto mesh = NavMeshData::FromJson(kIslands, "islands");
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({28, 0, 5}, {2, 0, 5}, NavMeshData::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_EQ(path.corners.back(), Vector3(20, 0, 5));
}

TEST(NavMeshData, AreaCostsSteerAroundExpensiveGround) {
    // Bottom row: walkable, water (cost 5), walkable; top row all walkable.
    std::string json = Grid({{2, 0}, {2, 1}, {2, 2}});
    const std::string water = R"({"vertices": [1,2,6,5]})";
    // If the polygon text were not found, replace would throw std::out_of_range, so a change in
    // the grid's format cannot pass unnoticed.
    json.replace(json.find(water), water.size(), R"({"vertices": [1,2,6,5], "area": "Water"})");
    auto mesh = NavMeshData::FromJson(json, "water");
    NavMeshPath path;
    // With length weighted by cost, straight across comes to 8 + 5 * 10 + 8 = 66, against about
    // 28.87 round by (10, 0, 10) and (20, 0, 10). That route follows the water's edge, which the
    // margin in CrossesCell allows.
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {28, 0, 5}, NavMeshData::kAllAreas, path));
    EXPECT_FALSE(CrossesCell(path, 10, 0, 20, 10)) << "went through the water";
    const int noWater = ~(1 << mesh->GetAreaFromName("Water"));
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {28, 0, 5}, noWater, path));
    EXPECT_FALSE(CrossesCell(path, 10, 0, 20, 10));

    auto cheap = NavMeshData::FromJson(Grid({{2, 0}, {2, 1}, {2, 2}}), "dry");
    // The same path object is used again, so the count of two corners also needs the former route
    // to be replaced, not added to.
    ASSERT_TRUE(cheap->CalculatePath({2, 0, 5}, {28, 0, 5}, NavMeshData::kAllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u); // straight through when the middle costs the same
}

TEST(NavMeshData, SamplePositionFindsTheNearestPointWithinTheDistance) {
    auto mesh = NavMeshData::FromJson(kIslands, "islands");
    NavMeshHit hit;
    // Both islands are equally near, 5 across and 2 down, which gives sqrt(29), about 5.39. That
    // is inside 6 but outside 5, and the tie is why no position is checked here.
    EXPECT_TRUE(mesh->SamplePosition({15, 2, 5}, hit, 6, NavMeshData::kAllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.distance, std::sqrt(29.0f), 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::up);
    // The hit still holds the earlier success, so a miss has to clear its flag.
    EXPECT_FALSE(mesh->SamplePosition({15, 2, 5}, hit, 5, NavMeshData::kAllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(mesh->SamplePosition({5, 3, 5}, hit, 4, NavMeshData::kAllAreas));
    EXPECT_EQ(hit.position, Vector3(5, 0, 5));
    EXPECT_EQ(mesh->GetAreaFromName("FlyOver"), 3);
    EXPECT_EQ(mesh->GetAreaFromName("Lava"), -1);
}

TEST(NavMeshData, HeightFollowsASlopedPolygon) {
    // The ramp rises as y = z / 2. Its corners run the opposite way round from the grid's, and no
    // area list is given; both must be accepted.
    auto mesh = NavMeshData::FromJson(R"({"vertices": [[0,0,0],[10,0,0],[10,5,10],[0,5,10]], "polygons": [{"vertices": [3,2,1,0]}]})", "ramp");
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition({4, 10, 6}, hit, 100, NavMeshData::kAllAreas));
    // The point is found straight below the query, at y = 6 / 2 = 3. The nearest point in space
    // would be (4, 4.4, 8.8) instead.
    EXPECT_EQ(hit.position, Vector3(4, 3, 6));
}

TEST(NavMeshData, FaultsNameTheFileAndTheProblem) {
    // In the last case the corner (1, 0, 1) dents the outline inwards, which makes it concave.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"[", "parse error"},
        {R"({"vertices": [], "polygons": []})", "no polygons"},
        {R"({"vertices": [[0,0,0],[1,0,0]], "polygons": [{"vertices": [0,1]}]})", "fewer than 3 vertices"},
        {R"({"vertices": [[0,0,0],[1,0,0],[1,0,1]], "polygons": [{"vertices": [0,1,7]}]})", "missing vertex 7"},
        {R"({"vertices": [[0,0,0],[1,0,0],[1,0,1]], "polygons": [{"vertices": [0,1,2], "area": "Lava"}]})", "unknown area \"Lava\""},
        {R"({"vertices": [[0,0,0],[4,0,0],[1,0,1],[0,0,4]], "polygons": [{"vertices": [0,1,2,3]}]})", "not convex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            NavMeshData::FromJson(c.json, "bad.json");
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}
}

namespace engine::nav {
namespace {

TEST(NavMeshData, ShippedMainSceneGraphJoinsItsMeadowsByJumpsAndTheGate) {
    const auto path = (test::SourceFile("tests/engine/nav/NavMeshDataTest.cpp").parent_path() / "../../../content/nav/MainScene.json").string();
    auto mesh = NavMeshData::Load(path);
    for (const char* area : {"Walkable", "Jump", "FlyOver"}) EXPECT_GE(mesh->GetAreaFromName(area), 0) << area;
    // Leaving out FlyOver keeps the routes below off the links over the pond.
    const int ground = NavMeshData::kAllAreas & ~(1 << mesh->GetAreaFromName("FlyOver"));
    NavMeshPath viaJump, viaGate, overPond, aroundPond;
    ASSERT_TRUE(mesh->CalculatePath({5, 0, -20}, {5, 0, -50}, ground, viaJump));
    EXPECT_EQ(viaJump.status, NavMeshPathStatus::PathComplete);
    EXPECT_NE(std::count_if(viaJump.linkFromCorner.begin(), viaJump.linkFromCorner.end(), [](int l) { return l >= 0; }), 0);
    const int noJump = ground & ~(1 << mesh->GetAreaFromName("Jump"));
    ASSERT_TRUE(mesh->CalculatePath({5, 0, -20}, {5, 0, -50}, noJump, viaGate));
    EXPECT_EQ(viaGate.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(viaGate.Length(), viaJump.Length()); // round by the gate
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 10}, {25, 0, 10}, NavMeshData::kAllAreas, overPond));
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 10}, {25, 0, 10}, ground, aroundPond));
    // The two points are 30 apart in a straight line, so this length means no detour at all; the
    // 0.5 margin below keeps rounding from passing as one.
    EXPECT_NEAR(overPond.Length(), 30, 1e-3f);
    EXPECT_GT(aroundPond.Length(), 30.5f);
}

}
}
