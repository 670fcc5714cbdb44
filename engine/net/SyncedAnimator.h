#pragma once

#include <string>
#include <vector>

namespace engine::net {

// What AnimatorSync needs of an animator: its parameters and the state of layer 0. The
// engine's animator (or an adapter beside it) implements it.
class SyncedAnimator {
public:
    enum class ParameterKind { Float = 0, Int = 1, Bool = 2 };
    struct Parameter {
        std::string name;
        ParameterKind kind;
    };

    virtual ~SyncedAnimator() = default;
    virtual std::vector<Parameter> SyncedParameters() const = 0;
    virtual float GetFloat(const std::string& name) const = 0;
    virtual int GetInteger(const std::string& name) const = 0;
    virtual bool GetBool(const std::string& name) const = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    virtual void SetInteger(const std::string& name, int value) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    // Layer 0's current state, by its name hash.
    virtual int CurrentStateHash() const = 0;
    virtual void PlayState(int stateHash) = 0;

protected:
    SyncedAnimator() = default;
};

}
