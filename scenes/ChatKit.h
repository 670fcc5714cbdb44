#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
namespace QuillmoorGames::Stallwend {
class ChatUI;
}

namespace stallwend::scenes {

struct PlayScaffold;

// The room chat of a play scene: the "Chat" object with its scene network view and the
// chat, the top-right chat group ("ChatTopRight": the elements the player can hide with the
// button that opens the window, the preview of the latest lines, the hide/show button) and
// the chat window ("ChatWindow": the log, the input, send and close). The group stands
// shown; the window waits hidden.
struct RoomChat {
    QuillmoorGames::Stallwend::ChatUI& ui;
    engine::GameObject& topRight;
};
RoomChat AddChat(const PlayScaffold& scaffold, engine::Vector3 topRightAt);

}
