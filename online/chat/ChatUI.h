#pragma once

#include "core/common/EventArgs.h"
#include "mainscene/shell/ChatPanel.h"
#include "online/chat/Chat.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine::audio {
struct AudioClip;
}
namespace engine::ui {
class UIInputField;
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class ButtonChecks;
class LabelSwitcher;
class UIFramework;

// The chat as the player sees it: the top-right group (the preview of the latest lines, the
// button that opens the window, the hide/show button) and the chat window with the whole log
// and the input. Players under 13, and players without a name (whose lines would name nobody),
// never get the window.
//
// The log and the preview show colour markup; every line's own text is escaped, so what
// players wrote (and their nick names) reads literally and cannot colour or fake a line.
class ChatUI : public engine::Behaviour, public MainScene::ChatPanel {
public:
    static constexpr int LATEST_MSG_MAX_LINES = 3;

    engine::Ref<engine::ui::UILabel> chatLogText;
    engine::Ref<engine::ui::UILabel> latestMessages;
    engine::Ref<engine::ui::UIInputField> chatInput;
    engine::Ref<engine::GameObject> chatShownParent;
    engine::Ref<engine::GameObject> showHideChatButton;
    engine::Ref<engine::GameObject> chatOpenButton;
    engine::Ref<engine::GameObject> chatPreviewParent;
    engine::Ref<engine::GameObject> hideButton;
    engine::Ref<engine::GameObject> chatWindow;
    std::shared_ptr<const engine::audio::AudioClip> chatNotificationSound;
    engine::Color playerChatTextColour{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Color playerJoinedTextColour{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color likeMessageColour{1.0f, 0.4f, 0.6f, 1.0f};
    engine::Color feedMessageColour{0.4f, 0.8f, 0.2f, 1.0f};

    bool chatElementsShown() const { return chatElementsShown_; }
    bool canShowChat() const { return canShowChat_; }

    void HideChatTopRight(bool includingChatPreview) override;
    void ShowChatTopRight() override;
    bool ShowChatWindow() override;
    void HideChatWindow() override;
    engine::GameObject* ChatWindow() const override { return chatWindow.Get(); }
    void SwitchShowHideChatElements();
    void SendChat();

    void UpdateLatestMessages();
    void UpdateChatMessages();
    std::string CreateFormattedMessage(const Chat::Message& msg) const;
    static std::string MakeTextColoured(const std::string& text, const engine::Color& colour);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void OnNewChatMessage(Chat&, const EventArgs&);
    engine::GameObject* TopRightGroup() const;

    UIFramework* uiFramework = nullptr;
    ButtonChecks* chatShownButtonChecks = nullptr;
    LabelSwitcher* showHideLabelSwitcher = nullptr;
    bool chatElementsShown_ = true;
    bool canShowChat_ = true;
    // The preview stood when the window opened and left for it.
    bool previewTakenByWindow_ = false;
};

}
