#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIButton;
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
// shown; the window waits hidden. The window's open and close buttons are bound by the scene:
// where a shell takes the view off for the window, both go through it.
struct RoomChat {
    QuillmoorGames::Stallwend::ChatUI& ui;
    engine::GameObject& topRight;
    engine::ui::UIButton& open;
    engine::ui::UIButton& close;
};
RoomChat AddChat(const PlayScaffold& scaffold, engine::Vector3 topRightAt);

}
