/*
 * Runs a controller's states for one animator. Setters and Play store values and a requested
 * state; Advance then takes the layers in order and, for each, enters or updates the state, moves
 * its time, collects the clip events passed, writes the clip's curves into parameters and takes at
 * most one transition. The layers share the parameter values, so a curve written or a trigger used
 * up by one layer affects the layers after it. values_ and layers_ run parallel to the
 * controller's parameters and layers, which is why plain indices serve for both.
 */
#include "engine/anim/AnimatorMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace engine::anim {

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

bool IsBoolLike(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

// Plays of a clip are counted whole: an event at e fires at e, 1 + e, 2 + e, ... for a
// looping clip, and once for a clip that holds its last frame.
template <class F>
void ForEachCrossing(double e, double from, double to, bool includeFrom, bool loop, F&& f) {
    if (!loop) {
        if ((includeFrom ? e >= from : e > from) && e <= to) f();
        return;
    }
    // k is the number of whole plays before the crossing. With e = 0.25 and the window from 1.25
    // (excluded) to 2.3, ceil gives 1, but 1.25 was reached before, so first becomes 2 and f runs
    // once, for 2.25.
    double first = std::ceil(from - e);
    if (!includeFrom && first + e <= from) first += 1;
    // No play lies before 0: with e = 1 and an included start at 0, first is -1, and without the
    // max the event would fire on entry.
    for (double k = std::max(first, 0.0); k + e <= to; k += 1) f();
}

}

AnimatorMachine::AnimatorMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    if (!controller_) throw std::invalid_argument("animator: no controller given");
    for (const auto& p : controller_->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
    for (const auto& layer : controller_->layers) {
        LayerPlayback pb;
        pb.state = layer.defaultState;
        layers_.push_back(pb);
    }
}

// An unknown name or unfit type gives -1 and a warning; getters turn that into 0 or false, setters
// into no change. Bool and trigger pass for each other, so GetBool can tell whether a trigger is
// still waiting.
int AnimatorMachine::Parameter(std::string_view name, AnimatorParameterType type) const {
    int i = controller_->FindParameter(name);
    if (i < 0) {
        Log::Warning("animator " + controller_->name + ": parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    const auto actual = controller_->parameters[i].type;
    const bool fits = actual == type || (IsBoolLike(actual) && IsBoolLike(type));
    if (!fits) {
        Log::Warning("animator " + controller_->name + ": parameter \"" + std::string(name) + "\" is a " +
                     TypeName(actual) + ", not a " + TypeName(type));
        return -1;
    }
    return i;
}

float AnimatorMachine::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : values_[i].f;
}

int AnimatorMachine::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i < 0 ? 0 : values_[i].i;
}

bool AnimatorMachine::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].b;
}

void AnimatorMachine::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float);
    if (i < 0) return;
    values_[i].f = value;
    values_[i].dampVelocity = 0;
}

void AnimatorMachine::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    int i = Parameter(name, AnimatorParameterType::Float);
    if (i < 0) return;
    Value& v = values_[i];
    if (dampTime <= 0) {
        v.f = value;
        v.dampVelocity = 0;
        return;
    }
    // The velocity is kept with the parameter between calls, so repeated calls continue one
    // motion; a plain SetFloat resets it.
    v.f = Mathf::SmoothDamp(v.f, value, v.dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}

void AnimatorMachine::SetInteger(std::string_view name, int value) {
    int i = Parameter(name, AnimatorParameterType::Int);
    if (i >= 0) values_[i].i = value;
}

void AnimatorMachine::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[i].b = value;
}

// The trigger stays set over any number of evaluations until a transition that tests it is taken,
// or until ResetTrigger or SetBool clears it.
void AnimatorMachine::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i].b = true;
}

void AnimatorMachine::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i].b = false;
}

// Leaves only a request, so CurrentState reports the old state until the next Advance, and a
// second Play on the same layer replaces the first.
bool AnimatorMachine::Play(std::string_view state, int layer, float normalizedTime) {
    const auto& layers = controller_->layers;
    if (layer >= static_cast<int>(layers.size())) {
        Log::Warning("animator " + controller_->name + ": no layer " + std::to_string(layer));
        return false;
    }
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(layers.size()); ++l) {
        int s = layers[l].FindState(state);
        if (s >= 0) {
            layers_[l].pendingState = s;
            layers_[l].pendingTime = normalizedTime;
            return true;
        }
        if (layer >= 0) break;
    }
    Log::Warning("animator " + controller_->name + ": no state \"" + std::string(state) + "\" to play");
    return false;
}

AnimatorStateInfo AnimatorMachine::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Describe(layer, layers_[layer].state, static_cast<float>(layers_[layer].normalizedTime));
}

// Indices out of range give a default info. The speed is computed from the parameters as they are
// now, not as they were at normalizedTime. An empty state reports length 0, although Advance plays
// it as one second long.
AnimatorStateInfo AnimatorMachine::Describe(int layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const auto& states = controller_->layers[layer].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return info;
    const AnimatorState& s = states[state];
    info.name = s.name;
    info.tag = s.tag;
    info.normalizedTime = normalizedTime;
    info.speed = StateSpeed(s);
    if (s.clip >= 0) {
        info.length = controller_->clips[s.clip].length;
        info.loop = controller_->clips[s.clip].loop;
    }
    return info;
}

float AnimatorMachine::StateSpeed(const AnimatorState& s) const {
    float speed = s.speed;
    if (!s.speedParameter.empty()) speed *= values_[controller_->FindParameter(s.speedParameter)].f;
    return speed;
}

// A mode that does not fit the parameter's type never holds, which blocks the transition.
bool AnimatorMachine::ConditionHolds(const AnimatorCondition& c) const {
    const Value& v = values_[c.parameter];
    switch (controller_->parameters[c.parameter].type) {
    case AnimatorParameterType::Float:
        if (c.mode == AnimatorConditionMode::Greater) return v.f > c.threshold;
        if (c.mode == AnimatorConditionMode::Less) return v.f < c.threshold;
        return false;
    case AnimatorParameterType::Int:
        switch (c.mode) {
        case AnimatorConditionMode::Greater: return static_cast<float>(v.i) > c.threshold;
        case AnimatorConditionMode::Less: return static_cast<float>(v.i) < c.threshold;
        case AnimatorConditionMode::Equals: return static_cast<float>(v.i) == c.threshold;
        case AnimatorConditionMode::NotEqual: return static_cast<float>(v.i) != c.threshold;
        default: return false;
        }
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        if (c.mode == AnimatorConditionMode::If) return v.b;
        if (c.mode == AnimatorConditionMode::IfNot) return !v.b;
        return false;
    }
    return false;
}

bool AnimatorMachine::ExitTimePassed(float exitTime, double from, double to, bool fresh, double slack) const {
    // The window moves by the slack at both ends, so that a point reached early is not reached twice.
    const double lower = fresh ? from : from + slack;
    // An exit time of 1 or more is passed once, counted from entry, not once per play; a state
    // entered already beyond it passes at once. One from 0 up to 1 is tested in every play, even
    // if the clip does not loop, because normalizedTime runs on past 1.
    if (exitTime >= 1 || exitTime < 0) return to + slack >= exitTime && (fresh || lower < exitTime);
    bool passed = false;
    ForEachCrossing(exitTime, lower, to + slack, fresh, true, [&] { passed = true; });
    return passed;
}

void AnimatorMachine::Enter(int layer, int state, float normalizedTime, std::vector<AnimatorNote>& notes) {
    LayerPlayback& pb = layers_[layer];
    pb.state = state;
    pb.normalizedTime = normalizedTime;
    pb.entered = true;
    pb.fresh = true;
    notes.push_back({AnimatorNoteKind::Enter, layer, state, normalizedTime});
}

void AnimatorMachine::Advance(float dt, std::vector<AnimatorNote>& notes) {
    notes.clear();
    for (int l = 0; l < LayerCount(); ++l) {
        LayerPlayback& pb = layers_[l];
        const AnimatorLayer& layer = controller_->layers[l];

        if (pb.pendingState >= 0) {
            // A Play before the first Advance replaces the default state, which then gets neither
            // an Enter nor an Exit note.
            if (pb.entered) notes.push_back({AnimatorNoteKind::Exit, l, pb.state, static_cast<float>(pb.normalizedTime)});
            Enter(l, pb.pendingState, pb.pendingTime, notes);
            pb.pendingState = -1;
        } else if (!pb.entered) {
            Enter(l, pb.state, 0, notes);
        } else {
            notes.push_back({AnimatorNoteKind::Update, l, pb.state, static_cast<float>(pb.normalizedTime)});
        }

        const AnimatorState& state = layer.states[pb.state];
        const AnimationClip* clip = state.clip >= 0 ? &controller_->clips[state.clip] : nullptr;
        const float length = clip ? clip->length : 1.0f;
        const double from = pb.normalizedTime;
        // Seconds become plays here: dt 0.5 at speed 2 on a clip of length 4 adds 0.25.
        const double to = from + static_cast<double>(dt) * StateSpeed(state) / length;
        const bool fresh = pb.fresh;
        pb.normalizedTime = to;
        pb.fresh = false;
        // A point of the clip counts as reached as a wait of that length would (a clip of 1.0
        // ends on frame 60 at 60 frames a second, not 61).
        const double slack = length > 0 ? Time::DueTolerance(length) / length : 0.0;
        const auto shown = static_cast<float>(to);

        // Events are skipped when time runs backwards. With a slack of 0.01, an event at 0.5 fires
        // when to is 0.495, and the next window starts after 0.505, so it does not fire again. A
        // fresh state keeps its unshifted start, or an event at 0 would be lost.
        if (clip && to >= from) {
            for (const auto& ev : clip->events)
                ForEachCrossing(ev.normalizedTime, fresh ? from : from + slack, to + slack, fresh, clip->loop,
                                [&] { notes.push_back({AnimatorNoteKind::Event, l, pb.state, shown, &ev}); });
        }
        // Curves come before the transitions, so conditions test this step's values. They
        // overwrite what SetFloat stored, while this step's speed was read before them.
        if (clip) {
            const float within = clip->loop ? static_cast<float>(to - std::floor(to)) : Mathf::Clamp01(shown);
            for (const auto& curve : clip->curves)
                values_[controller_->FindParameter(curve.parameter)].f = curve.Evaluate(within);
        }

        for (const auto& tr : layer.transitions) {
            // An any-state transition is skipped when its target is already playing, or it could
            // restart that state on every evaluation; a state's own transition may lead back to
            // itself.
            if (tr.from >= 0 ? tr.from != pb.state : tr.to == pb.state) continue;
            if (tr.exitTime && !ExitTimePassed(*tr.exitTime, from, to, fresh, slack)) continue;
            bool all = true;
            for (const auto& c : tr.conditions) all = all && ConditionHolds(c);
            if (!all) continue;
            // Triggers are cleared only once every condition holds, so one that waits for another
            // condition is not lost.
            for (const auto& c : tr.conditions)
                if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                    values_[c.parameter].b = false;
            notes.push_back({AnimatorNoteKind::Exit, l, pb.state, shown});
            // The new state starts at 0 and the time beyond the exit point is dropped; it first
            // moves in the next Advance.
            Enter(l, tr.to, 0, notes);
            break;
        }
    }
}

}
