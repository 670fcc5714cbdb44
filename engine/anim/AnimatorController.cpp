/*
 * Reads an animator controller from JSON and checks it while building, so that a finished one
 * refers to its parts by index. The order of reading carries this: parameters first, then clips,
 * whose curves name parameters, then layers, whose states and transitions name both. The first
 * problem found ends the load with a runtime_error naming the origin, and no partly built
 * controller is returned. The name lookups and the curve evaluation at the end also serve callers
 * after loading.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine::anim {

namespace {

using nlohmann::json;

// It never returns, which lets the functions that map text to an enum end with this call instead
// of a return value.
[[noreturn]] void Fail(std::string_view origin, const std::string& what) {
    throw std::runtime_error("animator controller " + std::string(origin) + ": " + what);
}

AnimatorParameterType ParameterType(std::string_view origin, const std::string& type) {
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "int") return AnimatorParameterType::Int;
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    Fail(origin, "parameter type \"" + type + "\" is not float, int, bool or trigger");
}

AnimatorConditionMode ConditionMode(std::string_view origin, const std::string& mode) {
    if (mode == "if") return AnimatorConditionMode::If;
    if (mode == "ifNot") return AnimatorConditionMode::IfNot;
    if (mode == "greater") return AnimatorConditionMode::Greater;
    if (mode == "less") return AnimatorConditionMode::Less;
    if (mode == "equals") return AnimatorConditionMode::Equals;
    if (mode == "notEqual") return AnimatorConditionMode::NotEqual;
    Fail(origin, "condition mode \"" + mode + "\" is not if, ifNot, greater, less, equals or notEqual");
}

// Reads one clip and sorts its events and curve keys by time. Whether a curve names a real float
// parameter is left to FromJson, because the parameters are not passed in here.
AnimationClip ReadClip(std::string_view origin, const json& j) {
    AnimationClip clip;
    clip.name = j.at("name").get<std::string>();
    clip.length = j.value("length", 1.0f);
    clip.loop = j.value("loop", false);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(clip.length > 0)) Fail(origin, "clip \"" + clip.name + "\" needs a length above 0");
    const json events = j.value("events", json::array());
    for (const auto& e : events) {
        AnimationEvent ev;
        ev.normalizedTime = e.at("normalizedTime").get<float>();
        ev.functionName = e.at("function").get<std::string>();
        if (e.contains("float")) ev.floatParameter = e["float"].get<float>();
        if (e.contains("int")) ev.intParameter = e["int"].get<int>();
        if (e.contains("string")) ev.stringParameter = e["string"].get<std::string>();
        clip.events.push_back(std::move(ev));
    }
    // The stable sort keeps events at the same time in the order the file lists them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
    // Kept in a local because items() refers to the object it is called on; called on a temporary,
    // it could leave the loop reading a destroyed object.
    const json curves = j.value("curves", json::object());
    for (const auto& [param, keys] : curves.items()) {
        AnimationCurve curve;
        curve.parameter = param;
        // Each key is a pair of time and value. A pair that is too short makes at() throw, which
        // FromJson reports with the origin.
        for (const auto& k : keys) curve.keys.emplace_back(k.at(0).get<float>(), k.at(1).get<float>());
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (curve.keys.empty()) Fail(origin, "curve \"" + param + "\" of clip \"" + clip.name + "\" has no keys");
        clip.curves.push_back(std::move(curve));
    }
    return clip;
}

// The strict form of FindState for names written in the file: an unknown name fails the load
// instead of giving -1.
int StateIndex(std::string_view origin, const AnimatorLayer& layer, const std::string& name) {
    int i = layer.FindState(name);
    if (i < 0) Fail(origin, "layer \"" + layer.name + "\" has no state \"" + name + "\"");
    return i;
}

// The controller passed in must already hold its parameters and clips, since states and conditions
// are resolved against them. All states are read before the transitions, so a transition may lead
// to a state listed later.
AnimatorLayer ReadLayer(std::string_view origin, const AnimatorController& c, const json& j) {
    AnimatorLayer layer;
    layer.name = j.at("name").get<std::string>();
    for (const auto& s : j.at("states")) {
        AnimatorState state;
        state.name = s.at("name").get<std::string>();
        state.tag = s.value("tag", "");
        state.speed = s.value("speed", 1.0f);
        state.speedParameter = s.value("speedParameter", "");
        // An empty name means the state has no speed parameter, so only a given name is checked.
        if (!state.speedParameter.empty()) {
            int p = c.FindParameter(state.speedParameter);
            if (p < 0 || c.parameters[p].type != AnimatorParameterType::Float)
                Fail(origin, "state \"" + state.name + "\" names speed parameter \"" + state.speedParameter +
                                 "\", which is not a float parameter");
        }
        if (s.contains("clip")) {
            std::string clipName = s["clip"].get<std::string>();
            state.clip = c.FindClip(clipName);
            if (state.clip < 0) Fail(origin, "state \"" + state.name + "\" plays unknown clip \"" + clipName + "\"");
        }
        // Tested before the state is added, so it cannot match itself. Transitions name states,
        // and with two of one name only the first could be reached.
        if (layer.FindState(state.name) >= 0) Fail(origin, "layer \"" + layer.name + "\" has two states \"" + state.name + "\"");
        layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) Fail(origin, "layer \"" + layer.name + "\" has no states");
    if (j.contains("defaultState")) layer.defaultState = StateIndex(origin, layer, j["defaultState"].get<std::string>());
    const json transitions = j.value("transitions", json::array());
    for (const auto& t : transitions) {
        AnimatorTransition tr;
        std::string from = t.at("from").get<std::string>();
        // "*" stands for any state and is stored as -1, which the partition below relies on.
        tr.from = from == "*" ? -1 : StateIndex(origin, layer, from);
        tr.to = StateIndex(origin, layer, t.at("to").get<std::string>());
        // An explicit null counts the same as leaving the exit time out.
        if (t.contains("exitTime") && !t["exitTime"].is_null()) tr.exitTime = t["exitTime"].get<float>();
        const json conditions = t.value("conditions", json::array());
        for (const auto& cj : conditions) {
            AnimatorCondition cond;
            std::string pname = cj.at("parameter").get<std::string>();
            cond.parameter = c.FindParameter(pname);
            if (cond.parameter < 0) Fail(origin, "a transition tests unknown parameter \"" + pname + "\"");
            // A condition that gives only a parameter tests it with "if" and a threshold of 0.
            cond.mode = ConditionMode(origin, cj.value("mode", "if"));
            cond.threshold = cj.value("threshold", 0.0f);
            tr.conditions.push_back(cond);
        }
        // With neither, nothing would say when the transition is due.
        if (tr.conditions.empty() && !tr.exitTime)
            Fail(origin, "a transition to \"" + layer.states[tr.to].name + "\" has neither conditions nor an exit time");
        layer.transitions.push_back(std::move(tr));
    }
    // Moves the any-state transitions to the front and keeps file order within both groups: a to
    // b, * to c, b to a, * to d becomes * to c, * to d, a to b, b to a.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                          [](const AnimatorTransition& tr) { return tr.from < 0; });
    return layer;
}

}

// Interpolates linearly between keys and holds the end values outside them. With keys (0, 0),
// (0.5, 10) and (1, 4), t = 0.75 gives 10 + (4 - 10) * 0.25 / 0.5 = 7. The keys must be sorted by
// time, as ReadClip leaves them.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        // Two keys at one time make a step: exactly at that time the first one's value is
        // returned, just after it the last one's.
        if (t <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return keys.back().second;
}

// A linear search by exact, case-sensitive name that gives the first match or -1. ReadLayer also
// calls it on a half-filled layer to spot duplicates.
int AnimatorLayer::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view n) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view origin) {
    auto c = std::make_shared<AnimatorController>();
    try {
        json j = json::parse(text);
        // A file without a name takes the origin, which is the path when it comes through Load.
        c->name = j.value("name", std::string(origin));
        const json parameters = j.value("parameters", json::array());
        for (const auto& p : parameters) {
            AnimatorParameter param;
            param.name = p.at("name").get<std::string>();
            param.type = ParameterType(origin, p.at("type").get<std::string>());
            if (p.contains("default")) {
                const json& d = p["default"];
                if (d.is_boolean()) param.defaultBool = d.get<bool>();
                else if (param.type == AnimatorParameterType::Int) param.defaultInt = d.get<int>();
                else param.defaultFloat = d.get<float>();
            }
            // Checked before the parameter is added; later lookups by name would find only the
            // first of two.
            if (c->FindParameter(param.name) >= 0) Fail(origin, "parameter \"" + param.name + "\" is declared twice");
            c->parameters.push_back(std::move(param));
        }
        const json clips = j.value("clips", json::array());
        for (const auto& cj : clips) {
            AnimationClip clip = ReadClip(origin, cj);
            for (const auto& curve : clip.curves) {
                int p = c->FindParameter(curve.parameter);
                if (p < 0 || c->parameters[p].type != AnimatorParameterType::Float)
                    Fail(origin, "clip \"" + clip.name + "\" drives \"" + curve.parameter + "\", which is not a float parameter");
            }
            c->clips.push_back(std::move(clip));
        }
        // The layers key is required: at() throws when it is absent, and an empty list is refused
        // on the next line.
        for (const auto& lj : j.at("layers")) c->layers.push_back(ReadLayer(origin, *c, lj));
        if (c->layers.empty()) Fail(origin, "no layers");
    } catch (const json::exception& e) {
        // Only the JSON library's errors are caught and given the origin here. Those thrown by
        // Fail inside the block already carry it and pass through unchanged.
        Fail(origin, e.what());
    }
    return c;
}

// Reads the whole file before parsing. An empty file opens without error and is then refused by
// the parser, with the path in the message.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("animator controller " + path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path);
}

}
