/*
 * Logs the player in to the social network, posts links and pictures there, and turns the answers
 * into messages and events. A public call checks age or login, raises FacebookActivityStarted and
 * hands the client a callback wrapped by Answer, which shows the outcome and raises
 * FacebookActivityEnded. A share that needs a login starts one instead and is not resumed
 * afterwards. A screenshot passes through capture, upload and a feed post linking to the uploaded
 * photo, each begun by the step before.
 */
#include "online/social/FacebookController.h"

#include "core/hub/OversightModel.h"
#include "online/social/LevelUpImageURLDatabase.h"
#include "online/social/ScreenshotTaker.h"
#include "online/social/SocialSession.h"
#include "ui/UIFramework.h"

#include "core/banks/XPandLevelBank.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/render/JpegEncoder.h"
#include "engine/social/SocialClient.h"

namespace QuillmoorGames::Stallwend {

namespace {
constexpr int kJpegQuality = 100;
}

void FacebookController::Awake() {
    runtime().Single<SocialSession>().EnsureInitialised();
    // The taker is looked up on this controller's own object, while the oversight model is
    // searched for across the scene. Either can be null, so the users below check before calling.
    screenshotTaker = engine::Ref<ScreenshotTaker>(GetComponent<ScreenshotTaker>());
    oversightModel = engine::Ref<OversightModel>(FindObjectOfType<OversightModel>());
    hasLoggedInBefore = runtime().GetProtectedPrefs().GetBool(HAS_LOGGED_IN_BEFORE, false);
}

// Binds the handler to a Ref instead of a bare this, so an answer that arrives after the
// controller is gone finds null and is dropped. Being a template, it serves login, share and graph
// results alike.
template <class Result>
std::function<void(const Result&)> FacebookController::Answer(void (FacebookController::*handler)(const Result&)) {
    engine::Ref<FacebookController> self(this);
    return [self, handler](const Result& result) {
        if (auto* controller = self.Get()) (controller->*handler)(result);
    };
}

bool FacebookController::Over13() {
    // A missing preference reads as false, so a player whose age was never stored is refused like
    // one under 13.
    if (runtime().GetArrayPrefs().GetBool("PlayerOver13", false)) return true;
    if (auto* hub = oversightModel.Get()) hub->ShowInfo(UNDER_13_TERM);
    return false;
}

bool FacebookController::IsLoggedIn() { return runtime().Single<engine::social::SocialClient>().IsLoggedIn(); }

void FacebookController::FBLogin() { LogIn(false); }

void FacebookController::LogInToShare() { LogIn(true); }

void FacebookController::LogIn(bool toShare) {
    if (!Over13()) {
        // The activity that led here (a post that needs a login) ends with the refusal.
        FacebookActivityEnded.Raise();
        return;
    }
    // Two requests follow, so two answers are due. The state is reset before they go out, so that
    // no answer is judged by the outcome of an earlier login.
    loginAnswersDue = 2;
    loginSucceeded = false;
    loginToShare = toShare;
    auto& client = runtime().Single<engine::social::SocialClient>();
    client.LogInWithReadPermissions({perms.begin(), perms.end()}, Answer(&FacebookController::AuthCallback));
    client.LogInWithPublishPermissions({PUBLISH_PERMISSION}, Answer(&FacebookController::AuthCallback));
    FacebookActivityStarted.Raise();
}

void FacebookController::AuthCallback(const engine::social::LoginResult& result) {
    if (result.loggedIn) {
        // Raised for each successful answer, so up to twice per login. On a first login it comes
        // before hasLoggedInBefore is set, so listeners still read the old value.
        LoginSuccessfulEvent.Raise();
        if (!hasLoggedInBefore) {
            hasLoggedInBefore = true;
            runtime().GetProtectedPrefs().SetBool(HAS_LOGGED_IN_BEFORE, true);
        }
    }
    // One success is enough: with read granted and publish refused, the count runs 2, 1, 0 and the
    // player is told that the login worked. The test for a count above zero keeps a surplus answer
    // from showing another message.
    loginSucceeded = loginSucceeded || result.loggedIn;
    if (loginAnswersDue > 0 && --loginAnswersDue == 0)
        ShowInfo(!loginSucceeded ? LOGIN_FAILED_TERM : loginToShare ? LOGGED_IN_SHARE_AGAIN_TERM : LOGGED_IN_TERM);
    // Runs for both answers. After PostPromotionalLink without a login, two starts were raised,
    // its own and the one in LogIn, and the two answers raise two ends.
    FacebookActivityEnded.Raise();
}

void FacebookController::TellShared(const engine::social::SocialResult& result, const char* shared,
                                    const char* notShared) {
    // Success is tested first and cancelling second, which leaves notShared for real failures.
    ShowInfo(result.Succeeded() ? shared : result.Cancelled() ? SHARE_CANCELLED_TERM : notShared);
}

void FacebookController::ShowInfo(const char* term) {
    // The network's answer is what the player waits for: it takes the place of a toast still up.
    if (auto* framework = FindObjectOfType<UIFramework>()) framework->ReplaceInfo({}, term);
}

void FacebookController::SharePost() {
    if (!Over13()) return;
    FacebookActivityStarted.Raise();
    runtime().Single<engine::social::SocialClient>().FeedShare(
        {GAME_PAGE, "A new Game for Horse Lovers!", "Join thousands of wild horses already playing!",
         "Download it Free for iOS and Android", ""},
        Answer(&FacebookController::FeedCallback));
}

void FacebookController::FeedCallback(const engine::social::ShareResult& result) {
    TellShared(result, POSTED_TERM, NOT_POSTED_TERM);
    FacebookActivityEnded.Raise();
}

void FacebookController::PostPromotionalLink() {
    FacebookActivityStarted.Raise();
    if (!IsLoggedIn()) {
        // From here LogIn ends the activity, either at once by refusing or through its answers.
        LogInToShare();
        return;
    }
    runtime().Single<engine::social::SocialClient>().ShareLink({MAKER_SITE, "I love Horse Merevale!", "", "",
                                                               PROMOTIONAL_PICTURE},
                                                              Answer(&FacebookController::PromotionalPostCallback));
}

void FacebookController::PromotionalPostCallback(const engine::social::ShareResult& result) {
    TellShared(result, POSTED_TERM, NOT_POSTED_TERM);
    // SocialMediaAwardManager grants its prize on this event, so a cancelled or failed post must
    // not raise it.
    if (result.Succeeded()) PromotionalLinkPostSuccessful.Raise();
    FacebookActivityEnded.Raise();
}

void FacebookController::ShareLevelUp() {
    FacebookActivityStarted.Raise();
    if (IsLoggedIn())
        SharePlayerLevelUpPost();
    else
        LogInToShare();
}

void FacebookController::SharePlayerLevelUpPost() {
    FacebookActivityStarted.Raise();
    // Without the model the level is 0, whose entry "null" fails the address check, so the player
    // is told nothing was posted. Level 9 gives (9 - 2) % 7 = 0, the first picture; level 48 gives
    // an empty string and fails too.
    const int level = oversightModel ? oversightModel->XpAndLevelBank().PlayerLevel() : 0;
    const std::string picture = LevelUpImageURLDatabase().ForLevel(level);
    if (LevelUpImageURLDatabase::IsAbsoluteAddress(picture))
        runtime().Single<engine::social::SocialClient>().FeedShare({"", "", "", "", picture},
                                                                  Answer(&FacebookController::FeedCallback));
    else
        ShowInfo(NOT_POSTED_TERM);
    // Ends the start raised in this method. When a picture was sent, FeedCallback raises a further
    // end for the start in ShareLevelUp.
    FacebookActivityEnded.Raise();
}

void FacebookController::ShareScreenshot() {
    if (!Over13()) return;
    FacebookActivityStarted.Raise();
    auto* taker = screenshotTaker.Get();
    if (!taker) {
        engine::Log::Error("social: no screenshot taker beside the social controller; nothing shared");
        FacebookActivityEnded.Raise();
        return;
    }
    if (!IsLoggedIn()) {
        LogInToShare();
        return;
    }
    // The activity ends when the upload and its post have answered.
    engine::Ref<FacebookController> self(this);
    // The token has to be kept in a member: the handler stays subscribed only while it lives, and
    // a local one would be gone before the image arrives.
    screenshotTaken = taker->TakeScreenshot([self](const engine::render::RgbImage& image) {
        if (auto* controller = self.Get()) controller->OnScreenshotTaken(image);
    });
}

void FacebookController::OnScreenshotTaken(const engine::render::RgbImage& texture) {
    // The taker raises its event for every capture, so the subscription is dropped after one
    // image; otherwise a later capture would be uploaded as well.
    screenshotTaken = {};
    engine::social::GraphForm form;
    form.AddBinaryData("image", engine::render::JpegEncoder::Encode(texture, kJpegQuality), SCREENSHOT_FILE,
                       SCREENSHOT_TYPE);
    form.AddField("no_story", "true");
    runtime().Single<engine::social::SocialClient>().GraphRequest(
        "me/photos", engine::social::HttpMethod::Post, std::move(form), Answer(&FacebookController::ShareScreenshotCallback));
}

void FacebookController::ShareScreenshotCallback(const engine::social::GraphResult& result) {
    const auto id = result.result.find("id");
    // The order of the tests matters, as id may be read only after the check against end(). A
    // successful answer without a photo id counts as failed, because the post builds its link from
    // that id.
    const bool uploaded = result.Succeeded() && id != result.result.end() && !id->second.empty();
    if (!uploaded) engine::Log::Warning("social: the screenshot upload failed (" + result.error + "); nothing posted");
    // Raised whether or not the upload worked, and before the feed post is sent, so it tells
    // listeners that the upload was answered, not that the picture was posted.
    ScreenshotShareCompleteEvent.Raise();
    if (!uploaded) {
        ShowInfo(PICTURE_NOT_SHARED_TERM);
        FacebookActivityEnded.Raise();
        return;
    }
    runtime().Single<engine::social::SocialClient>().FeedShare(
        {"", "Horse Merevale", "The greatest horse game ever", "", PHOTO_PAGE + id->second},
        Answer(&FacebookController::ScreenshotShareCallback));
}

void FacebookController::ScreenshotShareCallback(const engine::social::ShareResult& result) {
    TellShared(result, PICTURE_SHARED_TERM, PICTURE_NOT_SHARED_TERM);
    FacebookActivityEnded.Raise();
}

}
