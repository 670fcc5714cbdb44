/*
 * Routes remote calls between the local game and the server. Send decides from the target whether
 * a call runs here, goes to the server or does both; Apply takes a call that arrived and finds its
 * view and sender. Both paths end in Dispatch, which converts the arguments, picks the components
 * that registered the method and exposes the call's RpcInfo through current_ while they run.
 */
#include "engine/net/CallRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/ViewRegistry.h"

#include <type_traits>

namespace engine::net {

using namespace wire;

namespace {

template <class T, class V>
struct VariantHas;
// True for an exact member type, with no conversions: for int in std::variant<bool, int> the fold
// gives false || true.
template <class T, class... A>
struct VariantHas<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};

// A call's arguments as the method registry takes them; false for a kind it cannot carry.
bool ToMethodArgs(const std::vector<Value>& values, MethodArgs& out) {
    out.clear();
    for (const Value& v : values) {
        bool ok = true;
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                // The list of 32-bit integers is tested first because it is rebuilt as
                // std::vector<int>; other kinds pass through unchanged if MethodArg holds exactly
                // that type.
                if constexpr (std::is_same_v<X, std::vector<std::int32_t>>)
                    out.emplace_back(std::vector<int>(x.begin(), x.end()));
                else if constexpr (VariantHas<X, MethodArg>::value)
                    out.emplace_back(x);
                else
                    ok = false;
            },
            v);
        // On false, out keeps the arguments converted so far, so the caller must not use it.
        if (!ok) return false;
    }
    return true;
}

}

bool CallRouter::Send(NetworkView& view, const std::string& method, RpcTarget target, int targetActor,
                      std::vector<Value> args) {
    const RoomPtr room = client_.CurrentRoom();
    if (!room) {
        runtime_.Logs().Add(LogLevel::Warning, "net: remote call " + method + " outside a room is dropped");
        return false;
    }
    if (view.viewID() == 0) {
        runtime_.Logs().Add(LogLevel::Warning, "net: remote call " + method + " on a view without an id is dropped");
        return false;
    }
    const PlayerPtr local = client_.LocalPlayer();
    const RpcInfo here{local, client_.ServerTime(), view.viewID()};
    const bool toSelf = target == RpcTarget::Player && targetActor == local->ActorNumber();
    if (room->IsOffline()) {
        // Alone in the room: everything that would reach the local player runs now.
        if (target != RpcTarget::Others && target != RpcTarget::OthersBuffered &&
            (target != RpcTarget::Player || toSelf))
            Dispatch(view, method, args, here);
        return true;
    }
    // The local player is the sole receiver here, so the call skips the server and runs before
    // Send returns.
    if (toSelf || (target == RpcTarget::MasterClient && client_.IsMasterClient())) {
        Dispatch(view, method, args, here);
        return true;
    }
    if (target == RpcTarget::Player && !room->GetPlayer(targetActor)) {
        runtime_.Logs().Add(LogLevel::Warning, "net: remote call " + method + " to player " +
                                                   std::to_string(targetActor) + ", who is not in the room");
        return false;
    }
    const bool runHere = target == RpcTarget::All || target == RpcTarget::AllBuffered;
    // The request gets a copy of args because Dispatch still needs them below. If sending fails,
    // the call does not run here either.
    if (!client_.Send(RpcRequest{view.viewID(), method, target, targetActor, args, here.sentServerTime})) return false;
    if (runHere) Dispatch(view, method, args, here);
    return true;
}

void CallRouter::Apply(const RpcEvent& event) {
    PlayerPtr sender = client_.CurrentRoom()->GetPlayer(event.sender);
    NetworkView* view = views_.Find(event.viewId);
    if (!view || !sender) {
        runtime_.Logs().Add(LogLevel::Warning, "net: remote call " + event.method + " for view " +
                                                   std::to_string(event.viewId) +
                                                   (view ? " from a player who is not in the room" : ", which does not exist here"));
        return;
    }
    Dispatch(*view, event.method, event.args, {sender, event.sentTime, event.viewId});
}

void CallRouter::Dispatch(NetworkView& view, const std::string& method, const std::vector<Value>& args,
                          const RpcInfo& info) {
    Runtime::Scope scope(runtime_);
    MethodArgs margs;
    if (!ToMethodArgs(args, margs)) {
        runtime_.Logs().Add(LogLevel::Warning, "net: remote call " + method + " carries an argument kind that methods "
                                                   "registered by name cannot take");
        return;
    }
    // The receivers are collected as Refs before the first call, since a called method may destroy
    // a component; one that is gone by its turn is skipped.
    std::vector<Ref<Component>> components;
    for (Component* c : view.gameObject().GetComponents<Component>())
        if (c->HasMethod(method)) components.emplace_back(c);
    if (components.empty()) {
        runtime_.Logs().Add(LogLevel::Warning, "net: no component of " + view.gameObject().name +
                                                   " registered the remote call " + method);
        return;
    }
    // A method may itself send a remote call that runs at once, which nests Dispatch. Saving the
    // outer info lets Current() describe the inner call and then the outer one again; info lives
    // just as long as this call.
    const RpcInfo* outer = current_;
    current_ = &info;
    for (const Ref<Component>& c : components)
        if (Component* component = c.Get()) component->CallMethod(method, margs);
    current_ = outer;
}

}
