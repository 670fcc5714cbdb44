#pragma once

#include "engine/core/Component.h"
#include "engine/net/SyncedAnimator.h"

namespace engine::anim {
class Animator;
}

// Lets the animation sync of a horse model read and write the model's animator: its float,
// int and bool parameters (triggers are one-shot and not streamed) and layer 0's state, by
// a hash of the state's name that is the same on every client.
class HorseAnimatorLink : public engine::Component, public engine::net::SyncedAnimator {
public:
    std::vector<Parameter> SyncedParameters() const override;
    float GetFloat(const std::string& name) const override;
    int GetInteger(const std::string& name) const override;
    bool GetBool(const std::string& name) const override;
    void SetFloat(const std::string& name, float value) override;
    void SetInteger(const std::string& name, int value) override;
    void SetBool(const std::string& name, bool value) override;
    int CurrentStateHash() const override;
    void PlayState(int stateHash) override;

    static int StateHash(std::string_view stateName);

private:
    engine::anim::Animator* Target() const;
};
