/*
 * Connects an animator state machine to the component world. Once a frame the phase walks the
 * registered animators; each advances its machine, which writes notes of what happened, and the
 * notes are then played back as state callbacks and event calls. Those callbacks may disable,
 * destroy or re-enter an animator, so working lists are moved out while in use and the animator is
 * checked again before each note. Without a controller there is no machine, and the calls fall
 * back to defaults.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::anim {

namespace {
// Shared empty lists, so that the accessors can return a reference even without a machine.
const std::vector<AnimationClip> kNoClips;
const std::vector<AnimatorParameter> kNoParameters;
}

Animator::Phase::Phase(Runtime& runtime)
    : animators_(runtime.GetLifecycle().Registry<Animator>()),
      hook_(runtime.OnPhase(FramePhase::Animation, [this] { EvaluateAll(); })) {}

// The other constructor delegates here, so making an animator either way ensures the phase hook
// exists. A current runtime is needed.
Animator::Animator() { Runtime::Current().Single<Phase>(); }

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() { SetController(std::move(controller)); }

// The machine is replaced even when the same controller is passed again. Null removes it, which
// also ends an evaluation in progress at its next note.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) machine_ = std::make_unique<AnimatorMachine>(std::move(controller));
    else machine_.reset();
}

const AnimatorController* Animator::runtimeAnimatorController() const {
    return machine_ ? &machine_->Controller() : nullptr;
}

const std::vector<AnimationClip>& Animator::animationClips() const {
    return machine_ ? machine_->Controller().clips : kNoClips;
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    return machine_ ? machine_->Controller().parameters : kNoParameters;
}

// Guards the calls that read or change playback: without a machine they warn and do nothing or
// return zero. Queries such as layerCount and GetLayerIndex skip it and answer quietly.
bool Animator::Ready(const char* what) const {
    if (machine_) return true;
    Log::Warning(std::string("animator on '") + gameObject().name + "': " + what + " without a controller");
    return false;
}

float Animator::GetFloat(std::string_view name) const { return Ready("GetFloat") ? machine_->GetFloat(name) : 0.0f; }
int Animator::GetInteger(std::string_view name) const { return Ready("GetInteger") ? machine_->GetInteger(name) : 0; }
bool Animator::GetBool(std::string_view name) const { return Ready("GetBool") && machine_->GetBool(name); }

void Animator::SetFloat(std::string_view name, float value) {
    if (Ready("SetFloat")) machine_->SetFloat(name, value);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Ready("SetFloat")) machine_->SetFloat(name, value, dampTime, deltaTime);
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Ready("SetInteger")) machine_->SetInteger(name, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Ready("SetBool")) machine_->SetBool(name, value);
}

void Animator::SetTrigger(std::string_view name) {
    if (Ready("SetTrigger")) machine_->SetTrigger(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (Ready("ResetTrigger")) machine_->ResetTrigger(name);
}

int Animator::layerCount() const { return machine_ ? machine_->LayerCount() : 0; }

int Animator::GetLayerIndex(std::string_view layerName) const {
    return machine_ ? machine_->Controller().FindLayer(layerName) : -1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    return machine_ ? machine_->CurrentState(layerIndex) : AnimatorStateInfo{};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (Ready("Play")) machine_->Play(stateName, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float, int layer, float normalizedTime) {
    if (Ready("CrossFade")) machine_->Play(stateName, layer, normalizedTime);
}

// Resolves the state name to an index once, so Evaluate compares only numbers. Set the controller
// first: without a machine the state stays -1.
void Animator::Place(int layer, std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour) {
    int state = -1;
    if (machine_ && layer >= 0 && layer < machine_->LayerCount())
        state = machine_->Controller().layers[layer].FindState(stateName);
    if (state < 0)
        Log::Error("animator on '" + gameObject().name + "': no state \"" + std::string(stateName) + "\" in layer " +
                   std::to_string(layer) + " for a state callback; it will never be called");
    // Stored even when no state matched, because placed_ owns the object that AddStateBehaviour
    // returns a reference to.
    placed_.push_back({layer, state, std::move(behaviour)});
}

void Animator::CallEvent(const AnimationEvent& event) {
    MethodArgs args;
    // At most one argument is passed: an event with both a float and an int sends only the float.
    if (event.floatParameter) args.emplace_back(*event.floatParameter);
    else if (event.intParameter) args.emplace_back(*event.intParameter);
    else if (event.stringParameter) args.emplace_back(*event.stringParameter);
    bool received = false;
    // Each component that has the method is called, not just the first.
    for (Component* c : GetComponents<Component>()) {
        if (!c->HasMethod(event.functionName)) continue;
        received = true;
        c->CallMethod(event.functionName, args);
    }
    if (!received)
        Log::Warning("animator on '" + gameObject().name + "': the animation event \"" + event.functionName +
                     "\" has no receiver; register a method of that name on a component of the object");
}

void Animator::Evaluate(float dt) {
    if (!machine_) return;
    const Ref<Animator> self(this);
    const AnimatorMachine* machine = machine_.get();
    // The notes point into the controller; it stays alive even if a callback swaps it.
    const std::shared_ptr<const AnimatorController> keep = machine_->SharedController();
    // Taken out while in use (a callback may evaluate this animator again) and given back for
    // the next evaluation.
    std::vector<AnimatorNote> notes = std::move(notes_);
    // The machine finishes its whole step before the first callback runs, so a callback sees the
    // state after the step, while its info argument describes the moment of its own note.
    machine_->Advance(dt, notes);
    // A destructor returns the buffer, so the early return below gives it back as well.
    struct GiveBack {
        std::vector<AnimatorNote>& home;
        std::vector<AnimatorNote>& notes;
        ~GiveBack() { home = std::move(notes); }
    } giveBack{notes_, notes};
    for (const AnimatorNote& note : notes) {
        // A callback that switched the animator off, destroyed it or gave it another
        // controller ends this evaluation.
        if (!self || !isActiveAndEnabled() || machine_.get() != machine) return;
        if (note.kind == AnimatorNoteKind::Event) {
            CallEvent(*note.event);
            continue;
        }
        const AnimatorStateInfo info = machine_->Describe(note.layer, note.state, note.normalizedTime);
        // Walked by index because a callback may add another behaviour and make placed_ grow. The
        // reference b stays good then, since it points to the object itself and not to the list's
        // entry.
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            if (placed_[i].layer != note.layer || placed_[i].state != note.state) continue;
            StateMachineBehaviour& b = *placed_[i].behaviour;
            Lifecycle::Guard(*this, "a state callback", [&] {
                switch (note.kind) {
                case AnimatorNoteKind::Enter: b.OnStateEnter(*this, info, note.layer); break;
                case AnimatorNoteKind::Update: b.OnStateUpdate(*this, info, note.layer); break;
                case AnimatorNoteKind::Exit: b.OnStateExit(*this, info, note.layer); break;
                case AnimatorNoteKind::Event: break;
                }
            });
        }
    }
}

// Runs two passes, so OnAnimatorMove is called only after the animators have all evaluated. Speed
// scales each one's step: a 0.02 s frame at speed 1.5 advances it by 0.03 s.
void Animator::Phase::EvaluateAll() {
    const float dt = static_cast<float>(Time::Current().deltaTime());
    // Taken out while in use: a callback that reaches this phase again gets a list of its own.
    std::vector<Ref<Animator>> evaluated = std::move(evaluated_);
    evaluated.clear();
    animators_.ForEach<Animator>([&](Animator& a) {
        evaluated.emplace_back(&a);
        a.Evaluate(dt * a.speed);
    });
    for (const Ref<Animator>& ref : evaluated) {
        // Looked up again through the reference, since a callback of the first pass or an earlier
        // OnAnimatorMove may have destroyed or disabled it.
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        Lifecycle::ForEachOverriding(a->gameObject(), Hook::OnAnimatorMove, [](Component& c) {
            Lifecycle::Guard(c, "OnAnimatorMove", [&] { c.OnAnimatorMove(); });
        });
    }
    evaluated_ = std::move(evaluated);
}

}
