#pragma once

#include "mainscene/shell/SocialAwards.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

class FacebookController;
class OversightModel;
class SocialMediaVisitPanel;

// The social rewards, each paid once per device: 500 horseshoes for the first login, 50 for the
// first visit of each of the four social pages, and one free prize (a level for the selected
// horse and the prize screen) for a promotional post or a free-prize link, whichever is first.
class SocialMediaAwardManager : public engine::Behaviour, public MainScene::SocialAwards {
public:
    static constexpr const char* POSTED_PROMOTIONAL_LINK = "hasPostedPromotionalLinkBefore";
    static constexpr const char* HAS_VISITED_FACEBOOK = "VisitedFacebook";
    static constexpr const char* HAS_VISITED_INSTAGRAM = "VisitedInstagram";
    static constexpr const char* HAS_VISITED_TWITTER = "VisitedTwitter";
    static constexpr const char* HAS_VISITED_YOUTUBE = "VisitedYoutube";
    static constexpr const char* FACEBOOK_LINK = "https://social.example/quillmoorgames";
    static constexpr const char* INSTAGRAM_LINK = "https://photos.example/quillmoorgames";
    static constexpr const char* TWITTER_LINK = "https://shortposts.example/quillmoorgames";
    static constexpr const char* YOUTUBE_LINK = "https://videos.example/quillmoorgames";
    static constexpr int VISIT_REWARD = 50;

    engine::Ref<SocialMediaVisitPanel> visitedFacebookPanel, visitedInstagramPanel, visitedTwitterPanel,
        visitedYoutubePanel;

    bool HasPostedPromotionLinkBefore() const { return hasPostedPromotionLinkBefore; }
    bool HasVisitedFacebook() const { return hasVisitedFacebook; }
    bool HasVisitedInstagram() const { return hasVisitedInstagram; }
    bool HasVisitedTwitter() const { return hasVisitedTwitter; }
    bool HasVisitedYoutube() const { return hasVisitedYoutube; }

    void FacebookLink();
    void InstagramLink();
    void TwitterLink();
    void YoutubeLink();
    void YoutubeFreePrizeLink();
    void InstagramFreePrizeLink();
    void TwitterFreePrizeLink();

    void IssueFBLoginReward();
    void AllocateLevelUpPrize();
    // Pays the visit reward when the page was not visited before; the page counts as visited
    // afterwards, which is the answer.
    bool ClaimVisitReward(bool visitedBool, const char* visitedKey);
    void SetVisitRewards();
    void UpdateVisitedCheckboxes();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void Visit(const char* link, bool& visited, const char* key);
    void Open(const char* link);

    engine::Ref<FacebookController> fbController;
    engine::Ref<OversightModel> oversightModel;
    bool hasPostedPromotionLinkBefore = false;
    bool hasVisitedFacebook = false, hasVisitedInstagram = false, hasVisitedTwitter = false, hasVisitedYoutube = false;
    engine::Subscription loginReward;
    engine::Subscription promotionalPost;
};

}
