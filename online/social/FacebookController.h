#pragma once

#include "core/flow/KeepOpenSource.h"
#include "mainscene/shell/SocialNetworkLogin.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenCapture.h"
#include "engine/social/SocialAnswer.h"

#include <array>

namespace QuillmoorGames::Stallwend {

class OversightModel;
class ScreenshotTaker;

// The game's side of the social network in the main scene: login, the game post, the
// promotional link, the level-up picture and screenshots. Every activity raises
// FacebookActivityStarted and, once its answers are in (or it was refused), FacebookActivityEnded,
// which the idle handler takes as the hold that keeps the game open. Players under 13 cannot
// log in, post or share. Every login, post and share says how it went once it is answered.
class FacebookController : public engine::Behaviour, public MainScene::SocialNetworkLogin, public KeepOpenSource {
public:
    static constexpr const char* HAS_LOGGED_IN_BEFORE = "hasLoggedInBefore";
    static constexpr const char* UNDER_13_TERM = "InfoLabel_NotAvailableForUnder13";
    static constexpr std::array<const char*, 3> perms = {"public_profile", "email", "user_friends"};
    static constexpr const char* PUBLISH_PERMISSION = "publish_actions";
    static constexpr const char* GAME_PAGE = "https://stallwend.example/";
    static constexpr const char* MAKER_SITE = "https://quillmoor.example/";
    static constexpr const char* PROMOTIONAL_PICTURE = "https://images.stallwend.example/promo.jpg";
    static constexpr const char* PHOTO_PAGE = "https://social.example/photo?id=";
    static constexpr const char* SCREENSHOT_FILE = "Screenshot.jpg";
    static constexpr const char* SCREENSHOT_TYPE = "image/jpeg";
    static constexpr const char* LOGGED_IN_TERM = "InfoLabel_SocialLoggedIn";
    static constexpr const char* LOGGED_IN_SHARE_AGAIN_TERM = "InfoLabel_SocialLoggedInShareAgain";
    static constexpr const char* LOGIN_FAILED_TERM = "InfoLabel_SocialLoginFailed";
    static constexpr const char* POSTED_TERM = "InfoLabel_SocialPosted";
    static constexpr const char* NOT_POSTED_TERM = "InfoLabel_SocialNotPosted";
    static constexpr const char* PICTURE_SHARED_TERM = "InfoLabel_PictureShared";
    static constexpr const char* PICTURE_NOT_SHARED_TERM = "InfoLabel_PictureNotShared";
    static constexpr const char* SHARE_CANCELLED_TERM = "InfoLabel_SocialShareCancelled";

    engine::Event<> LoginSuccessfulEvent;
    engine::Event<> ScreenshotShareCompleteEvent;
    engine::Event<> PromotionalLinkPostSuccessful;
    engine::Event<> FacebookActivityStarted;
    engine::Event<> FacebookActivityEnded;

    void FBLogin();
    void SharePost();
    void PostPromotionalLink();
    void ShareLevelUp();
    void ShareScreenshot();

    bool HasLoggedInBefore() const override { return hasLoggedInBefore; }
    engine::Event<>& LoginSuccessful() override { return LoginSuccessfulEvent; }
    engine::Event<>& ScreenshotShareComplete() override { return ScreenshotShareCompleteEvent; }
    engine::Event<>& KeepOpenStarted() override { return FacebookActivityStarted; }
    engine::Event<>& KeepOpenEnded() override { return FacebookActivityEnded; }

    void Awake() override;

private:
    bool Over13();
    bool IsLoggedIn();
    // A login that a post or share asked for: the player taps it again once logged in.
    void LogInToShare();
    void LogIn(bool toShare);
    // The answer of a post: posted, cancelled or not posted.
    void TellShared(const engine::social::SocialResult& result, const char* shared, const char* notShared);
    void ShowInfo(const char* term);
    void SharePlayerLevelUpPost();
    void OnScreenshotTaken(const engine::render::RgbImage& texture);
    void AuthCallback(const engine::social::LoginResult& result);
    void FeedCallback(const engine::social::ShareResult& result);
    void PromotionalPostCallback(const engine::social::ShareResult& result);
    void ShareScreenshotCallback(const engine::social::GraphResult& result);
    void ScreenshotShareCallback(const engine::social::ShareResult& result);
    // The client's answers reach this controller only while it lives.
    template <class Result>
    std::function<void(const Result&)> Answer(void (FacebookController::*handler)(const Result&));

    engine::Ref<ScreenshotTaker> screenshotTaker;
    engine::Ref<OversightModel> oversightModel;
    bool hasLoggedInBefore = false;
    engine::Subscription screenshotTaken;
    // A login asks twice (read and publish permissions): it is told once both have answered.
    int loginAnswersDue = 0;
    bool loginSucceeded = false;
    bool loginToShare = false;
};

}
