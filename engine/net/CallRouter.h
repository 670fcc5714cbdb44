#pragma once

#include "engine/net/Messages.h"
#include "engine/net/Player.h"

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::net {

class Client;
class NetworkView;
class ViewRegistry;

// What a remote call's receiver may know about it, readable while the call runs.
struct RpcInfo {
    PlayerPtr sender;       // stamped by the server (the local player for a call run at once)
    double sentServerTime;  // the server time at which it was sent
    int viewID;
};

// Remote calls of one client: a call goes to the server for the targets it names and runs
// here at once where the local player is among them; a call that arrives runs on the
// components of its view's object that registered the method, with its sender readable.
class CallRouter {
public:
    CallRouter(Runtime& runtime, Client& client, const ViewRegistry& views)
        : runtime_(runtime), client_(client), views_(views) {}
    CallRouter(const CallRouter&) = delete;
    CallRouter& operator=(const CallRouter&) = delete;

    bool Send(NetworkView& view, const std::string& method, RpcTarget target, int targetActor, std::vector<Value> args);
    void Apply(const wire::RpcEvent& event);
    // The remote call being run, or none outside one.
    const RpcInfo* Current() const { return current_; }

private:
    void Dispatch(NetworkView& view, const std::string& method, const std::vector<Value>& args, const RpcInfo& info);

    Runtime& runtime_;
    Client& client_;
    const ViewRegistry& views_;
    const RpcInfo* current_ = nullptr;
};

}
