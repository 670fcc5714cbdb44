/*
 * Plays the part of a social network with scripted answers. A request is noted in the history and
 * its answer is settled at once, then a closure posted to answers_ reports it to the caller; the
 * runtime's network phase drives DeliverAnswers. Login state changes when the login's closure
 * runs, not when the login is asked for, so the order of requests and deliveries matters. App
 * events and purchases are only checked and recorded, with no answer.
 */
#include "engine/social/SocialClient.h"

#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/device/CurrencyCode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::social {

namespace {

constexpr const char* kNotInitialised = "the social-network client is not initialised";
constexpr const char* kNoUser = "no user is logged in";
constexpr const char* kUnspecifiedError = "the social network reported an error";

// Gives the shortest text that reads back as the same double, whatever the locale: 4.99 stays
// 4.99. The buffer has room for any double in this form.
std::string NumberText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string ParameterText(const ParameterValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const { return NumberText(d); }
        // Quotes keep the text "1" distinct from the number 1 in the history.
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
    };
    return std::visit(Visitor{}, value);
}

// Starts with a space so that callers can append it directly, as in {level=3, mode="easy"}; no
// parameters add nothing.
std::string ParametersText(const EventParameters& parameters) {
    if (parameters.empty()) return {};
    std::string text = " {";
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) text += ", ";
        first = false;
        text += name + "=" + ParameterText(value);
    }
    return text + "}";
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ',';
        text += item;
    }
    return text;
}

std::string ContentText(const ShareContent& c) {
    std::string text;
    auto add = [&](const char* name, const std::string& value) {
        if (!value.empty()) text += std::string(" ") + name + "=\"" + value + '"';
    };
    add("link", c.link);
    add("name", c.linkName);
    add("caption", c.caption);
    add("description", c.description);
    add("picture", c.picture);
    return text;
}

// Files are shown by name and size, as in image=photo.jpg (2048 bytes), to keep their raw bytes
// out of the history.
std::string FormText(const GraphForm& form) {
    std::string text;
    for (const auto& f : form.Fields()) {
        text += ' ' + f.name + '=';
        if (f.IsFile())
            text += f.fileName + " (" + std::to_string(f.data.size()) + " bytes)";
        else
            text += '"' + f.value + '"';
    }
    return text;
}

const char* MethodText(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string OutcomeText(const SocialResult& r) {
    switch (r.outcome) {
    case SocialOutcome::Success: return "success";
    case SocialOutcome::Cancelled: return "cancelled";
    case SocialOutcome::Error: return "error: " + r.error;
    }
    return "?";
}

// Keeps the rule that an error result has a text, using a general one when the script gave none.
// An error text scripted with another outcome is dropped.
void Fill(SocialResult& result, const SocialAnswer& answer) {
    result.outcome = answer.outcome;
    if (answer.outcome == SocialOutcome::Error)
        result.error = answer.error.empty() ? kUnspecifiedError : answer.error;
}

}

SocialClient::SocialClient() = default;

SocialClient::SocialClient(Runtime& runtime)
    : delivery_(runtime.OnPhase(FramePhase::Network, [this] { DeliverAnswers(); })) {}

void SocialClient::Initialise(InitialisedHandler onInitialised, GameShownHandler onGameShown) {
    Note("initialise");
    onGameShown_ = std::move(onGameShown);
    // Read now, so a later change of the setting does not alter this call's answer.
    const bool succeeds = initialiseSucceeds_;
    answers_.Post([this, succeeds, onInitialised = std::move(onInitialised)] {
        // Once initialised, the client stays so even if a later attempt fails. The handler runs
        // either way, so the caller has to check the state itself.
        initialised_ = initialised_ || succeeds;
        Note(initialised_ ? "initialise answer: initialised" : "initialise answer: not initialised");
        if (onInitialised) onInitialised();
    });
}

void SocialClient::ActivateApp() {
    if (!initialised_) {
        Log::Warning("social: app activation before the client is initialised; not reported");
        return;
    }
    ++activations_;
    Note("activate app");
}

void SocialClient::LogInWithReadPermissions(std::vector<std::string> permissions, LoginHandler onAnswer) {
    LogIn(std::move(permissions), false, std::move(onAnswer));
}

void SocialClient::LogInWithPublishPermissions(std::vector<std::string> permissions, LoginHandler onAnswer) {
    LogIn(std::move(permissions), true, std::move(onAnswer));
}

void SocialClient::LogIn(std::vector<std::string> permissions, bool publish, LoginHandler onAnswer) {
    // Copies the list, since it is still needed for the note and is then moved into the closure.
    // Refused logins are recorded too.
    logins_.push_back({permissions, publish});
    Note(std::string(publish ? "login publish: " : "login read: ") + Joined(permissions));
    // Before initialisation the login fails without taking an answer from the script.
    SocialAnswer answer = initialised_ ? loginAnswers_.Next() : SocialAnswer::Failure(kNotInitialised);
    // Remembered for the closure, so that each opened dialog is closed once, even if initialised_
    // changes before the answer.
    const bool dialog = initialised_;
    if (dialog) OpenDialog();
    answers_.Post([this, dialog, answer = std::move(answer), permissions = std::move(permissions),
                   onAnswer = std::move(onAnswer)] {
        if (answer.outcome == SocialOutcome::Success) {
            loggedIn_ = true;
            // Grants add up over logins without duplicates: holding email and being granted email
            // and publish leaves email, publish. With no scripted list, what was asked for is
            // granted.
            for (const auto& p : answer.permissions.value_or(permissions))
                if (std::find(granted_.begin(), granted_.end(), p) == granted_.end()) granted_.push_back(p);
        }
        LoginResult result;
        Fill(result, answer);
        result.grantedPermissions = granted_;
        // A cancelled or failed login leaves an earlier session alone, so loggedIn can be true
        // without success.
        result.loggedIn = loggedIn_;
        Note("login answer: " + OutcomeText(result) + (loggedIn_ ? " (logged in: " + Joined(granted_) + ")" : ""));
        // Closed before the handler runs, so the game is told it is visible again first, unless
        // another dialog is still open.
        if (dialog) CloseDialog();
        if (onAnswer) onAnswer(result);
    });
}

void SocialClient::LogOut() {
    // Does not withdraw a login whose answer is still waiting; that closure will log the user in
    // again.
    loggedIn_ = false;
    granted_.clear();
    Note("logout");
}

void SocialClient::FeedShare(ShareContent content, ShareHandler onAnswer) {
    Share(ShareKind::Feed, std::move(content), std::move(onAnswer));
}

void SocialClient::ShareLink(ShareContent content, ShareHandler onAnswer) {
    Share(ShareKind::Link, std::move(content), std::move(onAnswer));
}

void SocialClient::Share(ShareKind kind, ShareContent content, ShareHandler onAnswer) {
    // Written before content is moved into shares_ on the next line.
    Note(std::string(kind == ShareKind::Feed ? "feed share:" : "link share:") + ContentText(content));
    shares_.push_back({kind, std::move(content)});
    // Sharing needs an initialised client but no logged-in user, unlike a graph request.
    SocialAnswer answer = initialised_ ? shareAnswers_.Next() : SocialAnswer::Failure(kNotInitialised);
    const bool dialog = initialised_;
    if (dialog) OpenDialog();
    std::string postId;
    // An id is made only for a success without a scripted one, and at request time, so made-up ids
    // follow the order of requests.
    if (answer.outcome == SocialOutcome::Success) postId = answer.id.empty() ? NewId() : answer.id;
    answers_.Post([this, dialog, answer = std::move(answer), postId = std::move(postId), onAnswer = std::move(onAnswer)] {
        ShareResult result;
        Fill(result, answer);
        result.postId = postId;
        Note("share answer: " + OutcomeText(result) + (postId.empty() ? "" : " (post " + postId + ")"));
        if (dialog) CloseDialog();
        if (onAnswer) onAnswer(result);
    });
}

void SocialClient::GraphRequest(std::string path, HttpMethod method, GraphForm form, GraphHandler onAnswer) {
    Note(std::string("graph ") + MethodText(method) + " " + path + FormText(form));
    // The path is copied because it is tested below; the form is no longer needed and is moved.
    graphRequests_.push_back({path, method, std::move(form)});
    SocialAnswer answer;
    // The first failed check decides the error, and a refused request uses up no scripted answer.
    // The login test looks at the state now, so a request made while a login is still waiting
    // fails with no user.
    if (!initialised_)
        answer = SocialAnswer::Failure(kNotInitialised);
    else if (path.empty())
        answer = SocialAnswer::Failure("a graph request needs a path");
    else if (!loggedIn_)
        answer = SocialAnswer::Failure(kNoUser);
    else
        answer = graphAnswers_.Next();
    GraphResult result;
    Fill(result, answer);
    if (answer.outcome == SocialOutcome::Success) {
        result.result["id"] = answer.id.empty() ? NewId() : answer.id;
        // Built from the same map, so both forms agree: id 7 gives {"id":"7"}. On failure both
        // stay empty.
        result.rawResult = nlohmann::json(result.result).dump();
    }
    answers_.Post([this, result = std::move(result), onAnswer = std::move(onAnswer)] {
        Note("graph answer: " + OutcomeText(result) + (result.rawResult.empty() ? "" : " " + result.rawResult));
        if (onAnswer) onAnswer(result);
    });
}

// Goes through GraphRequest, so it needs a logged-in user and takes its answer from the graph
// script. The image gets AddBinaryData's default type, image/jpeg.
void SocialClient::UploadPhoto(std::vector<std::uint8_t> jpeg, std::string caption, GraphHandler onAnswer) {
    GraphForm form;
    form.AddBinaryData("image", std::move(jpeg), "photo.jpg");
    form.AddField("caption", std::move(caption));
    GraphRequest("me/photos", HttpMethod::Post, std::move(form), std::move(onAnswer));
}

void SocialClient::LogAppEvent(std::string name, std::optional<double> value, EventParameters parameters) {
    if (!initialised_) {
        Log::Warning("social: app event \"" + name + "\" before the client is initialised; not reported");
        return;
    }
    if (name.empty()) {
        Log::Warning("social: an app event needs a name; not reported");
        return;
    }
    // Noted before the moves below. A value of 0 is written as value=0, while an absent one is
    // left out.
    Note("app event " + name + (value ? " value=" + NumberText(*value) : "") + ParametersText(parameters));
    appEvents_.push_back({std::move(name), value, std::move(parameters)});
}

void SocialClient::LogPurchase(double amount, std::string currency, EventParameters parameters) {
    if (!initialised_) {
        Log::Warning("social: purchase log before the client is initialised; not reported");
        return;
    }
    // NaN compares false with everything, so the sign test alone would let it through. An amount
    // of 0 is accepted.
    if (!std::isfinite(amount) || amount < 0) {
        Log::Warning("social: purchase log with amount " + NumberText(amount) + " (not a price); not reported");
        return;
    }
    if (!device::IsCurrencyCode(currency)) {
        Log::Warning("social: purchase log with currency \"" + currency +
                     "\" (want an ISO 4217 code such as USD); not reported");
        return;
    }
    Note("purchase " + NumberText(amount) + " " + currency + ParametersText(parameters));
    purchaseLogs_.push_back({amount, std::move(currency), std::move(parameters)});
}

void SocialClient::Script(SocialRequest kind, SocialAnswer answer) { Answers(kind).Queue(std::move(answer)); }

void SocialClient::SetDefaultAnswer(SocialRequest kind, SocialAnswer answer) {
    Answers(kind).SetDefault(std::move(answer));
}

device::ScriptedAnswers<SocialAnswer>& SocialClient::Answers(SocialRequest kind) {
    switch (kind) {
    case SocialRequest::Login: return loginAnswers_;
    case SocialRequest::Share: return shareAnswers_;
    case SocialRequest::Graph: break;
    }
    // Graph breaks out of the switch to get here, as does any value without a case, so a new kind
    // needs its own case or it will share the graph answers.
    return graphAnswers_;
}

void SocialClient::OpenDialog() {
    // Counts overlapping dialogs so the game is hidden once and shown once: a login and a share
    // open together go 0, 1, 2 and back, with calls only on leaving and reaching 0.
    if (openDialogs_++ == 0 && onGameShown_) onGameShown_(false);
}

void SocialClient::CloseDialog() {
    // Needs an earlier OpenDialog for each call; an extra one would take the count below zero and
    // upset later calls.
    if (--openDialogs_ == 0 && onGameShown_) onGameShown_(true);
}

// Made-up ids come from one counter shared by shares and graph requests, and are not compared with
// scripted ids.
std::string SocialClient::NewId() { return std::to_string(nextId_++); }

void SocialClient::Note(std::string line) { history_.push_back(std::move(line)); }

}
