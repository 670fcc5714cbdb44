/*
 * Draws the chat on screen and turns the player's taps into chat actions. Awake settles whether
 * this player may open the window, and Start subscribes to the chat's event, which redraws the
 * preview and the log while the chat elements are shown. Both texts are rebuilt from the chat's
 * own list through CreateFormattedMessage, so no copy of the lines is kept here. Three flags steer
 * the rest: permission, shown or hidden, and whether the window took the preview's place.
 */
#include "online/chat/ChatUI.h"

#include "core/labels/LabelSwitcher.h"
#include "core/sound/SoundManager.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/ui/LabelText.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend {

namespace {

constexpr float kMoveInDelay = 0.25f;

// Null entries are dropped, so callers can pass references that are unset or whose object is gone.
SkipList Keep(std::initializer_list<engine::GameObject*> objects) {
    std::vector<engine::Ref<engine::GameObject>> kept;
    for (auto* object : objects)
        if (object) kept.emplace_back(object);
    return kept;
}

}

// The framework is looked up first because HideChatTopRight at the end returns without doing
// anything when it is null. Permission needs both a stored over-13 flag, which counts as false
// when absent, and a nick name; it is read only here, so a name set later does not open the chat
// for this object.
void ChatUI::Awake() {
    uiFramework = FindObjectOfType<UIFramework>();
    if (auto* shown = chatShownParent.Get()) chatShownButtonChecks = shown->GetComponent<ButtonChecks>();
    if (auto* button = showHideChatButton.Get(); button && button->transform().childCount() > 0)
        showHideLabelSwitcher = button->transform().GetChild(0)->gameObject().GetComponent<LabelSwitcher>();
    canShowChat_ = runtime().GetArrayPrefs().GetBool(Chat::PLAYER_OVER_13, false) &&
                   !runtime().Single<engine::net::Client>().NickName().empty();
    if (auto* input = chatInput.Get()) input->characterLimit = Chat::MAX_MESSAGE_LENGTH;
    if (!canShowChat_) {
        // The window never opens for this player, so its button goes for good.
        if (auto* open = chatOpenButton.Get()) Destroy(*open);
        HideChatTopRight(false);
    }
}

// Lines that are already in the chat raise no new event, so both texts are filled once by hand.
void ChatUI::Start() {
    if (Chat* chat = Chat::Instance())
        chat->NewChatMessage.Subscribe(*this, [this](Chat& c, const EventArgs& e) { OnNewChatMessage(c, e); });
    UpdateLatestMessages();
    UpdateChatMessages();
}

// The group has no reference of its own: it is whatever object holds chatShownParent, and null
// when that is unset or has no parent.
engine::GameObject* ChatUI::TopRightGroup() const {
    auto* shown = chatShownParent.Get();
    auto* parent = shown ? shown->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void ChatUI::HideChatTopRight(bool includingChatPreview) {
    auto* group = TopRightGroup();
    if (!group || !uiFramework) return;
    if (includingChatPreview) {
        uiFramework->MoveOut(*group);
        return;
    }
    // The preview sits among the elements the player can hide: keep it, and the hide button.
    uiFramework->MoveOut(*group, Keep({chatShownParent.Get(), hideButton.Get()}));
    // The first pass kept chatShownParent as a whole, so its contents need a pass of their own
    // that spares only the preview.
    if (auto* shown = chatShownParent.Get()) uiFramework->MoveOut(*shown, Keep({chatPreviewParent.Get()}));
}

void ChatUI::ShowChatTopRight() {
    auto* group = TopRightGroup();
    if (!group || !uiFramework) return;
    if (canShowChat_) {
        UpdateLatestMessages();
        uiFramework->MoveIn(*group, kMoveInDelay);
    } else {
        // Without permission the rest of the group still comes in, but the open button, which
        // Awake destroys, is left out of the move.
        uiFramework->MoveIn(*group, kMoveInDelay, Keep({chatOpenButton.Get()}));
    }
}

// Returns false when the player lacks permission or there is no window; otherwise the result is
// that of Open.
bool ChatUI::ShowChatWindow() {
    engine::GameObject* anchor = chatWindow.Get();
    Window* window = anchor ? Window::On(*anchor) : nullptr;
    if (!canShowChat_ || !window) return false;
    return window->Open(nullptr, [this, anchor] {
        UpdateChatMessages();
        const engine::GameObject* group = TopRightGroup();
        // Must be read before the next line moves the group out, or the window would always seem
        // to have found no preview.
        previewTakenByWindow_ = group && UIFramework::Showing(*group);
        HideChatTopRight(true);
        if (uiFramework) uiFramework->MoveIn(*anchor, kMoveInDelay);
    });
}

// The window gives back the preview it took, and only that: opened as a view that shows no
// preview was leaving (the stables), it leaves none there.
void ChatUI::HideChatWindow() {
    engine::GameObject* anchor = chatWindow.Get();
    Window* window = anchor ? Window::On(*anchor) : nullptr;
    if (!window) return;
    window->Close([this, anchor] {
        if (previewTakenByWindow_) ShowChatTopRight();
        // Cleared after use, so a later close without a fresh opening does not bring the group
        // back again.
        previewTakenByWindow_ = false;
        if (uiFramework) uiFramework->MoveOut(*anchor);
    });
}

// Both branches read the old state; the flag flips only at the end, together with the label.
void ChatUI::SwitchShowHideChatElements() {
    auto* shown = chatShownParent.Get();
    if (chatElementsShown_) {
        if (shown && uiFramework) uiFramework->MoveOut(*shown);
        if (chatShownButtonChecks) chatShownButtonChecks->disableButton = true;
    } else {
        if (chatShownButtonChecks) chatShownButtonChecks->disableButton = false;
        if (shown) shown->SetActive(true);
        ShowChatTopRight();
    }
    if (showHideLabelSwitcher) showHideLabelSwitcher->SwitchLabel();
    chatElementsShown_ = !chatElementsShown_;
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

// An empty answer means the line went out; any other answer is shown as info text. The input is
// emptied in both cases.
void ChatUI::SendChat() {
    auto* input = chatInput.Get();
    Chat* chat = Chat::Instance();
    if (!input || input->value().empty() || !chat) return;
    const std::string answer = chat->SendChatMessage(input->value());
    if (!answer.empty() && uiFramework) uiFramework->ShowInfoText(answer);
    input->SetValue("");
}

// Walks from the back of the list, the newest line, and puts each older line in front. The label
// is set on every pass because only it can tell how many rows the text fills. If the newest
// message fills 2 rows, 2 is below 3 and the next is added; a one-row message then makes 3 and the
// loop stops. The clearing before the loop covers an empty list.
void ChatUI::UpdateLatestMessages() {
    auto* label = latestMessages.Get();
    Chat* chat = Chat::Instance();
    if (!label || !chat) return;
    const auto& lines = chat->GetChatMessages();
    std::string gathered;
    label->SetText("");
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::string line = CreateFormattedMessage(*it);
        gathered = gathered.empty() ? line : line + "\n" + gathered;
        label->SetText(gathered);
        if (label->lineCount() >= LATEST_MSG_MAX_LINES) break;
    }
}

void ChatUI::UpdateChatMessages() {
    auto* label = chatLogText.Get();
    Chat* chat = Chat::Instance();
    if (!label || !chat) return;
    std::string log;
    for (const auto& msg : chat->GetChatMessages()) log += CreateFormattedMessage(msg) + "\n";
    label->SetText(log);
}

// Escaping comes before colouring; the other way round, the colour tags added here would be
// escaped too. A NORMAL line without a player stays uncoloured, like one from somebody else.
std::string ChatUI::CreateFormattedMessage(const Chat::Message& msg) const {
    const std::string text = engine::ui::LabelText::Escape(msg.Text);
    switch (msg.Type) {
        case Chat::MessageType::NORMAL:
            return msg.Player && msg.Player->IsLocal() ? MakeTextColoured(text, playerChatTextColour) : text;
        case Chat::MessageType::JOINED: return MakeTextColoured(text, playerJoinedTextColour);
        case Chat::MessageType::LIKE: return MakeTextColoured(text, likeMessageColour);
        case Chat::MessageType::FEED: return MakeTextColoured(text, feedMessageColour);
    }
    return text;
}

// Expects text that is already escaped: "hi" becomes the hex colour in brackets, then hi, then [-]
// to end the colour.
std::string ChatUI::MakeTextColoured(const std::string& text, const engine::Color& colour) {
    return "[" + colour.ToHex() + "]" + text + "[-]";
}

// While the elements are hidden there is neither sound nor redraw. Nothing is lost:
// ShowChatTopRight rebuilds the preview and ShowChatWindow the log.
void ChatUI::OnNewChatMessage(Chat&, const EventArgs&) {
    if (!chatElementsShown_) return;
    if (auto* sound = SoundManager::Instance(); sound && chatNotificationSound) sound->PlayOnce(chatNotificationSound);
    UpdateLatestMessages();
    UpdateChatMessages();
}

// The notification sound is not listed, as OnNewChatMessage copes without one.
void ChatUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("chatLogText", chatLogText).Need("latestMessages", latestMessages).Need("chatInput", chatInput)
        .Need("chatShownParent", chatShownParent).Need("showHideChatButton", showHideChatButton)
        .Need("chatOpenButton", chatOpenButton).Need("chatPreviewParent", chatPreviewParent)
        .Need("hideButton", hideButton).Need("chatWindow", chatWindow);
}

}
