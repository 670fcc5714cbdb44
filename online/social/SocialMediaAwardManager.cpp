/*
 * Pays the player for social actions and remembers each payment in the protected store. Awake
 * loads the flags, then Start subscribes to the controller's login and promotional post events and
 * fills the panels from those flags. Page links go through Visit, which pays per page, while the
 * free-prize links and the promotional post share one prize and one flag in AllocateLevelUpPrize.
 */
#include "online/social/SocialMediaAwardManager.h"

#include "core/hub/OversightModel.h"
#include "mainscene/shell/MainViewShell.h"
#include "online/social/FacebookController.h"
#include "online/social/SocialMediaVisitPanel.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/WebLinks.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

void SocialMediaAwardManager::Awake() {
    fbController = engine::Ref<FacebookController>(GetComponent<FacebookController>());
    oversightModel = engine::Ref<OversightModel>(FindObjectOfType<OversightModel>());
    auto& store = runtime().GetProtectedPrefs();
    hasPostedPromotionLinkBefore = store.GetBool(POSTED_PROMOTIONAL_LINK, false);
    hasVisitedFacebook = store.GetBool(HAS_VISITED_FACEBOOK, false);
    hasVisitedInstagram = store.GetBool(HAS_VISITED_INSTAGRAM, false);
    hasVisitedTwitter = store.GetBool(HAS_VISITED_TWITTER, false);
    hasVisitedYoutube = store.GetBool(HAS_VISITED_YOUTUBE, false);
}

void SocialMediaAwardManager::Start() {
    if (auto* fb = fbController.Get()) {
        // HasLoggedInBefore is loaded in the controller's own Awake, so that must have run before
        // this test. A player who has logged in before gets no subscription and so no second
        // reward.
        if (!fb->HasLoggedInBefore())
            loginReward = fb->LoginSuccessfulEvent.Subscribe([this] { IssueFBLoginReward(); });
        // The lambda may hold a bare this because the subscription is a member and ends together
        // with this object.
        promotionalPost = fb->PromotionalLinkPostSuccessful.Subscribe([this] { AllocateLevelUpPrize(); });
    }
    // Both calls run even without a controller, since the panels depend only on the flags loaded
    // in Awake.
    SetVisitRewards();
    UpdateVisitedCheckboxes();
}

void SocialMediaAwardManager::IssueFBLoginReward() {
    // Paid once: the login's second answer finds the handler gone.
    loginReward = {};
    if (auto* hub = oversightModel.Get()) hub->AddResourcesToBankFromReward(FIRST_LOGIN_HORSESHOES, 0, 0, 0, 0);
}

void SocialMediaAwardManager::Open(const char* link) { runtime().Single<engine::device::WebLinks>().Open(link); }

// The link opens on every tap, but only the first one pays. The visited flag is passed by
// reference so that the claim's answer updates the right member, and the checkboxes are redrawn
// after that change. A first Instagram tap adds 50 and ticks its box; a second only opens the
// page.
void SocialMediaAwardManager::Visit(const char* link, bool& visited, const char* key) {
    Open(link);
    visited = ClaimVisitReward(visited, key);
    UpdateVisitedCheckboxes();
}

void SocialMediaAwardManager::FacebookLink() { Visit(FACEBOOK_LINK, hasVisitedFacebook, HAS_VISITED_FACEBOOK); }
void SocialMediaAwardManager::InstagramLink() { Visit(INSTAGRAM_LINK, hasVisitedInstagram, HAS_VISITED_INSTAGRAM); }
void SocialMediaAwardManager::TwitterLink() { Visit(TWITTER_LINK, hasVisitedTwitter, HAS_VISITED_TWITTER); }
void SocialMediaAwardManager::YoutubeLink() { Visit(YOUTUBE_LINK, hasVisitedYoutube, HAS_VISITED_YOUTUBE); }

// The free-prize links bypass Visit, so they neither pay the visit reward nor tick a checkbox.
void SocialMediaAwardManager::YoutubeFreePrizeLink() {
    Open(YOUTUBE_LINK);
    AllocateLevelUpPrize();
}
void SocialMediaAwardManager::InstagramFreePrizeLink() {
    Open(INSTAGRAM_LINK);
    AllocateLevelUpPrize();
}
void SocialMediaAwardManager::TwitterFreePrizeLink() {
    Open(TWITTER_LINK);
    AllocateLevelUpPrize();
}

bool SocialMediaAwardManager::ClaimVisitReward(bool visitedBool, const char* visitedKey) {
    if (!visitedBool) {
        // The caller's flag covers the rest of this session and the stored one covers later
        // sessions, when Awake reads it back.
        runtime().GetProtectedPrefs().SetBool(visitedKey, true);
        if (auto* hub = oversightModel.Get()) hub->AddResourcesToBankFromReward(VISIT_REWARD, 0, 0, 0, 0);
    }
    return true;
}

void SocialMediaAwardManager::AllocateLevelUpPrize() {
    // One flag guards all the ways to the prize: after a free-prize link has paid, a successful
    // promotional post only hides the menu, and the other way round.
    if (hasPostedPromotionLinkBefore) {
        if (auto* shell = FindObjectOfType<MainScene::MainViewShell>()) shell->HideMenuUI();
        return;
    }
    // The flag is set in memory and in the store before the prize is granted, so a further call
    // made while granting takes the early return.
    hasPostedPromotionLinkBefore = true;
    runtime().GetProtectedPrefs().SetBool(POSTED_PROMOTIONAL_LINK, true);
    if (auto* hub = oversightModel.Get()) hub->GrantPrize();
}

void SocialMediaAwardManager::SetVisitRewards() {
    for (auto* panel : {visitedFacebookPanel.Get(), visitedInstagramPanel.Get(), visitedTwitterPanel.Get(),
                        visitedYoutubePanel.Get()})
        if (panel) panel->SetVisitReward(VISIT_REWARD);
}

void SocialMediaAwardManager::UpdateVisitedCheckboxes() {
    // Pairs each panel with its own flag and redraws all four, so one call suits both the start
    // and any single visit. A panel that is not set is skipped.
    const std::pair<SocialMediaVisitPanel*, bool> rows[] = {{visitedFacebookPanel.Get(), hasVisitedFacebook},
                                                            {visitedInstagramPanel.Get(), hasVisitedInstagram},
                                                            {visitedTwitterPanel.Get(), hasVisitedTwitter},
                                                            {visitedYoutubePanel.Get(), hasVisitedYoutube}};
    for (const auto& [panel, visited] : rows)
        if (panel) panel->SetVisitedCheckbox(visited);
}

void SocialMediaAwardManager::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("visitedFacebookPanel", visitedFacebookPanel).Need("visitedInstagramPanel", visitedInstagramPanel)
        .Need("visitedTwitterPanel", visitedTwitterPanel).Need("visitedYoutubePanel", visitedYoutubePanel);
}

}
