/*
 * Plays the feedback question, the rating panel, the store links and the promotion screens in a
 * booted main scene. Tests of the question start with BootAsker, which loads the scene, puts in a
 * mock clock and subscribes two counters. They then execute the buttons' click handlers directly
 * and compare the counters, the stored answer and the opened pages with what each path should
 * leave. Dialogs and panels appear and vanish over time, so the tests run the world between taps
 * wherever an object must first come in or go.
 */
#include "tests/online/SocialFixture.h"

#include "core/time/MockTimeProvider.h"
#include "core/time/TimeProvider.h"
#include "online/feedback/EarlyFeedbackAsker.h"
#include "online/feedback/GamePromoDisplay.h"
#include "online/feedback/MoreGamesData.h"
#include "online/feedback/MoreGamesTab.h"
#include "online/feedback/RateUsPanel.h"
#include "mainscene/shell/MenuUI.h"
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

// The callbacks capture this fixture, so both subscriptions are kept as members beside the
// counters they raise. Members here are destroyed before the base's world, which means the
// subscriptions go before the scene they listen to.
struct Feedback : SocialScene {
    std::shared_ptr<QuillmoorGames::MockTimeProvider> clock;
    int finished = 0, prizes = 0;
    engine::Subscription f, p;

    // Boot comes first because Asker() searches the loaded scene and dereferences what it finds.
    // The mock clock goes in only after the boot, and from then on a test moves the date through
    // clock.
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
        // Taking back() relies on later dialogs being listed last. That matters after a no, when
        // the answered question may still be hiding while the apology is already up.
        auto dialogs = engine::Object::FindObjectsOfType<DialogPanel>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    // Runs the click handlers without any touch input. A failed assertion returns from Tap alone,
    // so the calling test is marked failed but carries on with its next line.
    void Tap(const engine::Ref<engine::ui::UIButton>& button) {
        ASSERT_TRUE(button);
        button->onClick.Execute();
    }
    // Each call moves the clock one more day and may open a dialog, so two calls in a test would
    // end two days on.
    bool AskedAfterADay() {
        clock->AddDays(1);
        return Asker().DisplayFeedbackDialog();
    }
};

TEST_F(Feedback, NobodyIsAskedOnTheirFirstDayOfPlay) {
    BootAsker();
    // The start date is kept as text in the protected prefs, and FromStorage gives an empty result
    // for text it can't read, so it is asserted before use.
    const auto stored = engine::DateText::FromStorage(world.rt.GetProtectedPrefs().GetString("DateStartedPlaying"));
    ASSERT_TRUE(stored);
    // Date() drops the time of day, so equality holds only when the stored time is midnight. Whole
    // days can then be counted whatever the hour of first play.
    EXPECT_EQ(*stored, stored->Date()) << "stored at midnight";
    EXPECT_FALSE(Asker().DisplayFeedbackDialog());
    EXPECT_TRUE(AskedAfterADay());
}

TEST_F(Feedback, AnUnreadableStartDateCountsTodayAsTheFirstDay) {
    // Planted before the boot so that the game meets the bad text when it starts. The year-first
    // form is one the storage reader rejects.
    world.rt.GetProtectedPrefs().SetString("DateStartedPlaying", "2026-12-01");
    BootAsker();
    EXPECT_FALSE(Asker().DisplayFeedbackDialog());
    // The bad text has been replaced by a date that can be read, so the next day's check has a
    // real start to count from.
    EXPECT_TRUE(engine::DateText::FromStorage(world.rt.GetProtectedPrefs().GetString("DateStartedPlaying")));
}

TEST_F(Feedback, NoThenOkRecordsTheAnswerAndEnds) {
    BootAsker();
    Asker().AskForFeedback();
    auto* question = Dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->header->UiLabel()->text(), "Hi!");
    Tap(question->button1);  // no
    // The answer is stored by the no itself, while the apology is still to be dismissed.
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
    auto* sorry = Dialog();
    // The apology must be a new dialog, not the question with its text changed; the checks below
    // would otherwise read the wrong panel.
    ASSERT_NE(sorry, question);
    EXPECT_EQ(sorry->header->UiLabel()->text(), "Sorry to hear that");
    Tap(sorry->button1);  // ok
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(prizes, 0);
    // Time alone would allow the question by now, so it is the recorded answer that holds it back.
    EXPECT_FALSE(AskedAfterADay());
}

TEST_F(Feedback, ClosingTheQuestionRecordsNothing) {
    BootAsker();
    Asker().AskForFeedback();
    world.Frames(1);  // a dialog's close button closes it from its first frame on
    Tap(Dialog()->closeButton);
    // Closing still ends the feedback for whoever listens. Only the answer is left out, which is
    // why the question can return a day later.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
    EXPECT_TRUE(AskedAfterADay());
}

// After a no, the apology ends the feedback by either of its ways out, its Ok or its close
// button: what opened the question hears the end once, and the answer stays recorded.
TEST_F(Feedback, EveryWayOutOfTheApologyEndsTheFeedback) {
    // Pointers to members let one loop press a different button of whichever dialog is up, through
    // sorry->*way.button.
    const struct {
        const char* way;
        engine::Ref<engine::ui::UIButton> DialogPanel::*button;
    } ways[] = {{"Ok", &DialogPanel::button1}, {"Close", &DialogPanel::closeButton}};
    BootAsker();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Asker().AskForFeedback();
        world.RunFor(1.0);
        Tap(Dialog()->button1);  // no
        // Takes the apology past its first frame, from which its close button works.
        world.RunFor(1.0);
        auto* sorry = Dialog();
        ASSERT_NE(sorry, nullptr);
        ASSERT_EQ(sorry->header->UiLabel()->text(), "Sorry to hear that");
        Tap(sorry->*way.button);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(prizes, 0);
        EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
        // The dialog is destroyed after it has hidden, so time must pass before the search finds
        // none. The counter is read again afterwards to catch a second event raised by the hiding.
        world.RunFor(1.5);
        EXPECT_EQ(engine::Object::FindObjectOfType<DialogPanel>(), nullptr) << "gone once hidden";
        EXPECT_EQ(finished, 1) << "the end is heard once";
        // Both passes share one scene. Without these resets the second would start with the count
        // at 1 and the answer already recorded.
        finished = 0;
        world.rt.GetArrayPrefs().SetBool("FeedbackGiven", false);
    }
}

TEST_F(Feedback, YesBringsTheRatingPanelASecondLaterAndThePrizeOnce) {
    BootAsker();
    Asker().AskForFeedback();
    Tap(Dialog()->button2);  // yes
    // The panel is the window from the yes on, and comes in a second later.
    auto* panel = engine::Object::FindObjectOfType<RateUsPanel>();
    ASSERT_NE(panel, nullptr);
    // The panel object exists from the yes on, so its presence proves nothing. It counts as
    // showing once at least one of its direct children is active.
    const auto shows = [panel] {
        for (int i = 0; i < panel->transform().childCount(); ++i)
            if (panel->transform().GetChild(i)->gameObject().activeSelf()) return true;
        return false;
    };
    world.RunFor(0.9);
    EXPECT_FALSE(shows());
    // 0.9 + 0.5 = 1.4 s after the yes, past the one second delay; the check before it, at 0.9 s,
    // falls just short.
    world.RunFor(0.5);
    EXPECT_TRUE(shows());
    world.RunFor(0.5);
    panel->RateUs();
    panel->Close();
    // Rating and then closing are both ways to finish with the panel, yet together they give one
    // prize.
    EXPECT_EQ(prizes, 1);
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool("FeedbackGiven"));
    // The test sets no installer name, and the Play page is what opens then.
    EXPECT_EQ(Opened().back(), RateUsPanel::PLAY_PAGE);
    world.RunFor(1);
    EXPECT_EQ(engine::Object::FindObjectOfType<RateUsPanel>(), nullptr) << "destroyed once hidden";
}

TEST_F(Feedback, TheLinksFollowTheInstaller) {
    // promoLink is an index into FernhollowLinks(), so each row ties one installer to both the
    // rating page and the download link.
    const struct {
        const char* installer;
        const char* ratePage;
        int promoLink;
    } cases[] = {{"com.android.vending", RateUsPanel::PLAY_PAGE, 1}, {"com.amazon.venezia", RateUsPanel::AMAZON_PAGE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installer);
        // This test needs no booted scene, only the fixture's runtime. The installer name is set
        // before the link is opened and the card filled, and each pass makes a new card and button
        // so no handler carries over.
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
    // The grid has to be assigned before the first frame, because the tab fills it on starting.
    tab.gamesGrid = engine::Ref<engine::ui::UIGrid>(&gridObject.AddComponent<engine::ui::UIGrid>());
    // A leftover child that the tab must clear: the count of 1 below would be 2 if it stayed.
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

// The button opens the main view's own menu.
TEST_F(Feedback, TheMoreGamesButtonOpensTheMenu) {
    Boot();
    auto* menu = engine::Object::FindObjectOfType<MainScene::MenuUI>();
    ASSERT_NE(menu, nullptr) << "the main view's own menu";
    int menuShown = 0;
    // Kept in a local so the subscription lasts through the click and ends with the test, before
    // menuShown goes out of scope.
    auto shown = menu->MenuShown.Subscribe([&] { ++menuShown; });
    auto* button = engine::GameObject::Find("UI Root/MenuGroup/MoreGames");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<QuillmoorGames::MoreGamesButton>(), nullptr);
    button->GetComponent<engine::ui::UIButton>()->onClick.Execute();
    // The event and the state are checked apart, as a menu could announce itself without staying
    // open.
    EXPECT_EQ(menuShown, 1);
    EXPECT_TRUE(menu->showing());
}

}
