/*
 * Boots the game scene with a social client whose answers can be scripted, then checks what a
 * player gets from logins, posts, screenshot shares, page links and app events. A test that needs
 * another age or level sets over13 or level first, because Boot reads the player in; then it acts
 * through a controller, a tap or a raised event and lets world time pass. Network answers arrive
 * on later frames, so what is read straight after a call is the request, and what is read after a
 * run is the outcome. The client's lists grow through a whole test, so each expected size includes
 * the earlier calls.
 */
#include "tests/online/SocialFixture.h"

#include "core/banks/XPandLevelBank.h"
#include "online/social/FacebookAppEventLogger.h"
#include "online/social/FacebookController.h"
#include "online/social/LevelUpImageURLDatabase.h"
#include "online/social/ScreenshotTaker.h"
#include "online/social/SocialMediaAwardManager.h"
#include "online/social/SocialMediaVisitPanel.h"
#include "online/social/StoryboardSource.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "onboarding/intro/Storyboard.h"
#include "online/social/TutorialReports.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "horses/records/HorseData.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MenuUI.h"
#include "mainscene/world/PlayerSpawner.h"
#include "ui/TabUI.h"
#include "mainscene/stables/StableController.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/render/ScreenCapture.h"

#include <optional>

using namespace socialtest;
using namespace QuillmoorGames::Stallwend;

namespace {

// The reward tests add to this balance; the first-login test asserts that a booted scene really
// starts with it, so sums such as 4000 + 500 rest on a checked base.
constexpr int kStartHorseshoes = 4000;

// Opens the menu on its settings tab: whether both site links show there.
bool SiteLinksOnTheSettingsTab(test::BootWorld& world) {
    auto* shell = engine::Object::FindObjectOfType<MainScene::MainViewGUICallerScript>();
    auto* menu = engine::Object::FindObjectOfType<MainScene::MenuUI>();
    // EXPECT records the failure and the plain return leaves, since ASSERT only compiles in
    // functions that return void.
    EXPECT_TRUE(shell && menu && menu->menuTabs);
    if (!shell || !menu || !menu->menuTabs) return false;
    shell->ShowMenuUI();
    menu->menuTabs->ShowTab(2);
    world.RunFor(1.0);
    // Guards the under-13 test, which expects false from this helper: a menu that never opened
    // would give false as well, so the tab must first prove itself by another of its buttons.
    EXPECT_NE(engine::GameObject::Find("RateButton"), nullptr) << "the settings tab shows";
    // Both links have to be there for true; one alone counts as false.
    return engine::GameObject::Find("SiteLinks/Site") && engine::GameObject::Find("SiteLinks/Forum");
}

// The idle handler's view of the activities: every start ends.
struct Activity {
    // The counters stand before the subscriptions, so they are zero before a handler can run and
    // are destroyed after the handlers are gone.
    int started = 0, ended = 0;
    engine::Subscription a, b;
    // The handlers capture this, so an Activity has to stay where it was made. It counts from its
    // construction on: a login made earlier leaves both counters at zero.
    explicit Activity(FacebookController& fb)
        : a(fb.FacebookActivityStarted.Subscribe([this] { ++started; })),
          b(fb.FacebookActivityEnded.Subscribe([this] { ++ended; })) {}
};

// The follow view's share button, as the shell holds it; empty when there is none.
engine::GameObject* ShareButton() {
    // Looks the button up afresh at each call and gives null when the shell, the holder or the
    // child is missing. A hidden button is still returned, so callers test its presence and its
    // activeInHierarchy separately.
    auto* shell = engine::Object::FindObjectOfType<MainScene::MainViewGUICallerScript>();
    engine::GameObject* holder = shell ? shell->shareButtonParent.Get() : nullptr;
    engine::Transform* button = holder ? holder->transform().Find("ShareScreenshotButton") : nullptr;
    return button ? &button->gameObject() : nullptr;
}

// Opens the follow view on the player's own horse and lets it come in.
void OpenFollowView(test::BootWorld& world) {
    auto* shell = engine::Object::FindObjectOfType<MainScene::MainViewGUICallerScript>();
    auto* horse = engine::Object::FindObjectOfType<MainScene::PlayerSpawner>()->PlayerHorse();
    // A failed ASSERT leaves only this helper, not the test that called it, so callers check the
    // share button themselves afterwards.
    ASSERT_NE(horse, nullptr);
    shell->ShowHorseFollowView(horse->transform());
    world.RunFor(1.0);
}

// The share button comes in with the follow view. Its first tap logs in; the next clears the view
// (the button too) and shows the logo, captures the screen 2 s later, uploads and posts the
// picture, and brings the view and the button back; leaving the view takes the button away.
TEST_F(SocialScene, TheFollowViewsShareButtonLogsInThenSharesAScreenshot) {
    Boot();
    ASSERT_NE(ShareButton(), nullptr);
    EXPECT_FALSE(ShareButton()->activeInHierarchy()) << "not on the map";
    OpenFollowView(world);
    ASSERT_TRUE(ShareButton()->activeInHierarchy());
    auto& taps = world.rt.Single<engine::ui::UIEvents>();

    ASSERT_TRUE(taps.TapObject(*ShareButton()));
    EXPECT_EQ(Client().Logins().size(), 2u) << "not logged in: the tap logs in";
    world.RunFor(1.0);
    EXPECT_TRUE(Client().IsLoggedIn());
    // The tap that logs in is used up by the login: no upload follows by itself once the answer is
    // in.
    EXPECT_TRUE(Client().GraphRequests().empty());

    auto& capture = world.rt.Single<engine::render::ScreenCapture>();
    // Captures are compared with this starting count, so the test does not depend on none having
    // been made before.
    const int captures = capture.Captures();
    ASSERT_TRUE(taps.TapObject(*ShareButton()));
    // One second lies inside the 2 s delay: the view is already cleared but nothing is captured
    // yet. The next run adds the whole delay, which brings the total to 3 s and past the capture.
    world.RunFor(1.0);
    EXPECT_FALSE(ShareButton()->activeInHierarchy()) << "the screen clears for the picture";
    EXPECT_TRUE(engine::GameObject::Find("ScreenshotLogo/Logo")) << "the logo shows on it";
    EXPECT_EQ(capture.Captures(), captures);
    world.RunFor(MainScene::MainViewGUICallerScript::SCREENSHOT_DELAY);
    EXPECT_EQ(capture.Captures(), captures + 1);
    ASSERT_EQ(Client().GraphRequests().size(), 1u);
    EXPECT_EQ(Client().GraphRequests()[0].path, "me/photos");
    EXPECT_EQ(Client().Shares().size(), 1u) << "the uploaded photo is posted";
    world.RunFor(1.0);
    EXPECT_TRUE(ShareButton()->activeInHierarchy()) << "back once the share is done";

    Find<MainScene::MainViewGUICallerScript>().CloseHorseFollowView();
    world.RunFor(1.0);
    EXPECT_FALSE(ShareButton()->activeInHierarchy());
}

TEST_F(SocialScene, UnderThirteensHearTheRefusalFromTheFollowViewsShareButton) {
    // The button stays tappable for this player; the refusal comes as a toast after the tap, and
    // no login request leaves the game.
    over13 = false;
    Boot();
    OpenFollowView(world);
    ASSERT_NE(ShareButton(), nullptr);
    ASSERT_TRUE(world.rt.Single<engine::ui::UIEvents>().TapObject(*ShareButton()));
    EXPECT_EQ(Toast(), "This is not available for players under 13");
    EXPECT_TRUE(Client().Logins().empty());
}

TEST_F(SocialScene, TheFirstLoginPaysOnceThoughItIsAnsweredTwice) {
    Boot();
    auto& fb = Find<FacebookController>();
    ASSERT_EQ(Horseshoes(), kStartHorseshoes);
    fb.FBLogin();
    EXPECT_EQ(Client().Logins().size(), 2u) << "read, then publish";
    // 500 horseshoes at 0.04 s each take 20 s, so 25 s lets the count finish with room to spare.
    world.RunFor(25);  // the reward counts up one horseshoe every 0.04 s
    EXPECT_EQ(Horseshoes(), kStartHorseshoes + 500);
    EXPECT_TRUE(fb.HasLoggedInBefore());
    // The controller's answer and the stored flag are checked separately, as the stored one is
    // what a later session can read.
    EXPECT_TRUE(world.rt.GetProtectedPrefs().GetBool("hasLoggedInBefore"));
    EXPECT_EQ(AppEvents("FBLogins"), 1);
    fb.FBLogin();
    // Waits as long as for the first reward, so that a second payment would have time to show in
    // the balance.
    world.RunFor(25);
    EXPECT_EQ(Horseshoes(), kStartHorseshoes + 500);
    EXPECT_EQ(AppEvents("FBLogins"), 1);
}

TEST_F(SocialScene, UnderThirteensCannotLogInPostOrShareAndEveryActivityEnds) {
    over13 = false;
    Boot();
    auto& fb = Find<FacebookController>();
    Activity activity(fb);
    // Calls each entry point through a member pointer, so one body checks that all five refuse
    // with the same toast.
    for (auto share : {&FacebookController::FBLogin, &FacebookController::SharePost,
                       &FacebookController::ShareScreenshot, &FacebookController::PostPromotionalLink,
                       &FacebookController::ShareLevelUp}) {
        (fb.*share)();
        EXPECT_EQ(Toast(), "This is not available for players under 13");
        // Leaves time for an end that is raised later than the call, and keeps the attempts apart.
        world.RunFor(5);
    }
    EXPECT_TRUE(Client().Logins().empty());
    EXPECT_TRUE(Client().Shares().empty());
    // At least as many ends as starts: a refusal may raise an end without a start, but a start
    // with no end would keep the game open at the idle handler.
    EXPECT_GE(activity.ended, activity.started);
    EXPECT_FALSE(Find<InactivePlayerHandler>().keepOpen);
    EXPECT_FALSE(SiteLinksOnTheSettingsTab(world)) << "no site links under 13";
}

TEST_F(SocialScene, TheMenusSettingsTabHoldsTheSiteLinksOver13) {
    Boot();
    ASSERT_TRUE(SiteLinksOnTheSettingsTab(world));
    // Runs the click handler directly, so this checks what the button does, not whether a tap can
    // reach it.
    engine::GameObject::Find("SiteLinks/Site")->GetComponent<engine::ui::UIButton>()->onClick.Execute();
    EXPECT_EQ(Opened().size(), 1u);
    Find<MainScene::MainViewGUICallerScript>().HideMenuUI();
    world.RunFor(1.0);
    EXPECT_EQ(engine::GameObject::Find("SiteLinks/Site"), nullptr) << "gone with the menu";
}

TEST_F(SocialScene, EachPageVisitPaysFiftyOnceAndShowsItsCheckmark) {
    Boot();
    auto& awards = Find<SocialMediaAwardManager>();
    EXPECT_EQ(awards.visitedFacebookPanel->hsRewardLabel->text(), "50");
    EXPECT_FALSE(awards.visitedFacebookPanel->visitedCheckmark->activeSelf());
    // Two visits in a row, before any reward has been counted up: both open the page, but only the
    // first may pay, so the balance rises by 50 and not by 100.
    awards.FacebookLink();
    awards.FacebookLink();
    world.RunFor(10);
    EXPECT_EQ(Horseshoes(), kStartHorseshoes + 50);
    EXPECT_TRUE(awards.visitedFacebookPanel->visitedCheckmark->activeSelf());
    EXPECT_EQ(Opened(), (std::vector<std::string>{SocialMediaAwardManager::FACEBOOK_LINK,
                                                  SocialMediaAwardManager::FACEBOOK_LINK}));
    awards.InstagramLink();
    awards.TwitterLink();
    awards.YoutubeLink();
    world.RunFor(20);
    // Four pages at 50 each make 200, the first page's share being in the balance already.
    EXPECT_EQ(Horseshoes(), kStartHorseshoes + 200);
    for (const char* key : {"VisitedFacebook", "VisitedInstagram", "VisitedTwitter", "VisitedYoutube"})
        EXPECT_TRUE(world.rt.GetProtectedPrefs().GetBool(key)) << key;
}

TEST_F(SocialScene, OneFreePrizePerDeviceWhicheverRouteComesFirst) {
    Boot();
    auto& awards = Find<SocialMediaAwardManager>();
    auto& hub = Find<OversightModel>();
    // The prize is a level on the current horse, so the tests measure it as a difference from this
    // value.
    const int before = hub.GetCurrentHorseLevel();
    awards.YoutubeFreePrizeLink();
    EXPECT_EQ(hub.GetCurrentHorseLevel(), before + 1);
    // The video page's prize sets the same flag as a promotional post would, which is how one
    // route closes the others.
    EXPECT_TRUE(world.rt.GetProtectedPrefs().GetBool("hasPostedPromotionalLinkBefore"));
    awards.InstagramFreePrizeLink();
    // Raising the event by hand plays the part of a successful promotional post, without a login
    // or a network answer.
    Find<FacebookController>().PromotionalLinkPostSuccessful.Raise();
    EXPECT_EQ(hub.GetCurrentHorseLevel(), before + 1);
    // The second link still opens its page although it pays nothing; the raised event opens none.
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(SocialScene, PostsCarryTheirTextsAndPictures) {
    // Level 10 is chosen for the last check below, where the picture table gives the second
    // picture, PICTURES[1].
    level = 10;
    Boot();
    auto& fb = Find<FacebookController>();
    // Unlike the promotional link and the level-up picture, this post goes out while logged out,
    // with no login before it.
    fb.SharePost();
    ASSERT_EQ(Client().Shares().size(), 1u);
    const auto& post = Client().Shares()[0].content;
    EXPECT_EQ(post.link, FacebookController::GAME_PAGE);
    EXPECT_EQ(post.linkName, "A new Game for Horse Lovers!");
    EXPECT_EQ(post.caption, "Join thousands of wild horses already playing!");
    EXPECT_EQ(post.description, "Download it Free for iOS and Android");
    EXPECT_EQ(post.picture, "");

    // Logged out, the promotional link and the level-up picture log in first and post nothing.
    fb.PostPromotionalLink();
    fb.ShareLevelUp();
    EXPECT_EQ(Client().Shares().size(), 1u);
    // Each of the two calls sends a read and a publish login, and neither has been answered yet,
    // so there are four requests.
    EXPECT_EQ(Client().Logins().size(), 4u);
    // Lets the logins be answered; the same two calls then post instead of logging in.
    world.RunFor(1);
    fb.PostPromotionalLink();
    ASSERT_EQ(Client().Shares().size(), 2u);
    EXPECT_EQ(Client().Shares()[1].kind, engine::social::ShareKind::Link);
    EXPECT_EQ(Client().Shares()[1].content.linkName, "I love Horse Merevale!");
    EXPECT_EQ(Client().Shares()[1].content.picture, FacebookController::PROMOTIONAL_PICTURE);
    // Taken after the post is sent but before its answer can arrive, so the rise below shows that
    // the prize comes with the answer and not with the request.
    const int levelBefore = Find<OversightModel>().GetCurrentHorseLevel();
    world.RunFor(1);
    EXPECT_EQ(Find<OversightModel>().GetCurrentHorseLevel(), levelBefore + 1) << "the post's prize";
    fb.ShareLevelUp();
    ASSERT_EQ(Client().Shares().size(), 3u);
    EXPECT_EQ(Client().Shares()[2].content.picture, LevelUpImageURLDatabase::PICTURES[1]) << "level 10: picture 2";
}

TEST(LevelUpPictures, TheTableCyclesThroughSevenPicturesAndLevelZeroHasNone) {
    const LevelUpImageURLDatabase table;
    EXPECT_EQ(table.ForLevel(9), LevelUpImageURLDatabase::PICTURES[0]);
    EXPECT_EQ(table.ForLevel(10), LevelUpImageURLDatabase::PICTURES[1]);
    // Levels 40 and 44 share a picture though they are four apart, so the table cannot be replaced
    // by the remainder of the level divided by seven.
    EXPECT_EQ(table.ForLevel(40), LevelUpImageURLDatabase::PICTURES[3]);
    EXPECT_EQ(table.ForLevel(44), LevelUpImageURLDatabase::PICTURES[3]);
    EXPECT_EQ(table.ForLevel(47), LevelUpImageURLDatabase::PICTURES[6]);
    // Level 0 holds an entry that is no address, which is why the loop below starts at 1.
    EXPECT_FALSE(LevelUpImageURLDatabase::IsAbsoluteAddress(table.ForLevel(0)));
    for (int level = 1; level < LevelUpImageURLDatabase::ENTRIES; ++level)
        EXPECT_TRUE(LevelUpImageURLDatabase::IsAbsoluteAddress(table.ForLevel(level))) << level;
    for (const char* text : {"null", "", "://host", "https://", "pictures/1.jpg", "1http://x"})
        EXPECT_FALSE(LevelUpImageURLDatabase::IsAbsoluteAddress(text)) << text;
}

TEST_F(SocialScene, AHeldScreenshotIsUploadedAsAJpegAndPostedAndOnlyThenEnds) {
    Boot();
    auto& fb = Find<FacebookController>();
    auto& taker = Find<ScreenshotTaker>();
    // A logged-out share would only log in, so the login comes first. The Activity is made after
    // it has been answered, which leaves the counters to the share alone.
    fb.FBLogin();
    world.RunFor(1);
    Activity activity(fb);
    int taking = 0, complete = 0;
    auto t1 = taker.TakingScreenshotEvent.Subscribe([&] {
        // False holds the capture and true, further down, releases it. The hold has to be set
        // inside this event, because the capture would otherwise go ahead on the following frames.
        ++taking;
        taker.ToggleHaltScreenshot(false);  // the main view hides its panels meanwhile
    });
    auto t2 = fb.ScreenshotShareCompleteEvent.Subscribe([&] { ++complete; });
    auto& capture = world.rt.Single<engine::render::ScreenCapture>();
    const int captures = capture.Captures();
    fb.ShareScreenshot();
    // Ten frames are many more than an unheld capture needs, so an unchanged count shows a real
    // hold.
    world.Frames(10);
    EXPECT_EQ(taking, 1);
    EXPECT_EQ(capture.Captures(), captures) << "held";
    EXPECT_EQ(activity.ended, 0) << "the share is still under way";
    taker.ToggleHaltScreenshot(true);
    // From here each single frame moves the share one step: the first captures and sends the
    // upload, the second takes its answer and posts, the third takes the post's answer and ends
    // the activity.
    world.Frames(1);
    EXPECT_EQ(capture.Captures(), captures + 1);
    ASSERT_EQ(Client().GraphRequests().size(), 1u);
    const auto& upload = Client().GraphRequests()[0];
    EXPECT_EQ(upload.path, "me/photos");
    EXPECT_EQ(upload.method, engine::social::HttpMethod::Post);
    const auto* image = upload.form.Find("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fileName, "Screenshot.jpg");
    EXPECT_EQ(image->mimeType, "image/jpeg");
    // Asserted before the two reads below, which need two bytes to be there. FF D8 is the marker
    // that opens a JPEG, so the data is checked and not just its declared type.
    ASSERT_GE(image->data.size(), 2u);
    EXPECT_EQ(image->data[0], 0xFF);
    EXPECT_EQ(image->data[1], 0xD8);
    ASSERT_NE(upload.form.Find("no_story"), nullptr);
    EXPECT_EQ(upload.form.Find("no_story")->value, "true");
    world.Frames(1);
    EXPECT_EQ(complete, 1);
    ASSERT_EQ(Client().Shares().size(), 1u);
    const auto& post = Client().Shares()[0].content;
    EXPECT_EQ(post.linkName, "Horse Merevale");
    EXPECT_EQ(post.caption, "The greatest horse game ever");
    // rfind from position 0 that yields 0 means "begins with"; the size check after it makes sure
    // that something follows the page's address.
    EXPECT_EQ(post.picture.rfind(FacebookController::PHOTO_PAGE, 0), 0u);
    EXPECT_GT(post.picture.size(), std::string(FacebookController::PHOTO_PAGE).size());
    EXPECT_EQ(activity.ended, 0) << "ended only when the post has answered";
    world.Frames(1);
    EXPECT_EQ(activity.ended, 1);
    world.RunFor(2);
    EXPECT_FALSE(Find<InactivePlayerHandler>().keepOpen);
}

TEST_F(SocialScene, AFailedUploadPostsNothingAndEnds) {
    Boot();
    auto& fb = Find<FacebookController>();
    fb.FBLogin();
    world.RunFor(1);
    // Scripts the upload's answer only. The login has been answered by now, so it is not affected.
    Client().Script(engine::social::SocialRequest::Graph, engine::social::SocialAnswer::Failure("no network"));
    Activity activity(fb);
    fb.ShareScreenshot();
    world.Frames(3);
    // No capture is released by the test here: the main view holds it for its own delay, so three
    // frames are far too few for an end.
    EXPECT_EQ(activity.ended, 0) << "the main view holds the capture while it clears the screen";
    world.RunFor(MainScene::MainViewGUICallerScript::SCREENSHOT_DELAY);
    // A few frames beyond the delay let the failed answer come back and end the activity.
    world.Frames(3);
    EXPECT_TRUE(Client().Shares().empty());
    EXPECT_EQ(activity.ended, 1);
}

// Each post, share and log-in that the network does not take says so, a cancelled one that it was
// cancelled; what was shared says so.
TEST_F(SocialScene, EveryPostShareAndLogInSaysHowItWent) {
    using engine::social::SocialAnswer;
    using engine::social::SocialRequest;
    // One row per outcome. An empty answer scripts nothing and leaves the client to accept, and
    // the request named in that row is then not used.
    const struct {
        const char* name;
        SocialRequest request;
        std::optional<SocialAnswer> answer;
        void (FacebookController::*action)();
        const char* said;
    } cases[] = {
        {"a post", SocialRequest::Share, std::nullopt, &FacebookController::SharePost, "Shared on your social network"},
        {"a post that fails", SocialRequest::Share, SocialAnswer::Failure("no network"), &FacebookController::SharePost,
         "Could not share on your social network. Please try again later."},
        {"a cancelled post", SocialRequest::Share, SocialAnswer::Cancelled(), &FacebookController::PostPromotionalLink,
         "Sharing cancelled: nothing was posted"},
        {"a level-up post that fails", SocialRequest::Share, SocialAnswer::Failure("no network"),
         &FacebookController::ShareLevelUp, "Could not share on your social network. Please try again later."},
        {"a picture whose upload fails", SocialRequest::Graph, SocialAnswer::Failure("no network"),
         &FacebookController::ShareScreenshot, "Your picture could not be shared. Please try again later."},
        {"a picture whose post fails", SocialRequest::Share, SocialAnswer::Failure("no network"),
         &FacebookController::ShareScreenshot, "Your picture could not be shared. Please try again later."},
        {"a picture", SocialRequest::Share, std::nullopt, &FacebookController::ShareScreenshot,
         "Your picture was shared on your social network"},
    };
    Boot();
    auto& fb = Find<FacebookController>();
    // Two failures are scripted because one FBLogin sends two login requests, read and publish;
    // the second must not succeed on its own.
    Client().Script(SocialRequest::Login, SocialAnswer::Failure("no network"));
    Client().Script(SocialRequest::Login, SocialAnswer::Failure("no network"));
    fb.FBLogin();
    world.RunFor(1);
    EXPECT_EQ(Toast(), "Could not log in to your social network. Please try again later.");
    // Lets the toast go before the next action, so that each text read belongs to the action just
    // made.
    world.RunFor(5);
    fb.FBLogin();
    world.RunFor(1);
    EXPECT_EQ(Toast(), "You are logged in to your social network");
    world.RunFor(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts one answer for one kind of request. In the row where the picture's post fails,
        // the upload is therefore still accepted and the failure comes a step later.
        if (c.answer) Client().Script(c.request, *c.answer);
        (fb.*c.action)();
        // 2 s of delay plus 0.5 s is enough for a screenshot to be captured, uploaded and posted;
        // plain posts wait as long, and their toast has to be still up by then.
        world.RunFor(MainScene::MainViewGUICallerScript::SCREENSHOT_DELAY + 0.5);
        // The label could still hold the text of an earlier toast, so a toast must be showing
        // before its words are compared.
        EXPECT_FALSE(Find<UIFramework>().canShowInfo()) << "a toast is up";
        EXPECT_EQ(Toast(), c.said);
        world.RunFor(5);
    }
}

TEST_F(SocialScene, TheGameStandsStillWhileTheNetworksScreensShow) {
    Boot();
    Find<FacebookController>().FBLogin();
    // Read before any frame has run: the game stops in the call itself. The answer still arrives
    // during the run below, although the time scale is zero.
    EXPECT_EQ(world.rt.GetTime().timeScale(), 0.0);
    world.RunFor(1);
    EXPECT_EQ(world.rt.GetTime().timeScale(), 1.0);
}

TEST_F(SocialScene, TheActivityHoldsTheGameOpenAtTheIdleHandler) {
    Boot();
    auto& fb = Find<FacebookController>();
    auto& idle = Find<InactivePlayerHandler>();
    fb.SharePost();
    // The hold is set within the call, before the answer, and is released once the post has been
    // answered.
    EXPECT_TRUE(idle.keepOpen);
    world.RunFor(2);
    EXPECT_FALSE(idle.keepOpen);
}

TEST_F(SocialScene, TheOfferTestSampleIsDrawnOnceAtLowLevels) {
    Boot();
    auto& store = world.rt.GetProtectedPrefs();
    ASSERT_TRUE(store.HasKey("OfferTest"));
    const int sample = store.GetInt("OfferTest");
    // The draw is random, so the test takes whichever of the two values came and derives the
    // expected events from it: a sample of 1 means one OfferTest1 and no OfferTest0.
    EXPECT_TRUE(sample == 0 || sample == 1);
    world.RunFor(1);
    EXPECT_EQ(AppEvents("OfferTest" + std::to_string(sample)), 1);
    EXPECT_EQ(AppEvents("OfferTest" + std::to_string(1 - sample)), 0);
    // A later scene keeps the sample and reports nothing new.
    ASSERT_TRUE(world.Router()->LoadMainScene());
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    // Gives the second scene the same time to report as the first one had.
    world.RunFor(1);
    EXPECT_EQ(store.GetInt("OfferTest"), sample);
    // The client's list spans both scenes, so a sum of one means that the second scene added
    // nothing.
    EXPECT_EQ(AppEvents("OfferTest0") + AppEvents("OfferTest1"), 1);
}

TEST_F(SocialScene, APlayerFirstSeenAboveLevelFourteenDrawsNoSample) {
    // The first level above fourteen, set before Boot because the draw happens while the scene
    // comes up.
    level = 15;
    Boot();
    EXPECT_FALSE(world.rt.GetProtectedPrefs().HasKey("OfferTest"));
}

TEST_F(SocialScene, TheLevelUpEventReportsTheBanksAndTheStables) {
    Boot();
    auto& hub = Find<OversightModel>();
    // Adds the curve's entry 1, which is just what takes this player from level 1 to level 2, the
    // level expected below.
    hub.XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[1]);
    world.RunFor(0.5);
    const engine::social::AppEventCall* levelUp = nullptr;
    // Runs through the whole list without stopping, so the last matching event is kept.
    for (const auto& e : Client().AppEvents())
        if (e.name == "PlayerLevelUp") levelUp = &e;
    ASSERT_NE(levelUp, nullptr);
    EXPECT_FALSE(levelUp->value);
    // std::get throws when another type is held, so these reads check the parameter's type along
    // with its number.
    EXPECT_EQ(std::get<int>(levelUp->parameters.at("NewPlayerLevel")), 2);
    EXPECT_EQ(std::get<int>(levelUp->parameters.at("Horses")), 1);
    // Only the presence of these three is checked, as their amounts depend on the player's start.
    EXPECT_TRUE(levelUp->parameters.count("Horseshoes") && levelUp->parameters.count("Gems") &&
                levelUp->parameters.count("Stables"));
}

TEST_F(SocialScene, UnderThirteensReportOnlyTheAllAgesEvents) {
    over13 = false;
    Boot();
    Find<OversightModel>().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[1]);
    world.RunFor(0.5);
    EXPECT_EQ(AppEvents("PlayerLevelUp"), 0);
    // The level-up event is held back by age while the sample's event still goes out, so the
    // logger itself is running and the zero above means something.
    EXPECT_EQ(AppEvents("OfferTest0") + AppEvents("OfferTest1"), 1);
}

// The onboarding's reports as the logger hears them.
class FakeOnboarding : public engine::Behaviour, public StoryboardSource, public TutorialReports {
public:
    // The test raises these members directly, with no onboarding running behind them.
    engine::Event<> story;
    engine::Event<bool, const std::string&> completed;
    engine::Event<const std::string&, int> frame;
    // Returned by reference, so the logger subscribes to the same event object that the test
    // raises.
    engine::Event<>& StoryStarted() override { return story; }
    engine::Event<bool, const std::string&>& TutorialCompleted() override { return completed; }
    engine::Event<const std::string&, int>& TutorialFrameStarted() override { return frame; }
};

TEST_F(SocialScene, TheTutorialStoryAndPurchaseEventsCarryTheirParameters) {
    Boot();
    // The stand-in takes the place of the scene's intro and tutorial switch.
    if (auto* story = engine::Object::FindObjectOfType<MainScene::Storyboard>()) engine::Object::Destroy(story);
    if (auto* tutorial = engine::Object::FindObjectOfType<MainSceneEventController>()) engine::Object::Destroy(tutorial);
    auto& onboarding = engine::GameObject::Create("Onboarding").AddComponent<FakeOnboarding>();
    // A second logger, made now, finds the stand-in of the onboarding when it starts.
    engine::GameObject::Create("MoreAppEvents").AddComponent<FacebookAppEventLogger>();
    // The logger has to have started and subscribed before anything is raised, since an event
    // raised earlier would pass unheard.
    world.Frames(2);
    onboarding.story.Raise();
    onboarding.completed.Raise(true, "WelcomeFrame");
    onboarding.frame.Raise("MainTutorial", 3);
    auto& stables = Find<MainScene::StableController>();
    // Announces horse 0 without buying it; the expected looks below are read from the base data
    // with the same id.
    stables.OnHorseAdded.Raise(stables, IntIdEventArgs(0));
    world.Frames(1);
    // Takes the first event of that name, because with two loggers alive the same purchase may be
    // reported twice. The return type is spelled out since a pointer and nullptr would not deduce
    // to one type.
    auto find = [&](const std::string& name) -> const engine::social::AppEventCall* {
        for (const auto& e : Client().AppEvents())
            if (e.name == name) return &e;
        return nullptr;
    };
    ASSERT_NE(find("StoryBoardStartedAllAges"), nullptr);
    const auto* completed = find("TutorialCompleted");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->value, 1.0);
    EXPECT_EQ(std::get<bool>(completed->parameters.at("Tutorial Skipped")), true);
    EXPECT_EQ(std::get<std::string>(completed->parameters.at("Last active frame")), "WelcomeFrame");
    const auto* frame = find("TutorialFrameCompleted");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::get<std::string>(frame->parameters.at("Tutorial Event Name")), "MainTutorial");
    EXPECT_EQ(std::get<int>(frame->parameters.at("Tutorial Frame Index")), 3);
    const auto* purchase = find("Horse Purchase");
    ASSERT_NE(purchase, nullptr);
    // The expected name is built from the game's own horse data, so a change in that data does not
    // break the test; what is fixed here is the order: body, breed, then tail and mane.
    const HorseData looks = BaseHorseDataContainer::Instance().GetBaseHorseData(0);
    EXPECT_EQ(std::get<std::string>(purchase->parameters.at("BaseHorse")),
              std::string(MemberName(looks.bodyMaterial)) + " " + std::string(MemberName(looks.horseBreed)) + " " +
                  std::string(MemberName(looks.tailAndManeMaterial)));
    // The breed travels as a plain int, so the enum is cast before the comparison.
    EXPECT_EQ(std::get<int>(purchase->parameters.at("Breed")), static_cast<int>(looks.horseBreed));
}

}
