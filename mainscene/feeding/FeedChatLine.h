#pragma once

#include "core/tables/FoodType.h"

namespace engine::net {
class Player;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The chat's feed line, which the feeding panel asks for after the local player gave food to
// another player's horse (found by type when called): the owner alone is told who fed the horse
// and what, and the local chat shows the gift. The chat serves it.
class FeedChatLine {
public:
    virtual ~FeedChatLine() = default;
    virtual void SendFeedMessageToPlayer(FoodType foodType, const engine::net::Player& owner) = 0;
};

}
