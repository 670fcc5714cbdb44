#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "online/feedback/EarlyFeedbackAsker.h"
#include "online/feedback/MoreGamesButton.h"
#include "online/feedback/MoreGamesTab.h"
#include "online/social/FacebookAppEventLogger.h"
#include "online/social/FacebookController.h"
#include "online/social/ScreenshotTaker.h"
#include "online/social/SocialMediaAwardManager.h"
#include "online/social/SocialMediaVisitPanel.h"
#include "online/social/WebsiteLinker.h"
#include "ui/TabUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using engine::GameObject;

namespace {

// The menu's tabs, in the order the shell's builder makes them.
constexpr int kSettingsTab = 2;
constexpr int kMoreGamesTab = 4;

// One visit row: the page's button, its reward and the checkmark once visited.
SocialMediaVisitPanel& AddVisitRow(GameObject& panel, const char* name, const char* text,
                                   SocialMediaAwardManager& awards, void (SocialMediaAwardManager::*method)(), float y) {
    GameObject& item = MakePopItem(panel, name);
    auto& row = item.AddComponent<SocialMediaVisitPanel>();
    MakeButton(std::string(name) + "Visit", item.transform(), text, awards, method, {-120, y, 0});
    row.hsRewardLabel = engine::Ref<engine::ui::UILabel>(&MakeLabel(std::string(name) + "Reward", item.transform(), "",
                                                                    {40, y, 0}));
    auto& mark = MakeLabel(std::string(name) + "Visited", item.transform(), "visited", {140, y, 0});
    row.visitedCheckmark = engine::Ref<GameObject>(&mark.gameObject());
    return row;
}

// The menu's social links panel: the login, the four social pages with their rewards, the
// free-prize links and the posts. The menu's free-prize entry opens it for players over 13.
void AddSocialPanel(GameObject& panel, FacebookController& fb, SocialMediaAwardManager& awards) {
    MakeButton("SocialLogin", MakePopItem(panel, "SocialLoginItem").transform(), "Log in", fb, &FacebookController::FBLogin,
               {0, 220, 0});
    awards.visitedFacebookPanel = engine::Ref<SocialMediaVisitPanel>(
        &AddVisitRow(panel, "Facebook", "Our page", awards, &SocialMediaAwardManager::FacebookLink, 160));
    awards.visitedInstagramPanel = engine::Ref<SocialMediaVisitPanel>(
        &AddVisitRow(panel, "Instagram", "Our photos", awards, &SocialMediaAwardManager::InstagramLink, 110));
    awards.visitedTwitterPanel = engine::Ref<SocialMediaVisitPanel>(
        &AddVisitRow(panel, "Twitter", "Our posts", awards, &SocialMediaAwardManager::TwitterLink, 60));
    awards.visitedYoutubePanel = engine::Ref<SocialMediaVisitPanel>(
        &AddVisitRow(panel, "Youtube", "Our videos", awards, &SocialMediaAwardManager::YoutubeLink, 10));
    GameObject& prizes = MakePopItem(panel, "FreePrizeLinks");
    MakeButton("YoutubeFreePrize", prizes.transform(), "Watch for a prize", awards,
               &SocialMediaAwardManager::YoutubeFreePrizeLink, {-300, -60, 0});
    MakeButton("InstagramFreePrize", prizes.transform(), "Follow for a prize", awards,
               &SocialMediaAwardManager::InstagramFreePrizeLink,
               {-100, -60, 0});
    MakeButton("TwitterFreePrize", prizes.transform(), "Share for a prize", awards,
               &SocialMediaAwardManager::TwitterFreePrizeLink,
               {100, -60, 0});
    GameObject& posts = MakePopItem(panel, "SocialPosts");
    MakeButton("SharePost", posts.transform(), "Tell friends", fb, &FacebookController::SharePost, {-300, -120, 0});
    MakeButton("PromotionalLink", posts.transform(), "Post for a prize", fb, &FacebookController::PostPromotionalLink, {-100, -120, 0});
    MakeButton("ShareScreenshot", posts.transform(), "Share a photo", fb, &FacebookController::ShareScreenshot, {100, -120, 0});
    MakeButton("ShareLevelUp", posts.transform(), "Share my level", fb, &FacebookController::ShareLevelUp, {300, -120, 0});
    // The panel waits off the screen until the menu moves it in.
    UIFramework::DeactivateArray(panel);
}

// The web links on the menu's settings tab, and the promotion on its own tab, which the
// more-games button opens. That button stands in the menu button's group, so it leaves the
// screen with the view (for a panel, and while the intro plays) as the menu button does.
void AddLinksAndPromotion(GameObject& menuGroup, TabUI& menuTabs) {
    GameObject& links = MakePopItem(*menuTabs.tabs[kSettingsTab], "SiteLinks");
    links.transform().SetLocalPosition({0, -70, 0});
    auto& linker = links.AddComponent<WebsiteLinker>();
    MakeButton("Site", links.transform(), "Our site", linker, &WebsiteLinker::GoToSite, {-100, 0, 0});
    MakeButton("Forum", links.transform(), "Forum", linker, &WebsiteLinker::GoToForum, {100, 0, 0});

    GameObject& promotion = *menuTabs.tabs[kMoreGamesTab];
    GameObject& gridObject = MakeChild(promotion, "GamesGrid");
    auto& tab = promotion.AddComponent<QuillmoorGames::MoreGamesTab>();
    tab.gamesGrid = engine::Ref<engine::ui::UIGrid>(&gridObject.AddComponent<engine::ui::UIGrid>());
    auto& button = MakeButton("MoreGames", menuGroup.transform(), "More games", {-1080, -100, 0});
    auto& opener = button.gameObject().AddComponent<QuillmoorGames::MoreGamesButton>();
    opener.menuTabs = menuTabs;
    opener.tabNum = kMoreGamesTab;
}

// The follow view's share button, in the shell's holder: it shares a screenshot of the view.
void AddShareButton(GameObject& holder, FacebookController& fb) {
    auto& share = MakeTermPopButton(holder, "ShareScreenshotButton", "MainView_Share", {0, 0, 0});
    share.onClick.Add([controller = engine::Ref<FacebookController>(&fb)] {
        if (auto* social = controller.Get()) social->ShareScreenshot();
    });
}

}

MainSocial AddMainSocial(const MainSceneParts& parts, const MainShell& shell) {
    GameObject& social = GameObject::Create("Social");
    social.AddComponent<ScreenshotTaker>();
    auto& fb = social.AddComponent<FacebookController>();
    auto& awards = social.AddComponent<SocialMediaAwardManager>();
    AddShareButton(shell.shareHolder, fb);
    GameObject::Create("AppEvents").AddComponent<FacebookAppEventLogger>();
    auto& feedback = GameObject::Create("EarlyFeedback").AddComponent<EarlyFeedbackAsker>();
    feedback.wonParticlesSpawn = engine::Ref<engine::Transform>(&parts.camera.transform());
    AddSocialPanel(shell.socialLinks, fb, awards);
    AddLinksAndPromotion(shell.menuGroup, shell.menuTabs);
    return {fb};
}

}
