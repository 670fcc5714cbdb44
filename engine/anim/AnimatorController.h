#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::anim {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// An event of a clip: when playback passes normalizedTime (0..1 within one play of the
// clip), the method of that name is called on the animated object's components.
struct AnimationEvent {
    float normalizedTime = 0;
    std::string functionName;
    std::optional<float> floatParameter;
    std::optional<int> intParameter;
    std::optional<std::string> stringParameter;
};

// A float parameter driven by the clip while its state plays: keys of (normalized time,
// value), linear between keys and held before the first and after the last.
struct AnimationCurve {
    std::string parameter;
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float normalizedTime) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events; // sorted by time
    std::vector<AnimationCurve> curves;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    int clip = -1;                 // index into the controller's clips, -1 for an empty state
    float speed = 1;
    std::string speedParameter;    // float parameter multiplying the speed, when named
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1; // -1: from any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime; // normalized; below 1 it recurs every loop
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    // Any-state transitions first, then each state's own, in the order written.
    std::vector<AnimatorTransition> transitions;
    int FindState(std::string_view name) const;
};

// An animator controller as data, loaded from content/anim/. Shared by every animator that
// uses it; the animators keep their parameter values and playback themselves.
class AnimatorController {
public:
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view text, std::string_view origin = "");
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;
    int FindClip(std::string_view name) const;
    int FindLayer(std::string_view name) const;
};

}
