#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

// What a layer is playing, as read by game code and by state callbacks.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0; // whole plays so far plus the fraction of the current one
    float length = 0;         // seconds of one play of the clip at speed 1
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
    bool IsTag(std::string_view t) const { return tag == t; }
};

enum class AnimatorNoteKind { Enter = 0, Update = 1, Exit = 2, Event = 3 };

// One thing that happened while the machine advanced, in the order it happened.
struct AnimatorNote {
    AnimatorNoteKind kind;
    int layer;
    int state;
    float normalizedTime = 0; // of the state when the note was made
    const AnimationEvent* event = nullptr;
};

// The evaluation of one animator: parameter values, the state of every layer, transitions
// with conditions and exit times, clip events and curves. Plain data; the Animator
// component turns its notes into state callbacks and method calls.
class AnimatorMachine {
public:
    explicit AnimatorMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& Controller() const { return *controller_; }
    const std::shared_ptr<const AnimatorController>& SharedController() const { return controller_; }

    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Moves the float toward value as a critically damped spring with the given time.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const { return controller_->FindParameter(name) >= 0; }

    // Switches the layer to the state on the next Advance (-1: the first layer that has it).
    // False when no such state exists.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo CurrentState(int layer) const;
    // What a state of a layer looks like at the given time.
    AnimatorStateInfo Describe(int layer, int state, float normalizedTime) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    // Runs one evaluation of dt seconds (already scaled by the animator's speed); notes is
    // emptied and filled with what happened (the caller keeps it, so evaluations allocate nothing).
    void Advance(float dt, std::vector<AnimatorNote>& notes);

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
        float dampVelocity = 0;
    };
    struct LayerPlayback {
        int state = 0;
        double normalizedTime = 0;  // summed in double: float sums of frame times run a frame long
        bool entered = false;     // the enter note of the state has been given
        bool fresh = true;        // no time has passed in this state yet (events at 0 fire)
        int pendingState = -1;
        float pendingTime = 0;
    };

    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    // Whether the play from from to to passed the exit time; slack is how early a point counts as reached.
    bool ExitTimePassed(float exitTime, double from, double to, bool fresh, double slack) const;
    float StateSpeed(const AnimatorState& s) const;
    void Enter(int layer, int state, float normalizedTime, std::vector<AnimatorNote>& notes);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerPlayback> layers_;
};

}
