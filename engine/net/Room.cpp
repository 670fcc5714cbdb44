/*
 * Answers queries over the players map, whose key order by actor number decides both the order of
 * the list and who is master client.
 */
#include "engine/net/Room.h"

namespace engine::net {

std::vector<PlayerPtr> Room::Players() const {
    std::vector<PlayerPtr> list;
    list.reserve(players_.size());
    for (const auto& [n, p] : players_) list.push_back(p);
    return list;
}

PlayerPtr Room::GetPlayer(int actorNumber) const {
    auto it = players_.find(actorNumber);
    return it == players_.end() ? nullptr : it->second;
}

PlayerPtr Room::MasterClient() const {
    for (const auto& [n, p] : players_)
        if (!p->IsInactive()) return p;
    return nullptr;
}

}
