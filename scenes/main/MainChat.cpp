#include "scenes/main/MainSceneFeatures.h"

#include "scenes/ChatKit.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/ui/UIButton.h"

namespace stallwend::scenes {

using QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;

// The chat's group is the map's one way into the chat: the shell takes the view off for the
// window and brings it back when the window closes.
void AddMainChat(const MainSceneParts& parts, const MainShell& shell) {
    const RoomChat chat = AddChat(parts.scaffold, {440, 250, 0});
    chat.open.onClick.Add(shell.shell, &MainViewGUICallerScript::ShowChatUI);
    chat.close.onClick.Add(shell.shell, &MainViewGUICallerScript::HideChatUI);
    shell.shell.chatMenuParent = chat.topRight;
}

}
