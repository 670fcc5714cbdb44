/*
 * Gives a horse a free spawn point and has the clients carry out the move. SpawnToAvailablePoint
 * only picks an index and sends it with the view's ID; SetPointToOccupied, registered in Awake
 * under the call's name, does the placing on each client that receives it. The call is buffered,
 * so players who join later get it too. An index has to name the same point everywhere, so the
 * order of the child points must match between clients.
 */
#include "racing/prototype/Spawner.h"

#include "racing/manager/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/CallRouter.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Player.h"

#include <string>

namespace RacingScripts {

void Spawner::Awake() {
    spawnPoints.clear();
    for (auto* point : GetComponentsInChildren<SpawnPoint>(true)) spawnPoints.emplace_back(point);
    totalSpawnPoints = static_cast<int>(spawnPoints.size());
    RegisterMethod(SET_POINT_CALL, &Spawner::SetPointToOccupied);
}

void Spawner::SpawnToAvailablePoint(engine::net::NetworkView& view) {
    for (int i = 0; i < totalSpawnPoints; ++i) {
        SpawnPoint* point = spawnPoints[static_cast<std::size_t>(i)].Get();
        // The first free point in list order wins; a point that is gone is passed over but keeps
        // its index.
        if (!point || !point->available) continue;
        if (auto* own = GetComponent<engine::net::NetworkView>())
            own->RPC(SET_POINT_CALL, engine::net::RpcTarget::AllBuffered, i, view.viewID());
        return;
    }
    engine::Log::Warning(NO_POINTS_WARNING);
}

void Spawner::SetPointToOccupied(int index, int viewID) {
    if (index < 0 || index >= totalSpawnPoints || !spawnPoints[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("Spawner: no spawn point " + std::to_string(index) + "; ignored");
        return;
    }
    auto& client = engine::net::Client::Current();
    engine::net::NetworkView* horse = client.FindView(viewID);
    if (!horse) {
        engine::Log::Warning("Spawner: no view " + std::to_string(viewID) + "; ignored");
        return;
    }
    // The sender the server stamped must own the horse it moves.
    const engine::net::RpcInfo* call = client.CurrentCall();
    const int sender = call && call->sender ? call->sender->ActorNumber() : -1;
    // Ownership is tested when a call is current; a call without a sender compares as -1.
    if (call && sender != horse->OwnerActorNumber()) {
        engine::Log::Warning("Spawner: player " + std::to_string(sender) + " may not move view " +
                             std::to_string(viewID) + "; ignored");
        return;
    }
    SpawnPoint& point = *spawnPoints[static_cast<std::size_t>(index)];
    horse->transform().SetPosition(point.transform().position());
    // Reached only after the checks above, so an ignored call leaves the point free.
    point.available = false;
}

}
