/*
 * Handles room chat, its notices and the chat ban. Outgoing text is checked in SendChatMessage and
 * sent as an RPC; the On...Message handlers check what arrives, and the Add... methods build lines
 * that end in AddMessage, which keeps a bounded list and raises NewChatMessage. Bans climb a
 * ladder of durations, and both the end time and the ladder position are kept in the protected
 * store, so they survive a restart. Update and SendChatMessage lift a ban whose end has passed.
 */
#include "online/chat/Chat.h"

#include "core/text/ProfanityCheck.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"

#include "engine/core/KeptInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/LabelText.h"

#include <algorithm>
#include <cmath>

namespace QuillmoorGames::Stallwend {

namespace {

// The feed lines end in one of these; their texts carry the article ("an apple").
constexpr std::array<const char*, NumFoodTypes> kFoodTerms = {"apple", "carrot", "banana", "pumpkin", "watermelon"};

// A player's name as the chat lines show it: wrapping never breaks it over two lines.
std::string Name(const engine::net::Player& player) { return engine::ui::LabelText::KeepTogether(player.NickName()); }

// The unsigned char parameter matters: tolower is undefined for negative values, which plain char
// can hold for non-ASCII bytes.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

engine::DateTime EndOf(const TimeInterval& interval) {
    const engine::DateTime now = TimeProvider::Now();
    switch (interval.Unit) {
        case TimeUnit::minutes: return now.AddMinutes(interval.Duration);
        case TimeUnit::hours: return now.AddHours(interval.Duration);
        case TimeUnit::days: return now.AddDays(interval.Duration);
    }
    return now;
}

// Drops the decimals of whole numbers: 15.0 becomes "15", while 1.5 becomes "1.500000".
std::string PlainNumber(double value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    return std::to_string(value);
}

}

const std::array<TimeInterval, 5>& Chat::chatBanDurations() {
    static const std::array<TimeInterval, 5> ladder = {
        TimeInterval(15, TimeUnit::minutes), TimeInterval(45, TimeUnit::minutes), TimeInterval(2, TimeUnit::hours),
        TimeInterval(1, TimeUnit::days), TimeInterval(4, TimeUnit::days)};
    return ladder;
}

// Ties the RPC names used by the senders to their handlers; a new message needs an entry here as
// well as a sender.
Chat::Chat() {
    RegisterMethod(SendJoinedMessageRPC, &Chat::OnJoinedMessage);
    RegisterMethod(SendChatMessageRPC, &Chat::OnChatMessage);
    RegisterMethod(SendLikeMessageRPC, &Chat::OnLikeMessage);
    RegisterMethod(SendFeedMessageRPC, &Chat::OnFeedMessage);
}

Chat* Chat::Instance() { return engine::KeptInstance<Chat>::Get(); }

void Chat::Awake() {
    engine::KeptInstance<Chat>::Set(*this);
    auto& store = runtime().GetProtectedPrefs();
    const int lastRung = static_cast<int>(chatBanDurations().size()) - 1;
    const int storedIndex = store.GetInt(BAN_LENGTH_INDEX, 0);
    // Keeps the index usable for the ladder lookups: with five entries a stored 9 becomes 4 and -1
    // becomes 0.
    currentChatBanIndex_ = std::clamp(storedIndex, 0, lastRung);
    if (storedIndex != currentChatBanIndex_)
        engine::Log::Warning("chat: stored ban index " + std::to_string(storedIndex) + " read as " +
                             std::to_string(currentChatBanIndex_));
    const std::string liftText = store.GetString(BAN_LIFT_TIME, "");
    if (!liftText.empty()) {
        currentlyBanned_ = true;
        if (auto lift = engine::DateText::FromStorage(liftText)) {
            banLiftTime_ = *lift;
        } else {
            // An end that cannot be read does not lift the ban: the player serves again the
            // ladder entry last served, from now.
            const TimeInterval served = chatBanDurations()[std::max(currentChatBanIndex_ - 1, 0)];
            // BanForPeriod raises the index after setting the end, so a stored index of 1 means
            // entry 0, 15 minutes, was served last.
            banLiftTime_ = EndOf(served);
            // Written back in readable form, so the next start continues this ban and does not
            // begin it anew.
            store.SetString(BAN_LIFT_TIME, engine::DateText::ToStorage(banLiftTime_));
            engine::Log::Warning("chat: the stored ban end \"" + liftText + "\" cannot be read; banned for " +
                                 PlainNumber(served.Duration) + " " + served.UnitString() + " from now");
        }
    }
    // The separate flag is rewritten from the stored end time, which is what decides whether the
    // player is banned.
    StoreBanned(currentlyBanned_);
    over13_ = runtime().GetArrayPrefs().GetBool(PLAYER_OVER_13, false);
}

// Covers a room that was entered before this object started; OnJoinedRoom covers later joins.
void Chat::Start() {
    if (runtime().Single<engine::net::Client>().InRoom()) SendJoinedMessage();
}

void Chat::Update() {
    if (currentlyBanned_) CheckIfBanLifted();
}

void Chat::OnCreatedRoom() { SetEnabled(true); }

void Chat::OnJoinedRoom() {
    // A rejoin inside the scene brings the ban check back too, not only a new room.
    SetEnabled(true);
    SendJoinedMessage();
}

void Chat::OnLeftRoom() { SetEnabled(false); }

// Returns the text to show the sender, or NO_INFO_MESSAGE when there is nothing to tell. The order
// of the checks counts: an existing ban comes first, then heavy profanity, which bans, then the
// forgiven kind, which just refuses the line.
std::string Chat::SendChatMessage(std::string_view text) {
    // The frame's check does not run outside a room: an end that has passed frees the player here.
    if (currentlyBanned_) CheckIfBanLifted();
    if (currentlyBanned_) {
        const engine::TimeSpan left = banLiftTime_ - TimeProvider::Now();
        // Total hours, not the hours within a day, so a remainder of 1 day, 2 hours and 5 minutes
        // reads "26h 5m 0s".
        const long long hours = static_cast<long long>(left.TotalHours());
        std::string rest = hours > 0 ? std::to_string(hours) + "h " : "";
        rest += std::to_string(left.Minutes()) + "m " + std::to_string(left.Seconds()) + "s";
        return BANNED_TEXT + rest;
    }
    const std::string collapsed = ProfanityCheck::ReplaceWhitespace(text);
    if (ProfanityCheck::CheckForProfanityHeavy(collapsed)) {
        // Read before BanForPeriod moves the index on, so the message names the period now being
        // served.
        const TimeInterval interval = GetChatBanInterval();
        BanForPeriod(interval);
        return PROFANITY_BAN_TEXT + PlainNumber(interval.Duration) + " " + interval.UnitString();
    }
    if (ProfanityCheck::CheckForProfanity_Forgiven(collapsed)) return FORGIVEN_TEXT;
    if (ProfanityCheck::CheckForProfanityHidden(collapsed)) {
        // The line is added to the sender's own list and no RPC goes out; the return value is the
        // same as for a sent line.
        AddChatMessage(collapsed, LocalPlayer());
        return NO_INFO_MESSAGE;
    }
    // The target includes the sender, whose own line comes back through OnChatMessage. Adding it
    // here too would show it twice.
    if (auto* view = View()) view->RPC(SendChatMessageRPC, engine::net::RpcTarget::All, collapsed);
    return NO_INFO_MESSAGE;
}

void Chat::SendLikeMessageToPlayer(const engine::net::PlayerPtr& player) {
    if (!player) return;
    if (auto* view = View()) view->RPC(SendLikeMessageRPC, player);
    AddLocalLikeMessage(player);
}

void Chat::SendFeedMessageToPlayer(FoodType foodType, const engine::net::Player& owner) {
    const auto room = runtime().Single<engine::net::Client>().CurrentRoom();
    // Looks the owner up again by actor number, since they may have left the room after the horse
    // was fed.
    engine::net::PlayerPtr player = room ? room->GetPlayer(owner.ActorNumber()) : nullptr;
    if (!player) {
        engine::Log::Warning("chat: the fed horse's owner has left; no feed line");
        return;
    }
    if (auto* view = View()) view->RPC(SendFeedMessageRPC, player, static_cast<int>(foodType));
    AddLocalFeedMessage(foodType, player);
}

TimeInterval Chat::GetChatBanInterval() const { return chatBanDurations()[currentChatBanIndex_]; }

void Chat::BanForPeriod(const TimeInterval& timeToBanFor) {
    banLiftTime_ = EndOf(timeToBanFor);
    runtime().GetProtectedPrefs().SetString(BAN_LIFT_TIME, engine::DateText::ToStorage(banLiftTime_));
    currentlyBanned_ = true;
    StoreBanned(true);
    IncreaseChatBanIndex();
}

// Stops at the last entry: after 15 and 45 minutes, 2 hours and 1 day, further bans stay at 4
// days.
void Chat::IncreaseChatBanIndex() {
    currentChatBanIndex_ = std::min(currentChatBanIndex_ + 1, static_cast<int>(chatBanDurations().size()) - 1);
    runtime().GetProtectedPrefs().SetInt(BAN_LENGTH_INDEX, currentChatBanIndex_);
}

// Lifting clears the end time and the flag but leaves the ladder index alone, so a later ban is
// still longer than the last until the top is reached.
void Chat::CheckIfBanLifted() {
    if (!MainScene::TimeDelay::TimeHasPassed(banLiftTime_)) return;
    runtime().GetProtectedPrefs().SetString(BAN_LIFT_TIME, "");
    currentlyBanned_ = false;
    StoreBanned(false);
}

// Lines go to the kept instance when there is one, so callers on another Chat object feed the same
// list. One line is added at a time, so removing the oldest one is enough to hold the limit, and
// listeners are told after the trim.
void Chat::AddMessage(Message msg) {
    Chat* chat = Instance();
    if (!chat) chat = this;
    chat->messages.push_back(std::move(msg));
    if (static_cast<int>(chat->messages.size()) > MAX_MESSAGES_TO_DISPLAY) chat->messages.erase(chat->messages.begin());
    chat->NewChatMessage.Raise(*chat, EventArgs{});
}

// The name is read into a local before the player pointer is moved into the message.
void Chat::AddChatMessage(const std::string& text, engine::net::PlayerPtr player) {
    const std::string nick = player ? Name(*player) : "";
    AddMessage(Message(nick + ": " + text, std::move(player), MessageType::NORMAL));
}

void Chat::AddJoinedRoomMessage(const engine::net::PlayerPtr& player) {
    // A player who has not chosen a name yet (a first launch) is not announced as nobody.
    const std::string& nick = player->NickName();
    if (nick.find_first_not_of(" \t") == std::string::npos) return;
    AddMessage(Message(Name(*player) + " " + Translate("Chat_joined"), player, MessageType::JOINED));
}

// The player is dereferenced unchecked; OnLikeMessage has already dropped calls without a sender.
void Chat::AddLikeMessage(const engine::net::PlayerPtr& player) {
    AddMessage(Message(Name(*player) + " " + Translate("Chat_likedyourhorse"), player, MessageType::LIKE));
}

void Chat::AddLocalLikeMessage(const engine::net::PlayerPtr& player) {
    AddMessage(Message(Translate("Chat_youlikedhorse") + " " + Name(*player), LocalPlayer(), MessageType::LIKE));
}

void Chat::AddFeedMessage(FoodType foodType, const engine::net::PlayerPtr& player) {
    AddMessage(Message(Name(*player) + " " + Translate("Chat_fedyourhorse") + " " + FoodText(foodType),
                       LocalPlayer(), MessageType::FEED));
}

void Chat::AddLocalFeedMessage(FoodType foodType, const engine::net::PlayerPtr& player) {
    AddMessage(Message(Translate("Chat_youfedplayer") + " " + Name(*player) + " " + FoodText(foodType),
                       LocalPlayer(), MessageType::FEED));
}

void Chat::SendJoinedMessage() {
    if (auto* view = View()) view->RPC(SendJoinedMessageRPC, engine::net::RpcTarget::All);
}

void Chat::OnJoinedMessage() {
    if (auto sender = PeerCalls::Sender(runtime(), SendJoinedMessageRPC)) AddJoinedRoomMessage(sender);
}

void Chat::OnChatMessage(const std::string& text) {
    auto sender = PeerCalls::Sender(runtime(), SendChatMessageRPC);
    // The age setting hides chat lines on the receiving side, including the player's own; joined,
    // like and feed lines do not depend on it.
    if (!sender || !over13_) return;
    // The sender's checks ran on the sender's device; a line that should never have left
    // it is not shown here either.
    const bool tooLong = static_cast<int>(engine::Utf8::Decode(text).size()) > MAX_MESSAGE_LENGTH;
    if (tooLong || ProfanityCheck::CheckForProfanityHeavy(text) || ProfanityCheck::CheckForProfanityHidden(text)) {
        engine::Log::Warning("chat: a line from player " + std::to_string(sender->ActorNumber()) +
                             (tooLong ? " longer than the input allows" : " that the checks refuse") + " dropped");
        return;
    }
    AddChatMessage(text, sender);
}

void Chat::OnLikeMessage() {
    auto sender = PeerCalls::OtherPlayerSending(runtime(), SendLikeMessageRPC);
    if (!sender) return;
    // Take runs after the sender is known, because the allowance is counted for that player.
    if (!likeLines.Take(*sender)) {
        engine::Log::Warning("chat: like line from player " + std::to_string(sender->ActorNumber()) +
                             " over today's allowance dropped");
        return;
    }
    AddLikeMessage(sender);
}

void Chat::OnFeedMessage(int foodType) {
    auto sender = PeerCalls::OtherPlayerSending(runtime(), SendFeedMessageRPC);
    if (!sender) return;
    // The number comes from another device and later indexes kFoodTerms, so it must be checked
    // before the cast.
    if (!IsFoodType(foodType)) {
        engine::Log::Warning("chat: feed line with the food " + std::to_string(foodType) + " ignored");
        return;
    }
    AddFeedMessage(static_cast<FoodType>(foodType), sender);
}

// A term without a translation is returned as it is, so a line still has text.
std::string Chat::Translate(std::string_view term) const {
    auto text = runtime().Single<engine::l10n::Localization>().GetTranslation(term);
    return text ? *text : std::string(term);
}

std::string Chat::FoodText(FoodType foodType) const {
    return Lowered(Translate(kFoodTerms[static_cast<std::size_t>(foodType)]));
}

engine::net::PlayerPtr Chat::LocalPlayer() const {
    return runtime().Single<engine::net::Client>().LocalPlayer();
}

engine::net::NetworkView* Chat::View() const {
    return GetComponent<engine::net::NetworkView>();
}

void Chat::StoreBanned(bool banned) { runtime().GetProtectedPrefs().SetBool(PLAYER_IS_BANNED, banned); }

}
