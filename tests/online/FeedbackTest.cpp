#include "tests/online/SocialFixture.h"

#include "core/time/MockTimeProvider.h"
#include "core/time/TimeProvider.h"
#include "online/feedback/EarlyFeedbackAsker.h"
#include "online/feedback/GamePromoDisplay.h"
#include "online/feedback/MoreGamesData.h"
#include "online/feedback/MoreGamesTab.h"
#include "online/feedback/RateUsPanel.h"
#include "mainscene/shell/MainViewShell.h"
#include "online/feedback/MoreGamesButton.h"
#include "ui/DialogPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/device/DeviceInfo.h"
#include "engine/text/DateText.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

using namespace socialtest;
using namespace QuillmoorGames::Stallwend;

namespace {

struct Feedback : SocialScene {
    std::shared_ptr<QuillmoorGames::MockTimeProvider> clock;
    int finished = 0, prizes = 0;
    engine::Subscription f, p;

    void BootAsker() {
        Boot();
        clock = std::make_shared<QuillmoorGames::MockTimeProvider>();
        QuillmoorGames::TimeProvider::SetInstance(clock);
        auto& asker = Asker();
        f = asker.FeedbackFinished.Subscribe([this](EarlyFeedbackAsker&, const EventArgs&) { ++finished; });
        p = asker.GivePrize.Subscribe([this](EarlyFeedbackAsker&, const EventArgs&) { ++prizes; });
    }
    EarlyFeedbackAsker& Asker() { return Find<EarlyFeedbackAsker>(); }
    // The newest dialog on screen.
    DialogPanel* Dialog() {
        auto dialogs = engine::Object::FindObjectsOfType<DialogPanel>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    void Tap(const engine::Ref<engine::ui::UIButton>& button) {
        ASSERT_TRUE(button);
        button->onClick.Execute();
    }
    bool AskedAfterADay() {
        clock->AddDays(1);
        return Asker().DisplayFeedbackDialog();
    }
};

TEST_F(Feedback, NobodyIsAskedOnTheirFirstDayOfPlay) {
    BootAsker();
    const auto stored = engine::DateText::FromStorage(world.rt.GetProtectedPrefs().GetString("DateStartedPlaying"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, stored->Date()) << "stored at midnight";
    EXPECT_FALSE(Asker().DisplayFeedbackDialog());
    EXPECT_TRUE(AskedAfterADay());
}

TEST_F(Feedback, AnUnreadableStartDateCountsTodayAsTheFirstDay) {
    world.rt.GetProtectedPrefs().SetString("DateStartedPlaying", "2026-12-01");
    BootAsker();
    EXPECT_FALSE(Asker().DisplayFeedbackDialog());
    EXPECT_TRUE(engine::DateText::FromStorage(world.rt.GetProtectedPrefs().GetString("DateStartedPlaying")));
}

TEST_F(Feedback, NoThenOkRecordsTheAnswerAndEnds) {
    BootAsker();
    Asker().AskForFeedback();
    auto* question = Dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->header->UiLabel()->text(), "Hi!");
    Tap(question->button1);  // no
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
    auto* sorry = Dialog();
    ASSERT_NE(sorry, question);
    EXPECT_EQ(sorry->header->UiLabel()->text(), "Sorry to hear that");
    Tap(sorry->button1);  // ok
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(prizes, 0);
    EXPECT_FALSE(AskedAfterADay());
}

TEST_F(Feedback, ClosingTheQuestionRecordsNothing) {
    BootAsker();
    Asker().AskForFeedback();
    Tap(Dialog()->closeButton);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
    EXPECT_TRUE(AskedAfterADay());
}

TEST_F(Feedback, YesBringsTheRatingPanelASecondLaterAndThePrizeOnce) {
    BootAsker();
    Asker().AskForFeedback();
    Tap(Dialog()->button2);  // yes
    world.RunFor(0.9);
    EXPECT_EQ(engine::Object::FindObjectOfType<RateUsPanel>(), nullptr);
    world.RunFor(0.2);
    auto* panel = engine::Object::FindObjectOfType<RateUsPanel>();
    ASSERT_NE(panel, nullptr);
    world.RunFor(0.5);
    panel->RateUs();
    panel->Close();
    EXPECT_EQ(prizes, 1);
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
    EXPECT_EQ(Opened().back(), RateUsPanel::PLAY_PAGE);
    world.RunFor(1);
    EXPECT_EQ(engine::Object::FindObjectOfType<RateUsPanel>(), nullptr) << "destroyed once hidden";
}

TEST_F(Feedback, TheLinksFollowTheInstaller) {
    const struct {
        const char* installer;
        const char* ratePage;
        int promoLink;
    } cases[] = {{"com.android.vending", RateUsPanel::PLAY_PAGE, 1}, {"com.amazon.venezia", RateUsPanel::AMAZON_PAGE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installer);
        world.rt.Single<engine::device::DeviceInfo>().installerName = c.installer;
        RateUsPanel::OpenRateLink(world.rt);
        EXPECT_EQ(Opened().back(), c.ratePage);
        auto& card = engine::GameObject::Create("Card").AddComponent<QuillmoorGames::GamePromoDisplay>();
        auto& button = engine::GameObject::Create("Download").AddComponent<engine::ui::UIButton>();
        card.downloadButton = engine::Ref<engine::ui::UIButton>(&button);
        card.SetGameDetails(QuillmoorGames::MoreGamesData::Games()[0]);
        button.onClick.Execute();
        EXPECT_EQ(Opened().back(), QuillmoorGames::MoreGamesData::FernhollowLinks()[c.promoLink]);
    }
}

TEST_F(Feedback, ThePromotionTabShowsOneCardPerPromotedGame) {
    Boot();
    auto& tabObject = engine::GameObject::Create("PromotionTab");
    auto& tab = tabObject.AddComponent<QuillmoorGames::MoreGamesTab>();
    auto& gridObject = engine::GameObject::Create("Grid", &tabObject.transform());
    tab.gamesGrid = engine::Ref<engine::ui::UIGrid>(&gridObject.AddComponent<engine::ui::UIGrid>());
    engine::GameObject::Create("Old card", &gridObject.transform());
    world.Frames(1);  // the tab fills its grid when it starts
    auto& grid = tab.gamesGrid->transform();
    ASSERT_EQ(grid.childCount(), 1);
    auto* card = grid.GetChild(0)->gameObject().GetComponent<QuillmoorGames::GamePromoDisplay>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title->UiLabel()->text(), "Fernhollow");
    EXPECT_EQ(card->icon->spriteName, "icon_fernhollow");
    EXPECT_EQ(card->promoImage->spriteName, "crosspromo_fernhollow");
    EXPECT_EQ(card->description->UiLabel()->text(), "Build a village of your own in the forest of Fernhollow.");
}

// The main view as the promotion button calls it: only the menu's opening is counted.
class MenuOnlyShell : public engine::Behaviour, public MainScene::MainViewShell {
public:
    int menuShown = 0;
    void ShowMenuUI() override { ++menuShown; }
    void ShowQuestsUI() override {}
    void HideQuestsUI() override {}
    void ShowEventsUI() override {}
    void HideEventsUI() override {}
    void ShowClaimDropUI() override {}
    void HideClaimDropUI() override {}
    void HideMenuUI() override {}
    void ShowShopUI() override {}
    void HideStablesView() override {}
    void DisableCurrentGroup() override {}
    void EnableCurrentGroup() override {}
    bool InMainViewNoMenuShowing() const override { return true; }
    bool InHorseFollowView() const override { return false; }
    bool ShowingStableView() const override { return false; }
    engine::Event<>& QuestLogShown() override { return none; }
    engine::Event<>& ClaimQuestShown() override { return none; }
    engine::Event<>& ReturnedToMainViewUI() override { return none; }
    engine::Event<> none;
};

TEST_F(Feedback, TheMoreGamesButtonOpensTheMenu) {
    Boot();
    // The scene's own shell goes, so the button meets the counting one.
    for (auto* own : engine::Object::FindObjectsOfType<MainScene::MainViewShell>())
        engine::Object::Destroy(dynamic_cast<engine::Component*>(own));
    auto& shell = engine::GameObject::FindWithTag("Scripts")->AddComponent<MenuOnlyShell>();
    auto* button = engine::GameObject::Find("UI Root/MoreGames");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<QuillmoorGames::MoreGamesButton>(), nullptr);
    button->GetComponent<engine::ui::UIButton>()->onClick.Execute();
    EXPECT_EQ(shell.menuShown, 1);
}

}
