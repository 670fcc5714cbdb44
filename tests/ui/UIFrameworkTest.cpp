/*
 * Tests how the UI framework moves panels in and out and how it shows toasts, mostly by counting
 * frames around the moment something must change. A move is requested once and then carried out
 * over later frames: items come up or go down in order, with waits that depend on their tweens,
 * and a newer request overrides an older one for the items it covers. Skip lists, held-back items
 * and nested items change which objects take part. The toast tests follow a single info item
 * through request, display time and closing.
 */
#include "tests/ui/UISceneFixture.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "ui/ButtonChecks.h"
#include "ui/DigDeeper.h"

#include <vector>

namespace uitest {
namespace {

using engine::Ref;
using QuillmoorGames::Stallwend::ButtonChecks;
using QuillmoorGames::Stallwend::DigDeeper;
using QuillmoorGames::Stallwend::SkipList;

// A panel of four items: A (scale and alpha tweens), B (no tweens), C (held back by
// ButtonChecks) and D (DigDeeper, with children D1 and D2 that have scale tweens).
class PanelTest : public UIScene {
protected:
    Ref<GameObject> panel, a, b, c, d, d1, d2;

    void SetUp() override {
        // The panel is built in this callback, so it has to be assigned before Load() is called.
        extra = [this] {
            GameObject& p = GameObject::Create("Panel", &UIRoot().transform());
            panel = p;
            // The two flags ask for a scale tween and an alpha tween, in that order.
            a = Item(p, "A", true, true);
            b = Item(p, "B", false, false);
            c = Item(p, "C", true, false);
            c->AddComponent<ButtonChecks>().disableButton = true;
            d = Item(p, "D", true, false);
            d->AddComponent<DigDeeper>();
            d1 = Item(*d, "D1", true, false);
            d2 = Item(*d, "D2", true, false);
        };
        Load();
    }
    // Needs the tween to be enabled as well as pointing forward, so an item whose tween has not
    // been started does not count. An item without a scale tween gives false.
    static bool Forward(const Ref<GameObject>& o) {
        auto* t = o->GetComponent<engine::ui::TweenScale>();
        return t && t->enabled() && t->playingForward();
    }
    // Leaves out the enabled check, so a tween that has already finished its way back still counts
    // as reversing.
    static bool Reversing(const Ref<GameObject>& o) {
        auto* t = o->GetComponent<engine::ui::TweenScale>();
        return t && !t->playingForward();
    }
};

TEST_F(PanelTest, ShowActivatesItemsAfterTheDelayAndPassesOverSkippedAndHeldBackItems) {
    Framework().MoveIn(*panel, 0.25f, SkipList{{b}});
    EXPECT_FALSE(Framework().canChangeGUI);
    // The 0.25 s delay is crossed between frame 14 and frame 15, which fits 60 frames a second.
    game.RunFrames(14);
    EXPECT_FALSE(a->activeSelf());
    game.RunFrames(1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(Forward(a));
    EXPECT_EQ(a->GetComponent<engine::ui::TweenScale>()->duration, 0.25f);
    EXPECT_TRUE(a->GetComponent<engine::ui::UIBoxCollider>()->enabled());
    // A has an alpha tween: the next item waits popDelay.
    EXPECT_FALSE(d->activeSelf());
    game.RunFrames(3);
    EXPECT_FALSE(b->activeSelf()) << "skipped by the list";
    EXPECT_FALSE(c->activeSelf()) << "held back by ButtonChecks";
    EXPECT_TRUE(d->activeSelf());
    EXPECT_TRUE(d1->activeSelf());
    EXPECT_TRUE(d2->activeSelf());
    EXPECT_TRUE(Forward(d1));
    EXPECT_TRUE(Framework().canChangeGUI);
}

TEST_F(PanelTest, ItemsWithoutAlphaTweensComeUpInOneFrame) {
    // B and C are not on a skip list here, and the delay is zero. What separates the items is the
    // wait after A, which has the panel's single alpha tween; B and D then follow together.
    Framework().MoveIn(*panel, 0.0f);
    game.RunFrames(2);
    EXPECT_TRUE(a->activeSelf());
    game.RunFrames(2);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(d->activeSelf());
    EXPECT_TRUE(d2->activeSelf());
}

TEST_F(PanelTest, HideWithoutListDeactivatesEveryItemAfterTheTweensHadTheirTime) {
    UIFramework::ActivateArray(*panel);
    // D1 and D2 are children of D and not items of the panel, so they are switched on separately.
    d1->SetActive(true);
    d2->SetActive(true);
    Framework().MoveOut(*panel);
    // D's children reverse before D itself, one stagger wait after each scale tween.
    EXPECT_TRUE(Reversing(a));
    EXPECT_FALSE(Reversing(d1));
    // The collider goes off with the request, before any frame has run.
    EXPECT_FALSE(a->GetComponent<engine::ui::UIBoxCollider>()->enabled());
    // One stagger wait lasts 0.05 s, or 3 frames. A reverses at frame 0, D1 at 3, D2 at 6 and D at
    // 9.
    game.RunFrames(3);
    EXPECT_TRUE(Reversing(d1));
    EXPECT_FALSE(Reversing(c)) << "held back: no tween";
    game.RunFrames(9);
    EXPECT_TRUE(Reversing(d));
    // Four stagger waits (A, D1, D2, D): deactivation 0.25 + 0.2 s after the loop.
    game.RunFrames(26);
    // The loop ends after four waits, at frame 12, and the remaining 0.45 s are 27 frames, so the
    // items go off at frame 39. So far 3 + 9 + 26 = 38 frames have run.
    EXPECT_TRUE(a->activeSelf());
    game.RunFrames(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf()) << "a hide without list also deactivates held-back items";
    EXPECT_FALSE(d->activeSelf());
    EXPECT_TRUE(Framework().canChangeGUI);
}

TEST_F(PanelTest, HideWithEmptyListReversesButLeavesItemsActive) {
    UIFramework::ActivateArray(*panel);
    // The list is present but empty, which is not the same as passing none: the tweens still
    // reverse, but the final deactivation is left out. Two seconds are far more than the 0.45 s a
    // hide without a list needs.
    Framework().MoveOut(*panel, SkipList{std::vector<Ref<GameObject>>{}});
    EXPECT_TRUE(Reversing(a));
    game.RunFor(2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(PanelTest, HidePlaysNoTweenOnInactiveItemButStillDeactivatesAtTheEnd) {
    a->SetActive(true);
    Framework().MoveOutNoDelay(*panel);
    EXPECT_TRUE(Reversing(a));
    EXPECT_FALSE(Reversing(d)) << "D is inactive";
    EXPECT_FALSE(d->GetComponent<engine::ui::UIBoxCollider>()->enabled());
    // With no stagger the items go off 0.25 s after the request, about frame 15. The checks at 14
    // and 16 frames leave one frame of room on each side.
    game.RunFrames(14);
    EXPECT_TRUE(a->activeSelf());
    game.RunFrames(2);
    EXPECT_FALSE(a->activeSelf()) << "no stagger: tweenDuration after the loop";
}

// From a hide's request to its end nothing in the items it takes out answers (a control inside an
// item, or inside a DigDeeper child), though they are still drawn: a view left, a panel closed. A
// show asked for meanwhile brings them back at once; a skipped item is not taken out at all.
TEST_F(PanelTest, NothingInItemsOnTheirWayOutAnswersUntilTheHideEndsOrAShowBringsThemBack) {
    const Ref<GameObject> inA = &GameObject::Create("BuyInA", &a->transform());
    const Ref<GameObject> inD1 = &GameObject::Create("BuyInD1", &d1->transform());
    const Ref<GameObject> inB = &GameObject::Create("BuyInB", &b->transform());
    auto& events = engine::ui::UIEvents::Current();
    Framework().MoveIn(*panel, 0.0f);
    game.RunFor(0.5);
    // Without this the later checks could pass simply because the control had not been reachable
    // in the first place.
    ASSERT_TRUE(events.Reaches(*inA));

    Framework().MoveOut(*panel, SkipList{{b}});
    EXPECT_TRUE(a->activeSelf()) << "still drawn";
    EXPECT_FALSE(events.Reaches(*inA));
    EXPECT_FALSE(events.Reaches(*inD1));
    EXPECT_TRUE(events.Reaches(*inB)) << "the skipped item stays";
    // Six frames are 0.1 s, so the hide is still under way when the show is asked for.
    game.RunFrames(6);
    EXPECT_FALSE(events.Reaches(*inA)) << "all the way out";
    Framework().MoveIn(*panel, 0.25f);
    // Checked before any frame runs: the controls answer again from the request on, although the
    // show still has its 0.25 s delay ahead of it.
    EXPECT_TRUE(events.Reaches(*inA)) << "brought back from the show's request";
    EXPECT_TRUE(events.Reaches(*inD1));

    game.RunFor(0.5);
    Framework().MoveOut(*panel);
    game.RunFor(2);
    EXPECT_FALSE(a->activeSelf());
    // Switching the item on by hand, without a show, proves that the block on its controls was
    // lifted when the hide ended and does not need a new MoveIn to clear it.
    a->SetActive(true);
    EXPECT_TRUE(events.Reaches(*inA)) << "a hide that has ended shuts nothing";
}

TEST_F(PanelTest, PanelReopenedWhileItsHideRunsStaysUp) {
    Framework().MoveIn(*panel, 0.0f);
    game.RunFor(0.5);
    Framework().MoveOut(*panel);
    // Asked for in the same frame as the hide, so the order of the two calls alone decides. The
    // pending deactivation of the earlier hide must not take effect later.
    Framework().MoveIn(*panel, 0.0f);
    game.RunFor(2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(d->activeSelf());
    for (const auto* item : {&a, &d, &d1}) {
        auto* scale = (*item)->GetComponent<engine::ui::TweenScale>();
        // Being active is not enough: a tween left partway by the hide would leave the item drawn
        // at the wrong scale. D1 is included because it is reached through D and not through the
        // panel's own list.
        EXPECT_TRUE(scale->playingForward() && scale->tweenFactor() == 1.0f) << (*item)->name;
    }
    // A later hide still closes it.
    Framework().MoveOut(*panel);
    game.RunFor(2);
    EXPECT_FALSE(a->activeSelf());
}

// Two panels of two items each; the first item of each has scale and alpha tweens (so a show
// waits between the items), the second a scale tween only.
class LaterMoveTest : public UIScene {
protected:
    enum class Move { In, Out, OutNoDelay, InGroup, OutGroup, SwitchOn, SwitchOff, SwitchOffGroup };
    struct Step {
        double at;  // seconds after the first step
        Move move;
        // Read for In and InGroup; the other moves ignore it.
        float delay = 0;
    };
    struct Case {
        const char* name;
        // Must hold at least one step, in rising order of time, because the last one is read with
        // back() and the run advances by the difference between neighbours.
        std::vector<Step> steps;
        bool shown;  // how every item ends
    };

    Ref<GameObject> p, q;

    void SetUp() override {
        extra = [this] {
            for (auto* panel : {&p, &q}) {
                GameObject& made = GameObject::Create(panel == &p ? "P" : "Q", &UIRoot().transform());
                *panel = made;
                Item(made, "First", true, true);
                Item(made, "Second", true, false);
            }
        };
        Load();
    }
    void Do(const Step& step) {
        // Single moves act on P alone, while group moves act on both panels.
        const std::vector<GameObject*> group{p.Get(), q.Get()};
        switch (step.move) {
        case Move::In: Framework().MoveIn(*p, step.delay); break;
        case Move::Out: Framework().MoveOut(*p); break;
        case Move::OutNoDelay: Framework().MoveOutNoDelay(*p); break;
        case Move::InGroup: Framework().MoveInGroup(group, step.delay); break;
        case Move::OutGroup: Framework().MoveOutGroup(group); break;
        case Move::SwitchOn: UIFramework::ActivateArray(*p); break;
        case Move::SwitchOff: UIFramework::DeactivateArray(*p); break;
        case Move::SwitchOffGroup: UIFramework::DeactivateGroup(group); break;
        }
    }
    // Tells whether Q was touched by the case. If not, Q stays off from the reset and its items
    // must not be compared with the expected result.
    bool Grouped(const Case& c) const {
        for (const Step& step : c.steps)
            if (step.move == Move::InGroup || step.move == Move::OutGroup || step.move == Move::SwitchOffGroup)
                return true;
        return false;
    }
    // An instant switch leaves the tweens where they are.
    static bool EndsSwitched(const Case& c) {
        const Move last = c.steps.back().move;
        return last == Move::SwitchOn || last == Move::SwitchOff || last == Move::SwitchOffGroup;
    }
};

// Whichever move of a panel or a group was asked for last decides, whether an earlier one is
// still waiting for its delay or under way: a take-out cancels a bring-in that has not come
// up yet (a power-up button taken 0.1 s before the race resets), and a bring-in keeps a panel
// up that a take-out under way would switch off. An instant switch on or off counts as a move.
TEST_F(LaterMoveTest, TheLatestMoveOfAnItemDecidesHowItEnds) {
    using M = Move;
    // The times are chosen around a take-out of two staggered items, which by the frame counts of
    // the hide test lasts 0.1 + 0.25 + 0.1 = 0.45 s. A take-out asked for at 1 s therefore ends at
    // 1.45 s: a bring-in at 1.1 s with a 0.25 s delay comes up at 1.35 s, while it still runs, and
    // one with a 2 s delay comes up at 3.1 s, well after it.
    const Case cases[] = {
        {"a take-out while the bring-in waits for its delay", {{0, M::In, 0.25f}, {0.1, M::Out}}, false},
        {"a take-out without stagger while the bring-in waits", {{0, M::In, 0.25f}, {0.1, M::OutNoDelay}}, false},
        {"a take-out long before a slow bring-in comes up", {{0, M::In, 2}, {0.5, M::Out}}, false},
        {"a take-out while the bring-in is under way", {{0, M::In, 0}, {0, M::Out}}, false},
        {"a group's take-out while its bring-in waits", {{0, M::InGroup, 0.25f}, {0.1, M::OutGroup}}, false},
        {"a group's take-out while its bring-in is under way", {{0, M::InGroup, 0}, {0, M::OutGroup}}, false},
        {"a bring-in while the take-out is under way", {{0, M::In, 0}, {1, M::Out}, {1.05, M::In, 0}}, true},
        {"a bring-in that waits while the take-out runs", {{0, M::In, 0}, {1, M::Out}, {1.1, M::In, 0.25f}}, true},
        {"a bring-in that comes up after the take-out ended", {{0, M::In, 0}, {1, M::Out}, {1.1, M::In, 2}}, true},
        {"a group's bring-in while its take-out runs", {{0, M::InGroup, 0}, {1, M::OutGroup}, {1.1, M::InGroup, 0.25f}},
         true},
        {"the last of a bring-in, a take-out and a bring-in", {{0, M::In, 2}, {0.1, M::Out}, {0.2, M::In, 0.25f}}, true},
        {"the last of a take-out, a bring-in and a take-out",
         {{0, M::In, 0}, {1, M::Out}, {1.05, M::In, 0.25f}, {1.1, M::Out}}, false},
        {"a switch-off while the bring-in waits for its delay", {{0, M::In, 0.25f}, {0.1, M::SwitchOff}}, false},
        {"a group's switch-off while its bring-in waits", {{0, M::InGroup, 0.25f}, {0.1, M::SwitchOffGroup}}, false},
        {"a switch-on while the take-out is under way", {{0, M::In, 0}, {1, M::Out}, {1.05, M::SwitchOn}}, true},
        {"a bring-in after a switch-off", {{0, M::SwitchOff}, {0.1, M::In, 0.25f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts both panels into the same state before each case. As an instant switch counts as a
        // move, it also overrides whatever the previous case left pending.
        for (const auto* panel : {&p, &q}) UIFramework::DeactivateArray(**panel);
        double now = 0;
        for (const Step& step : c.steps) {
            // Step times count from the start of the case, so the game runs just the gap: steps at
            // 0, 1 and 1.05 run it for 0, 1 and 0.05 s.
            game.RunFor(step.at - now);
            now = step.at;
            Do(step);
        }
        // Covers the slowest ending, a bring-in whose 2 s delay starts at the last step, and
        // leaves another second for the stagger and the tweens.
        game.RunFor(3);
        for (const auto* panel : {&p, &q}) {
            if (*panel == q && !Grouped(c)) continue;
            for (int i = 0; i < 2; ++i) {
                GameObject& item = (*panel)->transform().GetChild(i)->gameObject();
                SCOPED_TRACE((*panel)->name + "/" + item.name);
                EXPECT_EQ(item.activeSelf(), c.shown);
                // Tween positions matter for items that were moved in. Hidden items and those
                // switched on instantly keep whatever position their tweens had.
                if (!c.shown || EndsSwitched(c)) continue;
                auto* scale = item.GetComponent<engine::ui::TweenScale>();
                EXPECT_TRUE(scale->playingForward() && scale->tweenFactor() == 1.0f) << "fully in";
            }
        }
    }
}

// A group as the scene holds it: the panels still there move, one destroyed since or never set
// is passed over.
TEST_F(LaterMoveTest, AGroupOfReferencesMovesThePanelsStillThere) {
    using QuillmoorGames::Stallwend::UIGroup;
    Ref<GameObject> gone = GameObject::Create("Gone", &UIRoot().transform());
    Item(*gone, "Only", true, false);
    // The destroyed panel and the empty reference stand between P and Q, so Q moves only if the
    // loop carries on past both of them.
    const UIGroup group{p, gone, Ref<GameObject>{}, q};
    engine::Object::Destroy(gone.Get());
    // Starts both panels from off, so the items found active later were brought up by the group
    // move.
    UIFramework::DeactivateGroup(group);
    Framework().MoveInGroup(group, 0.25f);
    // A single move also has to accept an empty reference, and must not disturb the group move
    // requested just before it.
    Framework().MoveIn(Ref<GameObject>{}, 0.25f);
    game.RunFor(1);
    for (const auto* panel : {&p, &q})
        for (int i = 0; i < 2; ++i) EXPECT_TRUE((*panel)->transform().GetChild(i)->gameObject().activeSelf());
    Framework().MoveOutGroup(group);
    Framework().MoveOut(gone);
    game.RunFor(2);
    for (const auto* panel : {&p, &q})
        for (int i = 0; i < 2; ++i) EXPECT_FALSE((*panel)->transform().GetChild(i)->gameObject().activeSelf());
}

// A later move acts only on what it moves: an item it skips keeps the earlier move.
TEST_F(PanelTest, AnItemALaterMoveSkipsKeepsTheEarlierMove) {
    Framework().MoveIn(*panel, 0.25f);
    game.RunFor(0.1);
    // At 0.1 s nothing has come up yet. A hide with a list does not deactivate items at its end,
    // so D staying down means that its pending bring-in was cancelled, not that it came up and was
    // switched off again.
    Framework().MoveOut(*panel, SkipList{{a}});
    game.RunFor(2);
    EXPECT_TRUE(a->activeSelf()) << "skipped by the take-out: the bring-in still shows it";
    EXPECT_FALSE(d->activeSelf()) << "taken out before it came up";
    EXPECT_FALSE(d1->activeSelf());
}

TEST_F(PanelTest, ToggleButtonActivitySwitchesButtonsOfActiveObjectsOnly) {
    a->SetActive(true);
    auto& onA = a->AddComponent<engine::ui::UIButton>();
    // B stays inactive, so its button must keep its enabled state although it belongs to the same
    // panel.
    auto& onB = b->AddComponent<engine::ui::UIButton>();
    UIFramework::ToggleButtonActivity(*panel, false);
    EXPECT_FALSE(onA.isEnabled());
    EXPECT_TRUE(onB.isEnabled()) << "B is inactive";
}

class ToastTest : public UIScene {
protected:
    void SetUp() override { Load(); }
    // Relies on child order: the toast item is the first child of the info panel, and its label is
    // the first child of that item.
    GameObject& InfoItem() { return Framework().info->transform().GetChild(0)->gameObject(); }
    std::string InfoText() { return game.Label("UI Root/Info/InfoBackground/InfoLabel"); }
    std::string InfoLabelText() {
        return InfoItem().transform().GetChild(0)->GetComponent<engine::ui::UILabel>()->text();
    }
};

TEST_F(ToastTest, ShowsOneToastAtATimeAndClosesItAfterFourAndAHalfSecondsOfGameTime) {
    // The sound counts below are totals since this point, so sounds logged during loading must not
    // be included.
    engine::audio::AudioLog::Current().Clear();
    Framework().ShowInfo("InfoLabel_NotEnoughGems");
    EXPECT_EQ(InfoLabelText(), "Not enough gems!");
    EXPECT_EQ(engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "showInfo"), 1);
    game.RunFor(0.25);
    EXPECT_TRUE(InfoItem().activeSelf());
    Framework().ShowInfo("InfoLabel_RaceEnergyReq");
    EXPECT_EQ(InfoLabelText(), "Not enough gems!") << "a second request is dropped";
    // Both ways of playing the clip are added up, so the dropped request must not have made a
    // sound by either of them.
    EXPECT_EQ(engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "showInfo") +
                  engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::OneShot, "showInfo"),
              1);
    // Together with the 0.25 s above this makes 4.45 s, just short of the toast's 4.5 s. The next
    // 0.1 s passes that limit, and a new toast is allowed from then on, while the item itself
    // still needs time to move out.
    game.RunFor(4.2);
    EXPECT_FALSE(Framework().canShowInfo());
    game.RunFor(0.1);
    EXPECT_TRUE(Framework().canShowInfo());
    game.RunFor(0.5);
    EXPECT_FALSE(InfoItem().activeSelf());
}

TEST_F(ToastTest, PausedGameKeepsTheToastUp) {
    game.runtime().GetTime().SetTimeScale(0);
    Framework().ShowInfo("InfoLabel_NotEnoughGems");
    // More than twice the toast's display time, but with a time scale of 0 no game time passes, so
    // neither the item nor canShowInfo may change.
    game.RunFor(10);
    EXPECT_TRUE(InfoItem().activeSelf());
    EXPECT_FALSE(Framework().canShowInfo());
    game.runtime().GetTime().SetTimeScale(1);
    // The full 4.5 s are still to run after the pause, which leaves 0.5 s for the item to close.
    game.RunFor(5);
    EXPECT_FALSE(InfoItem().activeSelf());
}

TEST_F(ToastTest, ToastAskedForWhileThePreviousOneClosesIsShown) {
    Framework().ShowInfo("InfoLabel_NotEnoughGems");
    // Lands in the short gap after the toast's 4.5 s, when a new request is already accepted but
    // the old item is still moving out.
    game.RunFor(4.55);
    ASSERT_TRUE(Framework().canShowInfo());
    Framework().ShowInfo(engine::l10n::Parameter{"RequiredEnergy", "16"}, "InfoLabel_RaceEnergyReq");
    // Long enough for the old closing to have ended. Both toasts use the same item, so a
    // deactivation left over from the first would have hidden the second.
    game.RunFor(1.0);
    EXPECT_TRUE(InfoItem().activeSelf());
    EXPECT_EQ(InfoLabelText(), "You need 16 energy to race");
    // Now 5.5 s after the second request, so the second toast has had its own full time and has
    // closed.
    game.RunFor(4.5);
    EXPECT_FALSE(InfoItem().activeSelf());
}

TEST_F(ToastTest, MissingTermShowsAsItsOwnText) {
    // There is no translation under this key, so the key itself becomes the label's text and the
    // toast is not left empty.
    Framework().ShowInfo("Saddle up!");
    EXPECT_EQ(InfoLabelText(), "Saddle up!");
}

}
}
