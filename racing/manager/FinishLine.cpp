/*
 * Raises its event only for a collider tagged Player whose own object has a network view belonging
 * to this client.
 */
#include "racing/manager/FinishLine.h"

#include "engine/net/NetworkView.h"
#include "engine/physics/Collider.h"

namespace RacingScripts {

void FinishLine::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    auto* view = other->GetComponent<engine::net::NetworkView>();
    if (view && view->isMine()) onFinishLineEntered.Raise();
}

}
