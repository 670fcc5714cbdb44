#pragma once

#include "core/common/EventArgs.h"
#include "core/tables/FoodType.h"
#include "core/time/TimeInterval.h"
#include "mainscene/feeding/FeedChatLine.h"
#include "online/common/PeerCalls.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/net/Callbacks.h"
#include "engine/net/Player.h"
#include "engine/text/DateTime.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {
class NetworkView;
}

namespace QuillmoorGames::Stallwend {

// The room chat of a play scene: the kept lines, the ban ladder and the remote calls. Typed
// lines pass the moderation checks before they leave; lines that arrive are checked again,
// since a peer's client need not be ours. The chat's own object carries its network view.
class Chat : public engine::Behaviour, public engine::net::Callbacks, public MainScene::FeedChatLine {
public:
    enum class MessageType { NORMAL = 0, JOINED = 1, LIKE = 2, FEED = 3 };

    // One finished line as shown, before any colouring; Player decides only whether a NORMAL
    // line is the local player's own.
    struct Message {
        Message(std::string text, engine::net::PlayerPtr player, MessageType type)
            : Text(std::move(text)), Player(std::move(player)), Type(type) {}
        std::string Text;
        engine::net::PlayerPtr Player;
        MessageType Type;
    };

    static constexpr const char* NO_INFO_MESSAGE = "";
    static constexpr const char* BAN_LIFT_TIME = "ChatBanLiftTime";
    static constexpr const char* BAN_LENGTH_INDEX = "ChatBanLengthIndex";
    static constexpr const char* PLAYER_IS_BANNED = "PlayerIsBanned";
    static constexpr const char* PLAYER_OVER_13 = "PlayerOver13";
    static constexpr int MAX_MESSAGES_TO_DISPLAY = 20;
    // The longest line the input takes (characters); a longer one from a peer is dropped.
    static constexpr int MAX_MESSAGE_LENGTH = 100;
    static constexpr int LIKE_LINES_PER_SENDER_PER_DAY = 10;
    // The chat's scene network view in both play scenes.
    static constexpr int VIEW_ID = 901;

    static constexpr const char* SendJoinedMessageRPC = "SendJoinedMessage";
    static constexpr const char* SendChatMessageRPC = "SendChatMessage";
    static constexpr const char* SendLikeMessageRPC = "SendLikeMessage";
    static constexpr const char* SendFeedMessageRPC = "SendFeedMessage";

    static constexpr const char* BANNED_TEXT = "You are currently banned from chatting for ";
    static constexpr const char* PROFANITY_BAN_TEXT = "Due to profanity, you have been banned from chatting for ";
    static constexpr const char* FORGIVEN_TEXT = "Special characters and some words not allowed. Try a simpler message.";

    // The ban ladder: 15 minutes, 45 minutes, 2 hours, 1 day, 4 days.
    static const std::array<TimeInterval, 5>& chatBanDurations();

    Chat();

    // The chat of the current scene, or none.
    static Chat* Instance();
    engine::Event<Chat&, const EventArgs&> NewChatMessage;

    const std::vector<Message>& GetChatMessages() const { return messages; }
    // The text to show the sender; empty when the line went out.
    std::string SendChatMessage(std::string_view text);
    void SendLikeMessageToPlayer(const engine::net::PlayerPtr& player);
    void SendFeedMessageToPlayer(FoodType foodType, const engine::net::Player& owner) override;

    bool currentlyBanned() const { return currentlyBanned_; }
    int currentChatBanIndex() const { return currentChatBanIndex_; }
    bool over13() const { return over13_; }
    engine::DateTime banLiftTime() const { return banLiftTime_; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;

private:
    TimeInterval GetChatBanInterval() const;
    void BanForPeriod(const TimeInterval& timeToBanFor);
    void IncreaseChatBanIndex();
    void CheckIfBanLifted();
    void AddMessage(Message msg);
    void AddChatMessage(const std::string& text, engine::net::PlayerPtr player);
    void AddJoinedRoomMessage(const engine::net::PlayerPtr& player);
    void AddLikeMessage(const engine::net::PlayerPtr& player);
    void AddLocalLikeMessage(const engine::net::PlayerPtr& player);
    void AddFeedMessage(FoodType foodType, const engine::net::PlayerPtr& player);
    void AddLocalFeedMessage(FoodType foodType, const engine::net::PlayerPtr& player);

    void SendJoinedMessage();
    void OnJoinedMessage();
    void OnChatMessage(const std::string& text);
    void OnLikeMessage();
    void OnFeedMessage(int foodType);

    std::string Translate(std::string_view term) const;
    std::string FoodText(FoodType foodType) const;
    engine::net::PlayerPtr LocalPlayer() const;
    engine::net::NetworkView* View() const;
    void StoreBanned(bool banned);

    bool currentlyBanned_ = false;
    int currentChatBanIndex_ = 0;
    bool over13_ = false;
    engine::DateTime banLiftTime_;
    std::vector<Message> messages;
    PeerDailyAllowance likeLines{LIKE_LINES_PER_SENDER_PER_DAY};
};

}
