#pragma once

#include "engine/core/Event.h"
#include "engine/device/AnswerQueue.h"
#include "engine/device/ScriptedAnswers.h"
#include "engine/social/GraphForm.h"
#include "engine/social/SocialAnswer.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::social {

using ParameterValue = std::variant<bool, int, double, std::string>;
using EventParameters = std::map<std::string, ParameterValue>;

enum class ShareKind { Feed = 0, Link = 1 };
enum class HttpMethod { Get = 0, Post = 1, Delete = 2 };

// What a feed or link share posts. A link share uses link, linkName (its title),
// description and picture; caption belongs to feed shares.
struct ShareContent {
    std::string link;
    std::string linkName;
    std::string caption;
    std::string description;
    std::string picture;
};

// The records that tests and the front end read.
struct LoginCall {
    std::vector<std::string> permissions;
    bool publish = false;
};
struct ShareCall {
    ShareKind kind = ShareKind::Feed;
    ShareContent content;
};
struct GraphCall {
    std::string path;
    HttpMethod method = HttpMethod::Get;
    GraphForm form;
};
struct AppEventCall {
    std::string name;
    std::optional<double> value;
    EventParameters parameters;
};
struct PurchaseLogCall {
    double amount = 0;
    std::string currency;
    EventParameters parameters;
};

// The social-network client. Nothing leaves the machine: every call is recorded, and the
// answers (scripted by tests and the front end, success by default) are delivered by
// DeliverAnswers, which the frame loop calls once a frame, so each answer arrives on the
// frame after its request, in request order. The client holds no access token, so none
// can be logged or shown.
//
// Login and share dialogs are the client's own screens: the first one opened hides the
// game (the hide callback given to Initialise gets false) and the game is shown again
// (true) when the last open dialog has answered.
class SocialClient {
public:
    using InitialisedHandler = std::function<void()>;
    using GameShownHandler = std::function<void(bool gameShown)>;
    using LoginHandler = std::function<void(const LoginResult&)>;
    using ShareHandler = std::function<void(const ShareResult&)>;
    using GraphHandler = std::function<void(const GraphResult&)>;

    SocialClient();
    // As the runtime's single instance: answers are delivered in its network phase.
    explicit SocialClient(Runtime& runtime);

    // Calls onInitialised with the answer; IsInitialised() then tells whether it worked.
    void Initialise(InitialisedHandler onInitialised, GameShownHandler onGameShown);
    bool IsInitialised() const { return initialised_; }
    void ActivateApp();

    void LogInWithReadPermissions(std::vector<std::string> permissions, LoginHandler onAnswer);
    void LogInWithPublishPermissions(std::vector<std::string> permissions, LoginHandler onAnswer);
    void LogOut();
    bool IsLoggedIn() const { return loggedIn_; }
    const std::vector<std::string>& GrantedPermissions() const { return granted_; }

    void FeedShare(ShareContent content, ShareHandler onAnswer);
    void ShareLink(ShareContent content, ShareHandler onAnswer);
    // Graph requests need a logged-in user; the answer of a successful POST carries the
    // new object's "id".
    void GraphRequest(std::string path, HttpMethod method, GraphForm form, GraphHandler onAnswer);
    // A POST to "me/photos" with the picture as file data field "image" and the caption.
    void UploadPhoto(std::vector<std::uint8_t> jpeg, std::string caption, GraphHandler onAnswer);

    void LogAppEvent(std::string name, std::optional<double> value = std::nullopt, EventParameters parameters = {});
    // amount in the currency's units; currency is an ISO 4217 code such as "USD".
    void LogPurchase(double amount, std::string currency, EventParameters parameters = {});

    // Scripting: queued answers are used one per request of their kind, then the default.
    void Script(SocialRequest kind, SocialAnswer answer);
    void SetDefaultAnswer(SocialRequest kind, SocialAnswer answer);
    void SetInitialiseSucceeds(bool succeeds) { initialiseSucceeds_ = succeeds; }

    // Delivers the answers of the requests made before this call; returns how many.
    std::size_t DeliverAnswers() { return answers_.Deliver(); }
    std::size_t PendingAnswers() const { return answers_.PendingCount(); }
    bool IsGameHidden() const { return openDialogs_ > 0; }

    // Records, in call order per kind, and one line per call and answer in time order.
    int Activations() const { return activations_; }
    const std::vector<LoginCall>& Logins() const { return logins_; }
    const std::vector<ShareCall>& Shares() const { return shares_; }
    const std::vector<GraphCall>& GraphRequests() const { return graphRequests_; }
    const std::vector<AppEventCall>& AppEvents() const { return appEvents_; }
    const std::vector<PurchaseLogCall>& PurchaseLogs() const { return purchaseLogs_; }
    const std::vector<std::string>& History() const { return history_; }

private:
    void LogIn(std::vector<std::string> permissions, bool publish, LoginHandler onAnswer);
    void Share(ShareKind kind, ShareContent content, ShareHandler onAnswer);
    device::ScriptedAnswers<SocialAnswer>& Answers(SocialRequest kind);
    void OpenDialog();
    void CloseDialog();
    std::string NewId();
    void Note(std::string line);

    device::AnswerQueue answers_;
    device::ScriptedAnswers<SocialAnswer> loginAnswers_{SocialAnswer::Success()};
    device::ScriptedAnswers<SocialAnswer> shareAnswers_{SocialAnswer::Success()};
    device::ScriptedAnswers<SocialAnswer> graphAnswers_{SocialAnswer::Success()};
    bool initialiseSucceeds_ = true;
    bool initialised_ = false;
    bool loggedIn_ = false;
    std::vector<std::string> granted_;
    GameShownHandler onGameShown_;
    int openDialogs_ = 0;
    Subscription delivery_;
    long long nextId_ = 1000000001;

    int activations_ = 0;
    std::vector<LoginCall> logins_;
    std::vector<ShareCall> shares_;
    std::vector<GraphCall> graphRequests_;
    std::vector<AppEventCall> appEvents_;
    std::vector<PurchaseLogCall> purchaseLogs_;
    std::vector<std::string> history_;
};

}
