#pragma once

#include "engine/core/Event.h"
#include "engine/nav/NavMeshData.h"

#include <memory>
#include <string_view>

namespace engine {
class ComponentRegistry;
class Runtime;
}

namespace engine::nav {

// The current runtime's navigation graph (the active scene's), reached the way game code
// expects: NavMesh::GetAreaFromName("Jump"), NavMesh::SamplePosition(...).
class NavMesh {
public:
    // Hooks the runtime's navigation phase; made with the first agent or graph.
    explicit NavMesh(Runtime& runtime);

    static constexpr int AllAreas = NavMeshData::kAllAreas;

    // The scene builder hands over its scene's graph on load (none for a scene without one).
    static void SetData(std::shared_ptr<const NavMeshData> data);
    static const NavMeshData* Data();

    // -1 for a name the graph does not have, or without a graph.
    static int GetAreaFromName(std::string_view name);
    // The area's bit, or 0 for an unknown name: safe to add to or remove from a mask.
    static int GetAreaMask(std::string_view name);
    static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

private:
    // The navigation phase: every live agent steps by the frame's scaled time.
    void StepAgents();

    ComponentRegistry& agents_;
    Subscription phase_;
    std::shared_ptr<const NavMeshData> data_;
};

}
