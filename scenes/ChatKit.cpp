/*
 * Builds the room chat out of three parts: a networked Chat object, a small group for the top
 * right and a hidden window. ChatUI is created after the widgets and given references to them,
 * because it works on both groups. The parts that come and go are pop items with their own panel,
 * so each can slide and fade by itself. Submitting the input and pressing Send end in the same
 * ChatUI method, while opening and closing are left for the caller to bind through the returned
 * buttons.
 */
#include "scenes/ChatKit.h"

#include "scenes/PanelKit.h"
#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "core/labels/LabelSwitcher.h"
#include "online/chat/Chat.h"
#include "online/chat/ChatUI.h"
#include "ui/ButtonChecks.h"
#include "ui/DigDeeper.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using engine::GameObject;

namespace {

constexpr float kPreviewWidth = 360;
constexpr float kLogWidth = 640;

// A pop item whose fade reaches its widgets, so that an item slid out but kept active (the
// chat's partial hides) reads as gone.
GameObject& ChatItem(GameObject& panel, const char* name, bool shown) {
    GameObject& item = MakePopItem(panel, name);
    item.AddComponent<engine::ui::UIPanel>();
    item.SetActive(shown);
    return item;
}

GameObject& ShownItem(GameObject& panel, const char* name) { return ChatItem(panel, name, true); }

}

RoomChat AddChat(const PlayScaffold& scaffold, engine::Vector3 topRightAt) {
    GameObject& chatObject = GameObject::Create("Chat");
    // The fixed ID is what ties this object to its counterpart on the other clients, so it must be
    // the same on each.
    chatObject.AddComponent<engine::net::NetworkView>().SetViewID(Chat::VIEW_ID);
    chatObject.AddComponent<Chat>();

    engine::Transform& uiRoot = scaffold.uiRoot.transform();
    GameObject& topRight = MakeGroup("ChatTopRight", uiRoot, topRightAt);
    GameObject& shown = ShownItem(topRight, "ChatShown");
    shown.AddComponent<DigDeeper>();
    shown.AddComponent<ButtonChecks>();
    GameObject& preview = ShownItem(shown, "ChatPreview");
    auto& latest = MakeLabel("LatestMessages", preview.transform(), "", {0, -40, 0});
    latest.SetOverflowWidth(kPreviewWidth);
    GameObject& openItem = ShownItem(shown, "ChatOpenButton");
    // Beside ChatShown and not inside it, so that hiding that group leaves the button that brings
    // it back.
    GameObject& hideItem = ShownItem(topRight, "ChatHideButton");

    GameObject& window = MakeGroup("ChatWindow", uiRoot, {0, 0, 0});
    MakeWindow(window, QuillmoorGames::Stallwend::ViewTake::WholeView, QuillmoorGames::Stallwend::WindowCounters::Away);
    // The window's parts begin inactive while those of the top-right group begin active, matching
    // a chat that starts closed with its preview up.
    GameObject& logItem = ChatItem(window, "ChatLog", false);
    auto& log = MakeLabel("ChatLogText", logItem.transform(), "", {0, 60, 0});
    log.SetOverflowWidth(kLogWidth);
    GameObject& inputItem = ChatItem(window, "ChatInputItem", false);
    auto& input = MakeInput("ChatInput", inputItem.transform(), {-60, -200, 0});
    GameObject& sendItem = ChatItem(window, "ChatSendItem", false);
    GameObject& closeItem = ChatItem(window, "ChatCloseItem", false);

    GameObject& uiObject = GameObject::Create("ChatUI", &uiRoot);
    auto& ui = uiObject.AddComponent<ChatUI>();
    ui.chatLogText = engine::Ref<engine::ui::UILabel>(&log);
    ui.latestMessages = engine::Ref<engine::ui::UILabel>(&latest);
    ui.chatInput = engine::Ref<engine::ui::UIInputField>(&input);
    ui.chatShownParent = engine::Ref<GameObject>(&shown);
    ui.chatPreviewParent = engine::Ref<GameObject>(&preview);
    ui.chatOpenButton = engine::Ref<GameObject>(&openItem);
    ui.chatWindow = engine::Ref<GameObject>(&window);

    auto& open = MakeButton("ChatOpen", openItem.transform(), "Chat", {0, 0, 0});
    // Put together by hand because its label changes with the state and needs a LabelSwitcher. The
    // collider takes the sprite's size, so the whole 120 by 40 face answers.
    GameObject& hide = GameObject::Create("ChatHide", &hideItem.transform());
    hide.transform().SetLocalPosition({120, 0, 0});
    auto& hideSprite = hide.AddComponent<engine::ui::UISprite>();
    hideSprite.depth = 3;
    hideSprite.size = {120.0f, 40.0f};
    hide.AddComponent<engine::ui::UIBoxCollider>().size = hideSprite.size;
    hide.AddComponent<engine::ui::UIButton>().onClick.Add(ui, &ChatUI::SwitchShowHideChatElements);
    GameObject& hideLabel = MakeChild(hide, "Label");
    MakeLocalizedLabel(hideLabel);
    auto& switcher = hideLabel.AddComponent<LabelSwitcher>();
    // Starts as switched on to match the group, which starts shown: the first text is the one for
    // hiding.
    switcher.switched = true;
    switcher.switchedOnLabel = "Chat_Hide";
    switcher.switchedOffLabel = "Chat_Show";
    ui.showHideChatButton = engine::Ref<GameObject>(&hide);
    ui.hideButton = engine::Ref<GameObject>(&hideItem);
    input.onSubmit.Add(ui, &ChatUI::SendChat);
    MakeButton("ChatSend", sendItem.transform(), "Send", ui, &ChatUI::SendChat, {220, -200, 0});
    auto& close = MakeButton("ChatClose", closeItem.transform(), "Close", {300, 200, 0});
    // These are references into scene objects, so the result is good only while those objects
    // live.
    return {ui, topRight, open, close};
}

}
