/*
 * Gives game code static access to the current runtime's graph and drives the agents. The static
 * queries look the graph up on each call and give an empty answer when there is none, while the
 * navigation phase calls StepAgents, which steps the agents with one shared dt.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine::nav {

NavMesh::NavMesh(Runtime& runtime)
    : agents_(runtime.GetLifecycle().Registry<NavMeshAgent>()),
      phase_(runtime.OnPhase(FramePhase::Navigation, [this] { StepAgents(); })) {}

void NavMesh::StepAgents() {
    const float dt = static_cast<float>(Time::Current().deltaTime());
    agents_.ForEach<NavMeshAgent>([dt](NavMeshAgent& agent) { agent.Step(dt); });
}

void NavMesh::SetData(std::shared_ptr<const NavMeshData> data) { Runtime::Current().Single<NavMesh>().data_ = std::move(data); }

const NavMeshData* NavMesh::Data() { return Runtime::Current().Single<NavMesh>().data_.get(); }

int NavMesh::GetAreaFromName(std::string_view name) {
    const NavMeshData* data = Data();
    return data ? data->GetAreaFromName(name) : -1;
}

int NavMesh::GetAreaMask(std::string_view name) {
    const int area = GetAreaFromName(name);
    // With the default areas Jump is index 2, so its bit is 1 << 2 = 4; a missing name must not
    // reach the shift as -1.
    return area < 0 ? 0 : 1 << area;
}

bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    const NavMeshData* data = Data();
    return data && data->SamplePosition(position, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.Clear();
    const NavMeshData* data = Data();
    return data && data->CalculatePath(source, target, areaMask, path);
}

}
