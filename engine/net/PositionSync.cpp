/*
 * Carries an object's pose over the network: the owner writes position then rotation, and a
 * receiver keeps the last pose as a target that Update eases toward.
 */
#include "engine/net/PositionSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetworkView.h"

#include <cmath>

namespace engine::net {

void PositionSync::OnSerializeView(Stream& stream) {
    Transform& t = transform();
    if (stream.isWriting()) {
        stream.SendNext(t.position());
        stream.SendNext(t.rotation());
        return;
    }
    const auto position = stream.ReceiveNext<Vector3>();
    const auto rotation = stream.ReceiveNext<Quaternion>();
    // An incomplete pose is dropped whole; the earlier target stays.
    if (!position || !rotation) return;
    const bool first = !hasTarget_;
    targetPosition_ = *position;
    targetRotation_ = rotation->normalized();
    hasTarget_ = true;
    // The first pose is jumped to, as there is no earlier target to move from.
    if (first || Vector3::Distance(t.position(), targetPosition_) > snapDistance)
        t.SetPositionAndRotation(targetPosition_, targetRotation_);
}

void PositionSync::Update() {
    if (!hasTarget_) return;
    const NetworkView* view = GetComponent<NetworkView>();
    if (!view || view->isMine()) return;
    // Frame-rate independent: the same share of the gap closes per second at any frame time.
    const float k = 1.0f - static_cast<float>(std::exp(-smoothing * Time::Current().deltaTime()));
    Transform& t = transform();
    // With smoothing 10 and a 0.1 s frame, k is 1 - e^-1, about 0.63.
    t.SetPositionAndRotation(Vector3::Lerp(t.position(), targetPosition_, k),
                             Quaternion::Slerp(t.rotation(), targetRotation_, k));
}

}
