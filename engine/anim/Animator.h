#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorMachine.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::anim {

// Plays an animator controller on its object. In the animation phase of each frame it
// advances by the scaled frame time times its speed, runs the state callbacks and calls the
// clip events' methods by name on the object's components, and then every component of the
// object gets OnAnimatorMove.
class Animator final : public Behaviour {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    float speed = 1;

    // Starts afresh on the controller: its default states, its parameters' defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const;
    // The controller's clips (empty without a controller).
    const std::vector<AnimationClip>& animationClips() const;
    const std::vector<AnimatorParameter>& parameters() const;

    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The switch happens at the next evaluation. Without pose blending, a cross-fade is a
    // switch as well; its duration does not delay it.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1, float normalizedTime = 0);

    // Places a callback on a state of a layer; nullptr-safe lookups by type follow.
    template <class T, class... A>
    T& AddStateBehaviour(int layer, std::string_view stateName, A&&... args);
    template <class T>
    T* GetBehaviour() const;
    template <class T>
    std::vector<T*> GetBehaviours() const;

    // One evaluation of dt seconds (already scaled), with its callbacks and events.
    void Evaluate(float dt);

    // Hooks the runtime's animation phase; made with the first animator. In it every live
    // animator evaluates, then OnAnimatorMove goes to the components of their objects that
    // override it.
    class Phase {
    public:
        explicit Phase(Runtime& runtime);

    private:
        void EvaluateAll();

        ComponentRegistry& animators_;
        std::vector<Ref<Animator>> evaluated_;  // kept between frames, so that a frame allocates nothing
        Subscription hook_;
    };

private:
    struct Placed {
        int layer;
        int state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    bool Ready(const char* what) const;
    void Place(int layer, std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
    void CallEvent(const AnimationEvent& event);

    std::unique_ptr<AnimatorMachine> machine_;
    std::vector<Placed> placed_;
    std::vector<AnimatorNote> notes_;  // kept between evaluations, so that one allocates nothing
};

template <class T, class... A>
T& Animator::AddStateBehaviour(int layer, std::string_view stateName, A&&... args) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "state callbacks derive from StateMachineBehaviour");
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& result = *made;
    Place(layer, stateName, std::move(made));
    return result;
}

template <class T>
T* Animator::GetBehaviour() const {
    for (const auto& p : placed_)
        if (T* t = dynamic_cast<T*>(p.behaviour.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
    std::vector<T*> found;
    for (const auto& p : placed_)
        if (T* t = dynamic_cast<T*>(p.behaviour.get())) found.push_back(t);
    return found;
}

}
