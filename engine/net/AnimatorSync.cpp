/*
 * Mirrors an animator through one handler for both directions: the writing side sends every synced
 * parameter's value and then the current state hash, and the reading side takes them back in that
 * same order. No names travel with the values, so both sides must list the same parameters in the
 * same order. An object without a SyncedAnimator sends and reads nothing.
 */
#include "engine/net/AnimatorSync.h"

#include "engine/core/GameObject.h"

namespace engine::net {

void AnimatorSync::OnSerializeView(Stream& stream) {
    SyncedAnimator* animator = GetComponent<SyncedAnimator>();
    if (!animator) return;
    const std::vector<SyncedAnimator::Parameter> parameters = animator->SyncedParameters();
    if (stream.isWriting()) {
        for (const auto& p : parameters) {
            switch (p.kind) {
            case SyncedAnimator::ParameterKind::Float: stream.SendNext(animator->GetFloat(p.name)); break;
            // The exact type matters: the reader asks for std::int32_t.
            case SyncedAnimator::ParameterKind::Int: stream.SendNext(std::int32_t{animator->GetInteger(p.name)}); break;
            case SyncedAnimator::ParameterKind::Bool: stream.SendNext(animator->GetBool(p.name)); break;
            }
        }
        stream.SendNext(std::int32_t{animator->CurrentStateHash()});
        return;
    }
    // Each value is read in the owner's order; one of the wrong kind is skipped, not applied.
    for (const auto& p : parameters) {
        switch (p.kind) {
        case SyncedAnimator::ParameterKind::Float:
            if (auto v = stream.ReceiveNext<float>()) animator->SetFloat(p.name, *v);
            break;
        case SyncedAnimator::ParameterKind::Int:
            if (auto v = stream.ReceiveNext<std::int32_t>()) animator->SetInteger(p.name, *v);
            break;
        case SyncedAnimator::ParameterKind::Bool:
            if (auto v = stream.ReceiveNext<bool>()) animator->SetBool(p.name, *v);
            break;
        }
    }
    // Playing the state again while its hash is unchanged would restart it at each stream.
    if (auto state = stream.ReceiveNext<std::int32_t>())
        if (*state != animator->CurrentStateHash()) animator->PlayState(*state);
}

}
