/*
 * Gives components their shared services by forwarding: identity questions go to the owning game
 * object, while routines and delayed calls go to the runtime's Scheduler with the component as
 * their owner. What is kept here is the table of methods callable by name. Registration wraps each
 * handler in a thunk stored under its name, CallMethod looks the thunk up and runs it under
 * Lifecycle::Guard, and RefusalOf consults the same table without calling anything. Nearly
 * everything goes through the owner, so it must be known from construction on.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// The owner arrives through the current runtime's Lifecycle, not as a parameter, so derived
// classes need not pass it on. With no owner set there, construction throws.
Component::Component() : gameObject_(Runtime::Current().GetLifecycle().constructingOwner) {
    if (!gameObject_) throw std::logic_error("engine: components are made with GameObject::AddComponent<T>()");
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

std::string& Component::name() const { return gameObject_->name; }

const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

Runtime& Component::runtime() const { return *gameObject_->runtime_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    Runtime::Scope scope(runtime());
    return runtime().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { runtime().GetScheduler().Stop(*this, handle); }

void Component::StopAllCoroutines() { runtime().GetScheduler().StopAll(*this); }

void Component::RegisterMethod(std::string name, std::function<bool(const MethodArgs&)> handler) {
    // The wrapper drops the component and name, which a plain handler does not take. The null fits
    // pointer makes RefusalOf accept whatever arguments it is asked about.
    AddMethod(std::move(name), {[handler = std::move(handler)](Component&, const MethodArgs& args, std::string_view) {
                                    return handler(args);
                                }, nullptr, {}});
}

bool Component::HasMethod(std::string_view name) const { return methods_.find(name) != methods_.end(); }

std::optional<std::string> Component::RefusalOf(std::string_view name, const MethodArgs& args) const {
    const auto found = methods_.find(name);
    if (found == methods_.end()) return "has no method registered as \"" + std::string(name) + "\"";
    const Method& method = found->second;
    if (method.fits && !method.fits(args))
        return "has \"" + std::string(name) + "\" taking " + method.params + ", not " + DescribeArgs(args);
    return std::nullopt;
}

bool Component::CallMethod(std::string_view name) { return CallMethod(name, {}); }

bool Component::CallMethod(std::string_view name, const MethodArgs& args) {
    if (IsDestroyed()) return false;
    Runtime::Scope scope(runtime());
    auto found = methods_.find(name);
    if (found == methods_.end()) {
        Log::Warning("CallMethod: " + Lifecycle::Describe(*this) + " has no method registered as \"" +
                     std::string(name) + "\"");
        return false;
    }
    // A copy: the method may register or replace methods while it runs.
    const Thunk thunk = found->second.call;
    // Stays false unless the thunk runs and takes the arguments, so a refusal inside it reaches
    // the caller.
    bool accepted = false;
    const std::string what = "method \"" + std::string(name) + "\"";
    Lifecycle::Guard(*this, what.c_str(), [&] { accepted = thunk(*this, args, name); });
    return accepted;
}

void Component::Invoke(std::string_view methodName, double delay) {
    // A rate of 0 marks a single call, which is why InvokeRepeating must not let 0 through.
    runtime().GetScheduler().Invoke(*this, methodName, delay, 0.0);
}

void Component::InvokeRepeating(std::string_view methodName, double delay, double rate) {
    // The finite test also catches NaN, for which rate <= 0.0 is false.
    if (!std::isfinite(rate) || rate <= 0.0) {
        Runtime::Scope scope(runtime());
        Log::Warning("InvokeRepeating: \"" + std::string(methodName) + "\" of " + Lifecycle::Describe(*this) +
                     " needs a repeat rate above 0 (got " + std::to_string(rate) + "); nothing scheduled");
        return;
    }
    runtime().GetScheduler().Invoke(*this, methodName, delay, rate);
}

void Component::CancelInvoke(std::string_view methodName) { runtime().GetScheduler().CancelInvoke(*this, methodName); }

void Component::CancelInvoke() { runtime().GetScheduler().CancelInvokes(*this); }

bool Component::IsInvoking(std::string_view methodName) const {
    // An empty name is what the overload without arguments passes to ask about any call, so here
    // it answers false instead.
    return !methodName.empty() && runtime().GetScheduler().IsInvoking(*this, methodName);
}

bool Component::IsInvoking() const { return runtime().GetScheduler().IsInvoking(*this, {}); }

// Registering a name again replaces its earlier method.
void Component::AddMethod(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }

void Component::RefuseCall(const Component& self, std::string_view name, const std::string& expected,
                           const MethodArgs& args) {
    Log::Warning("CallMethod: \"" + std::string(name) + "\" of " + Lifecycle::Describe(self) + " takes " + expected +
                 "; refused a call with " + DescribeArgs(args));
}

void Component::RefuseRegistration(std::string_view name) const {
    Log::Error("RegisterMethod: \"" + std::string(name) + "\" is not a method of " + Lifecycle::Describe(*this));
}

}
