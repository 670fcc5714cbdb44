/*
 * Drives a SocialClient through requests and checks what its callbacks receive and what it
 * records. A request queues its answer, and DeliverAnswers plays the part of the next frame and
 * runs the callbacks, so the tests request first, deliver second and assert last. Script and
 * SetDefaultAnswer pick the outcome and must be called before the request they are meant for. Most
 * tests start with Initialised(), because an uninitialised client answers requests with an error.
 * Login, hidden state and history carry over between deliveries within one test, while gtest
 * builds a fresh fixture, and so a fresh client, for the next.
 */
#include "engine/core/Runtime.h"
#include "engine/social/SocialClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine::social {
namespace {

// Serves both as what is asked and, when the answer names no permissions, as what is expected
// back. The vectors are compared element by element, so the order counts too.
const std::vector<std::string> kReadPermissions{"public_profile", "email", "user_friends"};

class SocialClientTest : public ::testing::Test {
protected:
    // A client whose initialisation has been answered, as the game has it after start-up.
    SocialClient& Initialised() {
        // The second callback hears false when a dialog hides the game and true when the game is
        // back. Keeping the values in order lets a test spot a repeated or missing call.
        client.Initialise([] {}, [this](bool shown) { shownCalls.push_back(shown); });
        // Without this delivery IsInitialised() stays false and later requests are refused.
        client.DeliverAnswers();
        return client;
    }

    // The declaration order matters: scope and client both depend on runtime, so it has to be
    // built first and destroyed last.
    Runtime runtime;
    Runtime::Scope scope{runtime};
    // A reference to an object the runtime owns. It dangles once DropSingle<SocialClient>() has
    // run, so it must not be used after that.
    SocialClient& client = runtime.Single<SocialClient>();
    std::vector<bool> shownCalls;
};

TEST_F(SocialClientTest, InitialiseAnswersOnTheNextDelivery) {
    int answers = 0;
    client.Initialise([&] { ++answers; }, nullptr);
    // Initialise runs no callback itself, so callers can finish their own set-up before the answer
    // arrives.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(client.IsInitialised());

    // The return value is the number of answers handed over, here the one for Initialise.
    EXPECT_EQ(client.DeliverAnswers(), 1u);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(client.IsInitialised());
    client.ActivateApp();
    EXPECT_EQ(client.Activations(), 1);
    // Request and answer are separate history entries. Comparing the whole list also catches an
    // entry that should not be there.
    EXPECT_EQ(client.History(),
              (std::vector<std::string>{"initialise", "initialise answer: initialised", "activate app"}));
}

TEST_F(SocialClientTest, FailedInitialiseAnswersButLeavesTheClientUninitialised) {
    client.SetInitialiseSucceeds(false);
    // Starts as true so that the check below fails if the callback does not run at all.
    bool initialisedInAnswer = true;
    // The callback takes no argument, so asking IsInitialised() inside it is how a caller learns
    // that initialising failed.
    client.Initialise([&] { initialisedInAnswer = client.IsInitialised(); }, nullptr);
    client.DeliverAnswers();
    EXPECT_FALSE(initialisedInAnswer);

    // An activation at this point is not counted and leaves a log line instead of throwing.
    client.ActivateApp();
    EXPECT_EQ(client.Activations(), 0);
    EXPECT_TRUE(runtime.Logs().Contains("app activation before the client is initialised"));
}

// One row of the login table. An empty scripted leaves the client on its default answer, and
// loggedIn is compared with both the result and the client's own state.
struct LoginCase {
    const char* name;
    std::optional<SocialAnswer> scripted;
    SocialOutcome outcome;
    bool loggedIn;
    std::vector<std::string> granted;
    std::string error;
};
// gtest finds this by argument-dependent lookup and prints the case name in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.name; }

class SocialLoginAnswer : public SocialClientTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SocialLoginAnswer, FollowsTheScript) {
    const LoginCase& c = GetParam();
    Initialised();
    if (c.scripted) client.Script(SocialRequest::Login, *c.scripted);
    // Being optional, it tells "no answer came" from an answer with empty fields. The ASSERT below
    // has to precede the dereferences.
    std::optional<LoginResult> answer;
    client.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult& r) { answer = r; });
    client.DeliverAnswers();

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, c.outcome);
    EXPECT_EQ(answer->loggedIn, c.loggedIn);
    EXPECT_EQ(client.IsLoggedIn(), c.loggedIn);
    EXPECT_EQ(answer->grantedPermissions, c.granted);
    EXPECT_EQ(answer->error, c.error);
}

// A failure with empty text still yields a readable error, so callers can show it as it is. In the
// last row the player grants one of the three permissions asked for, which counts as a successful
// login with a shorter list. The lambda turns the case names into test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocialLoginAnswer,
    ::testing::Values(
        LoginCase{"DefaultGrantsWhatWasAsked", std::nullopt, SocialOutcome::Success, true, kReadPermissions, ""},
        LoginCase{"Cancelled", SocialAnswer::Cancelled(), SocialOutcome::Cancelled, false, {}, ""},
        LoginCase{"ErrorWithText", SocialAnswer::Failure("network down"), SocialOutcome::Error, false, {},
                  "network down"},
        LoginCase{"ErrorWithoutTextStillExplains", SocialAnswer::Failure(""), SocialOutcome::Error, false, {},
                  "the social network reported an error"},
        LoginCase{"PlayerDeclinesSomePermissions",
                  SocialAnswer{SocialOutcome::Success, "", std::vector<std::string>{"public_profile"}, ""},
                  SocialOutcome::Success, true, {"public_profile"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialClientTest, ReadThenPublishLoginAnswerOnTheNextFrameInRequestOrder) {
    Initialised();
    std::vector<LoginResult> answers;
    auto record = [&](const LoginResult& r) { answers.push_back(r); };
    client.LogInWithReadPermissions(kReadPermissions, record);
    // Asked while the first login is still unanswered: a second request queues up behind it and
    // does not replace it.
    client.LogInWithPublishPermissions({"publish_actions"}, record);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(client.IsLoggedIn());

    EXPECT_EQ(client.DeliverAnswers(), 2u);
    ASSERT_EQ(answers.size(), 2u);
    // A result lists what has been granted so far, not just what this login asked for: three
    // permissions after the first answer, four after the second.
    EXPECT_EQ(answers[0].grantedPermissions, kReadPermissions);
    EXPECT_EQ(answers[1].grantedPermissions,
              (std::vector<std::string>{"public_profile", "email", "user_friends", "publish_actions"}));
    ASSERT_EQ(client.Logins().size(), 2u);
    EXPECT_FALSE(client.Logins()[0].publish);
    EXPECT_TRUE(client.Logins()[1].publish);
    // The record of a login, in contrast, keeps just the permissions of that one request.
    EXPECT_EQ(client.Logins()[1].permissions, (std::vector<std::string>{"publish_actions"}));
}

TEST_F(SocialClientTest, ScriptedAnswersAreUsedInOrderThenTheDefault) {
    Initialised();
    client.Script(SocialRequest::Login, SocialAnswer::Failure("first"));
    client.Script(SocialRequest::Login, SocialAnswer::Cancelled());
    // Set after two answers are scripted, yet it does not displace them: the default applies once
    // the script has run out.
    client.SetDefaultAnswer(SocialRequest::Login, SocialAnswer::Failure("default"));
    std::vector<std::string> seen;
    // Four requests against two scripted answers: the first two use up the script and the last two
    // fall back to the default.
    for (int i = 0; i < 4; ++i)
        client.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult& r) {
            // A cancelled login carries no error text, so it needs a word of its own to be visible
            // in the list.
            seen.push_back(r.Cancelled() ? "cancelled" : r.error);
        });
    client.DeliverAnswers();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "cancelled", "default", "default"}));
}

TEST_F(SocialClientTest, DialogsHideTheGameUntilTheLastOneHasAnswered) {
    Initialised();
    client.LogInWithReadPermissions(kReadPermissions, nullptr);
    client.FeedShare({}, nullptr);
    // Two dialogs are open but the callback ran once: the second one finds the game already
    // hidden.
    EXPECT_EQ(shownCalls, std::vector<bool>{false});
    EXPECT_TRUE(client.IsGameHidden());

    bool hiddenDuringGraphAnswer = false;
    client.DeliverAnswers();
    // Both dialogs are answered in this delivery, and the game is reported as shown a single time,
    // after the last of them.
    EXPECT_EQ(shownCalls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(client.IsGameHidden());

    client.LogInWithReadPermissions(kReadPermissions, nullptr);
    client.DeliverAnswers();
    // A graph request opens no dialog. The login before it accounts for the second false and true,
    // and this request adds nothing to shownCalls.
    client.GraphRequest("me", HttpMethod::Get, {},
                        [&](const GraphResult&) { hiddenDuringGraphAnswer = client.IsGameHidden(); });
    client.DeliverAnswers();
    EXPECT_FALSE(hiddenDuringGraphAnswer);
    EXPECT_EQ(shownCalls, (std::vector<bool>{false, true, false, true}));
}

TEST_F(SocialClientTest, SharesAreRecordedAndAnsweredWithAPostIdOrTheScriptedOutcome) {
    Initialised();
    // The three scripted answers meet the three shares in the order they are made, whether feed or
    // link. A success without a post id gets one from the client, while "post-7" is passed on
    // unchanged.
    client.Script(SocialRequest::Share, SocialAnswer::Success());
    client.Script(SocialRequest::Share, SocialAnswer::Cancelled());
    client.Script(SocialRequest::Share, SocialAnswer{SocialOutcome::Success, "", std::nullopt, "post-7"});
    std::vector<ShareResult> answers;
    auto record = [&](const ShareResult& r) { answers.push_back(r); };
    const ShareContent post{"https://example.org/game", "A name", "A caption", "A description", ""};
    client.FeedShare(post, record);
    client.ShareLink({"https://example.org", "A title", "", "", "https://example.org/p.png"}, record);
    client.FeedShare({}, record);
    client.DeliverAnswers();

    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0].Succeeded());
    EXPECT_FALSE(answers[0].postId.empty());
    EXPECT_TRUE(answers[1].Cancelled());
    EXPECT_TRUE(answers[1].postId.empty());
    EXPECT_EQ(answers[2].postId, "post-7");

    // The cancelled share is recorded as well, so Shares() counts requests, not successes.
    ASSERT_EQ(client.Shares().size(), 3u);
    EXPECT_EQ(client.Shares()[0].kind, ShareKind::Feed);
    EXPECT_EQ(client.Shares()[0].content.linkName, "A name");
    EXPECT_EQ(client.Shares()[0].content.caption, "A caption");
    EXPECT_EQ(client.Shares()[0].content.description, "A description");
    EXPECT_EQ(client.Shares()[1].kind, ShareKind::Link);
    EXPECT_EQ(client.Shares()[1].content.picture, "https://example.org/p.png");
}

TEST_F(SocialClientTest, GraphRequestNeedsALoggedInUser) {
    Initialised();
    std::vector<GraphResult> answers;
    auto record = [&](const GraphResult& r) { answers.push_back(r); };
    // Made before the login, so it is refused although the login is answered in the same delivery.
    // The refusal still comes through the callback, as an ordinary error result.
    client.GraphRequest("me/photos", HttpMethod::Post, {}, record);
    client.LogInWithReadPermissions(kReadPermissions, nullptr);
    client.DeliverAnswers();
    client.GraphRequest("me/photos", HttpMethod::Post, {}, record);
    client.DeliverAnswers();

    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].HasError());
    EXPECT_EQ(answers[0].error, "no user is logged in");
    EXPECT_TRUE(answers[0].result.empty());
    ASSERT_TRUE(answers[1].Succeeded());
    // at() throws if the id is missing, which gtest reports as a failure of this test.
    const std::string id = answers[1].result.at("id");
    EXPECT_FALSE(id.empty());
    // The parsed map and the raw JSON text must describe the same answer, since a caller may read
    // either.
    EXPECT_EQ(nlohmann::json::parse(answers[1].rawResult).at("id"), id);
}

TEST_F(SocialClientTest, GraphRequestRecordsItsForm) {
    Initialised();
    // The login is needed first: without a user the answer would be the login error and not the
    // scripted one.
    client.LogInWithReadPermissions(kReadPermissions, nullptr);
    client.DeliverAnswers();
    client.Script(SocialRequest::Graph, SocialAnswer::Failure("upload failed"));
    GraphForm form;
    form.AddBinaryData("image", {1, 2, 3}, "Screenshot.png");
    form.AddField("no_story", "true");
    std::optional<GraphResult> answer;
    client.GraphRequest("me/photos", HttpMethod::Post, form, [&](const GraphResult& r) { answer = r; });
    client.DeliverAnswers();

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "upload failed");
    // The call is recorded even though its answer is a failure, so a test can inspect what would
    // have been sent.
    ASSERT_EQ(client.GraphRequests().size(), 1u);
    const GraphCall& call = client.GraphRequests()[0];
    EXPECT_EQ(call.path, "me/photos");
    EXPECT_EQ(call.method, HttpMethod::Post);
    // Find returns a null pointer for an absent field, so the test has to stop here before the
    // pointer is used.
    ASSERT_NE(call.form.Find("image"), nullptr);
    EXPECT_EQ(call.form.Find("image")->data, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(call.form.Find("image")->fileName, "Screenshot.png");
    ASSERT_NE(call.form.Find("no_story"), nullptr);
    EXPECT_EQ(call.form.Find("no_story")->value, "true");
    EXPECT_EQ(client.History().back(), "graph answer: error: upload failed");
}

TEST_F(SocialClientTest, UploadPhotoPostsThePictureAndCaptionToThePlayersPhotos) {
    Initialised();
    client.LogInWithReadPermissions(kReadPermissions, nullptr);
    client.DeliverAnswers();
    std::optional<GraphResult> answer;
    client.UploadPhoto({0xFF, 0xD8}, "My horse", [&](const GraphResult& r) { answer = r; });
    client.DeliverAnswers();

    ASSERT_TRUE(answer && answer->Succeeded());
    EXPECT_TRUE(answer->result.count("id"));
    // UploadPhoto goes out as a normal graph request, so it shows up in GraphRequests(), needs a
    // logged-in user and takes its answer from the Graph script.
    const GraphCall& call = client.GraphRequests().at(0);
    EXPECT_EQ(call.path, "me/photos");
    EXPECT_EQ(call.method, HttpMethod::Post);
    EXPECT_EQ(call.form.Find("image")->data, (std::vector<std::uint8_t>{0xFF, 0xD8}));
    EXPECT_EQ(call.form.Find("caption")->value, "My horse");
}

// Whether a request is refused depends on the moment it is made. Initialise has been called here
// but not yet answered, so the three requests fail even though its answer is delivered ahead of
// theirs.
TEST_F(SocialClientTest, RequestsBeforeInitialiseAnswerWithAnErrorAndLeaveTheScriptAlone) {
    client.Initialise(nullptr, [this](bool shown) { shownCalls.push_back(shown); });
    client.Script(SocialRequest::Login, SocialAnswer::Cancelled());
    std::vector<std::string> errors;
    client.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult& r) { errors.push_back(r.error); });
    client.FeedShare({}, [&](const ShareResult& r) { errors.push_back(r.error); });
    client.GraphRequest("me", HttpMethod::Get, {}, [&](const GraphResult& r) { errors.push_back(r.error); });
    client.DeliverAnswers(); // the initialise answer comes first: the requests were made before it

    EXPECT_EQ(errors, std::vector<std::string>(3, "the social-network client is not initialised"));
    // A refused login or share opens no dialog, so the game is not hidden for it.
    EXPECT_TRUE(shownCalls.empty());
    std::optional<LoginResult> later;
    // The cancelled answer scripted above is still waiting and goes to this first accepted login.
    // Had a refused request consumed it, this login would succeed.
    client.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult& r) { later = r; });
    client.DeliverAnswers();
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->Cancelled());
}

TEST_F(SocialClientTest, AppEventsAndPurchaseLogsAreRecordedWithTheirParameters) {
    Initialised();
    client.LogAppEvent("FBLogins", 1.0);
    // std::nullopt means an event without a value, which differs from a value of 0.
    client.LogAppEvent("HorsesOwned", std::nullopt, {{"numOfHorsesOwned", 12}});
    client.LogAppEvent("TutorialCompleted", 1.0, {{"Tutorial Skipped", true}, {"Last active frame", "FeedFrame"}});
    client.LogPurchase(4.99, "USD", {{"Product ID", "gems_3"}});

    ASSERT_EQ(client.AppEvents().size(), 3u);
    EXPECT_EQ(client.AppEvents()[0].value, 1.0);
    EXPECT_FALSE(client.AppEvents()[1].value);
    EXPECT_EQ(std::get<int>(client.AppEvents()[1].parameters.at("numOfHorsesOwned")), 12);
    EXPECT_EQ(std::get<bool>(client.AppEvents()[2].parameters.at("Tutorial Skipped")), true);
    // std::get throws if the variant holds another type, so this also proves that a string literal
    // is stored as text and not converted to bool.
    EXPECT_EQ(std::get<std::string>(client.AppEvents()[2].parameters.at("Last active frame")), "FeedFrame");
    ASSERT_EQ(client.PurchaseLogs().size(), 1u);
    EXPECT_EQ(client.PurchaseLogs()[0].amount, 4.99);
    EXPECT_EQ(client.PurchaseLogs()[0].currency, "USD");
    EXPECT_EQ(client.History().back(), "purchase 4.99 USD {Product ID=\"gems_3\"}");
    // Parameters are written in key order, not in the order given: "Last active frame" comes
    // before "Tutorial Skipped". The value 1.0 is printed as 1.
    EXPECT_EQ(client.History()[client.History().size() - 2],
              "app event TutorialCompleted value=1 {Last active frame=\"FeedFrame\", Tutorial Skipped=true}");
}

TEST_F(SocialClientTest, BadAppEventsAndPurchaseLogsAreDroppedWithAWarning) {
    Initialised();
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* warning;
    };
    // Not-a-number has its own row because it compares false with any bound, so a plain "less than
    // zero" check would let it through.
    const Case cases[] = {
        {"EventWithoutName", [&] { client.LogAppEvent(""); }, "needs a name"},
        {"NegativeAmount", [&] { client.LogPurchase(-1, "USD"); }, "not a price"},
        {"NotANumber", [&] { client.LogPurchase(std::numeric_limits<double>::quiet_NaN(), "USD"); }, "not a price"},
        {"LowerCaseCurrency", [&] { client.LogPurchase(1, "usd"); }, "ISO 4217"},
        {"ShortCurrency", [&] { client.LogPurchase(1, "$"); }, "ISO 4217"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first ensures that the warning found belongs to this case and not to an earlier
        // one with the same text.
        runtime.Logs().Clear();
        c.call();
        EXPECT_TRUE(runtime.Logs().Contains(c.warning));
    }
    // Checked once after the loop: if any of the five calls had been recorded, one of the lists
    // would not be empty.
    EXPECT_TRUE(client.AppEvents().empty());
    EXPECT_TRUE(client.PurchaseLogs().empty());
}

TEST_F(SocialClientTest, AnswerToARequestMadeDuringDeliveryWaitsForTheNextDelivery) {
    Initialised();
    bool shareAnswered = false;
    // The share is requested while DeliverAnswers is running. Putting it off keeps a callback that
    // asks again from trapping the delivery in an endless loop.
    client.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult&) {
        client.FeedShare({}, [&](const ShareResult&) { shareAnswered = true; });
    });
    EXPECT_EQ(client.DeliverAnswers(), 1u);
    EXPECT_FALSE(shareAnswered);
    EXPECT_EQ(client.PendingAnswers(), 1u);
    client.DeliverAnswers();
    EXPECT_TRUE(shareAnswered);
}

TEST_F(SocialClientTest, ClientDroppedByAnAnswerDeliversNoMore) {
    Initialised();
    int answers = 0;
    // Destroys the client from inside its own DeliverAnswers. After a callback returns, that
    // method must find out whether the client still exists before it touches a member.
    auto dropClient = [&](const LoginResult&) {
        ++answers;
        runtime.DropSingle<SocialClient>();
    };
    client.LogInWithReadPermissions(kReadPermissions, dropClient);
    // This second answer is already queued when the first callback drops the client, so a count of
    // 2 would mean that delivery went on after the destruction.
    client.LogInWithReadPermissions(kReadPermissions, dropClient);
    client.DeliverAnswers();
    EXPECT_EQ(answers, 1);
    // Asks the runtime because client no longer refers to a living object.
    EXPECT_EQ(runtime.FindSingle<SocialClient>(), nullptr);
}

TEST_F(SocialClientTest, LogOutDropsTheLoginAndItsPermissions) {
    Initialised();
    client.LogInWithReadPermissions(kReadPermissions, nullptr);
    client.DeliverAnswers();
    // Takes effect at once: logging out queues no answer and needs no delivery.
    client.LogOut();
    EXPECT_FALSE(client.IsLoggedIn());
    EXPECT_TRUE(client.GrantedPermissions().empty());
}

}
}
