#pragma once

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The chat as the main view shell moves it with the views: the preview at the top right and the
// chat window (found by type when the shell is created). The social ChatUI implements it.
class ChatPanel {
public:
    virtual ~ChatPanel() = default;
    // Moves the preview group in after 0.25 s with the latest messages.
    virtual void ShowChatTopRight() = 0;
    // Moves the preview group out; with false the preview lines and the hide button stay.
    virtual void HideChatTopRight(bool includingChatPreview) = 0;
    // Opens the window (through the window manager) and shows it: hides the preview with its lines
    // and moves the window in after 0.25 s. False, and nothing moved, for a player the window is
    // not offered to (under 13, or without a name), or when another window is open.
    virtual bool ShowChatWindow() = 0;
    // Closes the window: it moves out, and the preview it took comes back.
    virtual void HideChatWindow() = 0;
    // The window's anchor.
    virtual engine::GameObject* ChatWindow() const = 0;
};

}
