#pragma once

#include "engine/net/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::net {

class Client;

// A player of the current room as this client knows it. Held by shared pointer, so that a
// leaver stays readable (nick name, properties) for whoever kept it.
class Player {
public:
    int ActorNumber() const { return actorNumber_; }
    const std::string& NickName() const { return nickName_; }
    const Properties& CustomProperties() const { return properties_; }
    bool IsInactive() const { return inactive_; }
    bool IsLocal() const { return local_; }
    bool IsMasterClient() const { return master_; }

    template <class T>
    std::optional<T> Get(const std::string& key) const { return net::Get<T>(properties_, key); }
    template <class T>
    T GetOr(const std::string& key, T fallback) const { return net::GetOr<T>(properties_, key, std::move(fallback)); }

private:
    friend class Client;
    int actorNumber_ = 0;
    std::string nickName_;
    Properties properties_;
    bool inactive_ = false;
    bool local_ = false;
    bool master_ = false;
};

using PlayerPtr = std::shared_ptr<const Player>;

}
