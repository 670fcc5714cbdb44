/*
 * Streams one flag: the reading side takes it off the stream first, then applies it only if a
 * value came and the view is its own.
 */
#include "racing/prototype/TestSpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"

namespace RacingScripts {

void TestSpawnPoint::OnSerializeView(engine::net::Stream& stream) {
    if (stream.isWriting()) {
        stream.SendNext(occupied);
        return;
    }
    const auto received = stream.ReceiveNext<bool>();
    const auto* view = GetComponent<engine::net::NetworkView>();
    if (received && view && view->isMine()) occupied = *received;
}

}
