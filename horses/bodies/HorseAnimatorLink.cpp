/*
 * Bridges the network's animation sync to the Animator on the same object. Each call looks the
 * Animator up again through Target, so nothing is cached and a model without one reads as zeros
 * and ignores writes. Parameters travel by name, while layer 0's state travels as a hash that
 * PlayState matches against the controller's state names.
 */
#include "horses/bodies/HorseAnimatorLink.h"

#include "engine/anim/Animator.h"

#include <cstdint>

std::vector<engine::net::SyncedAnimator::Parameter> HorseAnimatorLink::SyncedParameters() const {
    std::vector<Parameter> synced;
    engine::anim::Animator* animator = Target();
    if (!animator) return synced;
    for (const engine::anim::AnimatorParameter& p : animator->parameters()) {
        switch (p.type) {
            case engine::anim::AnimatorParameterType::Float:
                synced.push_back({p.name, ParameterKind::Float});
                break;
            case engine::anim::AnimatorParameterType::Int:
                synced.push_back({p.name, ParameterKind::Int});
                break;
            case engine::anim::AnimatorParameterType::Bool:
                synced.push_back({p.name, ParameterKind::Bool});
                break;
            case engine::anim::AnimatorParameterType::Trigger:
                break;
        }
    }
    return synced;
}

// The getters give 0 or false without an Animator.
float HorseAnimatorLink::GetFloat(const std::string& name) const { return Target() ? Target()->GetFloat(name) : 0.0f; }
int HorseAnimatorLink::GetInteger(const std::string& name) const { return Target() ? Target()->GetInteger(name) : 0; }
bool HorseAnimatorLink::GetBool(const std::string& name) const { return Target() && Target()->GetBool(name); }

void HorseAnimatorLink::SetFloat(const std::string& name, float value) {
    if (engine::anim::Animator* animator = Target()) animator->SetFloat(name, value);
}
void HorseAnimatorLink::SetInteger(const std::string& name, int value) {
    if (engine::anim::Animator* animator = Target()) animator->SetInteger(name, value);
}
void HorseAnimatorLink::SetBool(const std::string& name, bool value) {
    if (engine::anim::Animator* animator = Target()) animator->SetBool(name, value);
}

// 0 stands for no Animator or no layers.
int HorseAnimatorLink::CurrentStateHash() const {
    engine::anim::Animator* animator = Target();
    if (!animator || animator->layerCount() == 0) return 0;
    return StateHash(animator->GetCurrentAnimatorStateInfo(0).name);
}

void HorseAnimatorLink::PlayState(int stateHash) {
    engine::anim::Animator* animator = Target();
    const engine::anim::AnimatorController* controller = animator ? animator->runtimeAnimatorController() : nullptr;
    if (!controller || controller->layers.empty()) return;
    // Leaves a state that is already playing alone, so a repeated update does not call Play on it
    // again.
    if (CurrentStateHash() == stateHash) return;
    // The hash cannot be turned back into a name, so the states of the first layer are hashed
    // until one matches. An unknown hash changes nothing.
    for (const engine::anim::AnimatorState& state : controller->layers.front().states)
        if (StateHash(state.name) == stateHash) {
            animator->Play(state.name, 0);
            return;
        }
}

// FNV-1a: the same value for the same name in every process.
int HorseAnimatorLink::StateHash(std::string_view stateName) {
    std::uint32_t hash = 2166136261u;
    for (const char c : stateName) {
        // The unsigned cast keeps bytes above 127 from being sign-extended where char is signed,
        // which would give another hash on those platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

engine::anim::Animator* HorseAnimatorLink::Target() const { return GetComponent<engine::anim::Animator>(); }
