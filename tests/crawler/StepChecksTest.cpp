#include "tests/crawler/CrawlOptions.h"
#include "tests/crawler/Crawler.h"
#include "tests/crawler/PlantedLater.h"
#include "tests/support/ScriptCommands.h"
#include "tests/support/ScriptScreens.h"

#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventFrame.h"
#include "onboarding/steps/HorsePurchaseFrame.h"

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Transform.h>
#include <engine/ui/UIRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using crawler::Finding;
using crawler::FindingKind;

// The tutorial start and the way on from it to a step, as its plain run plays it.
crawler::StartProfile AtStep(const char* name, const std::vector<std::string>& way) {
    crawler::StartProfile start = *crawler::FindStart("tutorial");
    start.name = name;
    start.commands.insert(start.commands.end(), way.begin(), way.end());
    return start;
}

// The farming quest's step: the quest log open at its go button.
const std::vector<std::string> kToTheFarmingQuest = {"tapworld TutorialMarker", "wait 12", "tapworld 640 360", "wait 4",
                                                     "tap QuestsButton", "wait 3"};
// The purchase step: on through the farm, the feeding, the claims, the level panels and the shop.
const std::vector<std::string> kToThePurchase =
    test::Join({kToTheFarmingQuest,
                {"tap #4", "wait 5", "drag FarmFood_Apple AvailSlot1(Clone)", "wait 63", "tap CollectButton", "wait 3",
                 "tap QuestAchievedClaimButton", "wait 3", "tap #3", "wait 4", "drag FeedFood_Apple FeedDropZone", "wait 4",
                 "tap QuestAchievedClaimButton", "wait 3", "tap #4", "wait 4", "tap #3", "wait 8", "tap LevelUpOkButton",
                 "wait 4", "tap PlayerXPBar", "wait 3", "tap CloseLevelProgress", "wait 3", "tap ShopButton", "wait 3"}});
// The shop button's step: the same way but the shop button's tap and its wait.
const std::vector<std::string> kToTheShopButton(kToThePurchase.begin(), kToThePurchase.end() - 2);

// The object of that name under the transform, shown or not.
engine::GameObject* Named(const engine::Transform& under, std::string_view name) {
    for (int i = 0; i < under.childCount(); ++i) {
        engine::GameObject& child = under.GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (engine::GameObject* found = Named(child.transform(), name)) return found;
    }
    return nullptr;
}

// A step whose hold lets more through than it asks for: the farming quest's the quest log's close,
// the purchase step's every card of the shop (the other horses' buys with them); planted as the
// step starts, when what it works in is open.
crawler::GameSetup PlantHold(bool planted, std::string step) {
    return [planted, step](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([planted, step](engine::Scene& scene) {
            if (!planted || scene.name != "MainScene") return;
            for (TutorialEvent* event : engine::Object::FindObjectsOfType<TutorialEvent>())
                event->FrameStarted.Subscribe(*event, [event, step](const std::string&, int) {
                    TutorialEventFrame* frame = event->activeFrame.Get();
                    if (!frame || frame->name() != step) return;
                    if (auto* purchase = dynamic_cast<HorsePurchaseFrame*>(frame))
                        frame->liveWhileRunning.push_back(purchase->HorsePurchaseGrid);
                    else if (const auto* root = engine::ui::UIRoot::Current())
                        if (engine::GameObject* close = Named(root->transform(), "CloseQuestsButton"))
                            frame->liveWhileRunning.emplace_back(close);
                });
        });
    };
}

// A pause of the test's own between two steps, in which nothing holds the touches: the tutorial
// starts it as the step before it ends, and it ends itself half a second later, when the next step
// starts. It never runs, as a step would, so the crawler sees no step between the two.
class PlantedPause : public TutorialEventFrame {
public:
    void StartFrame() override {
        crawler::PlantedLater::After("PlantedPauseEnd", 0.5, [self = engine::Ref<TutorialEventFrame>(this)] {
            if (self) self->FrameEnded.Raise();
        });
    }
};

// The pause after the step of that name, planted or not: the next step's target (and the rest of
// the screen) answers during it, before that step runs.
crawler::GameSetup PlantPause(bool planted, std::string after) {
    return [planted, after](stallwend::app::Frontend& frontend) {
        return frontend.runtime().GetSceneManager().sceneLoaded.Subscribe([planted, after](engine::Scene& scene) {
            if (!planted || scene.name != "MainScene") return;
            for (TutorialEvent* event : engine::Object::FindObjectsOfType<TutorialEvent>()) {
                auto& steps = event->tutorialEventFrames;
                const auto at = std::find_if(steps.begin(), steps.end(), [&](const engine::Ref<TutorialEventFrame>& step) {
                    return step && step->name() == after;
                });
                if (at == steps.end()) continue;
                auto& pause = engine::GameObject::Create("PlantedPauseStep").AddComponent<PlantedPause>();
                steps.insert(at + 1, engine::Ref<TutorialEventFrame>(&pause));
                return;
            }
        });
    };
}

// One move deep from the step's own screen, without the walk along the tutorial's way and the
// taps after closes, which have tests of their own.
crawler::WalkLimits OneMove() {
    crawler::WalkLimits limits = crawler::CrawlOptions::ShortWalk();
    limits.preset = crawler::WalkPreset::Custom;
    limits.depth = 1;
    limits.stepLeads = 0;
    limits.closeGaps.clear();
    limits.stepGaps.clear();
    return limits;
}

std::vector<const Finding*> Of(const std::vector<Finding>& findings, FindingKind kind) {
    std::vector<const Finding*> of;
    for (const Finding& finding : findings)
        if (finding.kind == kind) of.push_back(&finding);
    return of;
}

// A step whose hold lets the open window's close through strands the tutorial at that close: the
// walk finds the stranded step with its path; without the plant the close answers nothing and the
// path cannot be played at all.
TEST(CrawlerStepFault, AHoldThatLetsTheWindowsCloseThroughStrandsTheStep) {
    const crawler::StartProfile start = AtStep("farming quest", kToTheFarmingQuest);
    const crawler::StartWalk walk = crawler::Crawler(OneMove(), PlantHold(true, "FarmQuestStep")).Walk(start);
    const auto stranded = Of(walk.findings, FindingKind::StrandedStep);
    ASSERT_EQ(stranded.size(), 1u) << "found: " << walk.findings.size();
    EXPECT_EQ(stranded[0]->path.front(), "tap CloseQuestsButton");
    EXPECT_EQ(stranded[0]->known, "");
    EXPECT_TRUE(test::ScreenHas(stranded[0]->detail, "FarmQuestStep")) << stranded[0]->detail;
    EXPECT_FALSE(test::ScreenHas(stranded[0]->screen, "QuestsTitle")) << "the log is closed\n" << stranded[0]->screen;

    const auto unplanted = crawler::Crawler(OneMove()).CheckPath(start, stranded[0]->path);
    ASSERT_EQ(unplanted.size(), 1u);
    EXPECT_EQ(unplanted[0].kind, FindingKind::Unreplayable) << unplanted[0].detail;
}

// A step that lets another buy through: the purchase step asks for the first card's horse, and the
// second card's buy, which its hold lets through, pays for another; the walk finds it spent outside
// the step, with its path, and without the plant that buy answers nothing.
TEST(CrawlerStepFault, AStepThatLetsAnotherBuyThroughSpendsOutsideIt) {
    const crawler::StartProfile start = AtStep("purchase", kToThePurchase);
    const crawler::StartWalk walk = crawler::Crawler(OneMove(), PlantHold(true, "HorsePurchaseStep")).Walk(start);
    const auto spent = Of(walk.findings, FindingKind::SpentOutsideStep);
    ASSERT_EQ(spent.size(), 1u) << "found: " << walk.findings.size();
    EXPECT_EQ(spent[0]->path.front(), "tap Buy 1");
    EXPECT_EQ(spent[0]->known, "");
    EXPECT_TRUE(test::ScreenHas(spent[0]->detail, "asks for Buy 0")) << spent[0]->detail;
    EXPECT_TRUE(test::ScreenHas(spent[0]->detail, "horseshoes ")) << spent[0]->detail;
    EXPECT_TRUE(test::ScreenHas(spent[0]->detail, "horses in the stables ")) << spent[0]->detail;
    for (const Finding& finding : walk.findings)
        EXPECT_TRUE(finding.kind == FindingKind::SpentOutsideStep) << KindName(finding.kind) << ": " << finding.detail;

    const auto unplanted = crawler::Crawler(OneMove()).CheckPath(start, spent[0]->path);
    ASSERT_EQ(unplanted.size(), 1u);
    EXPECT_EQ(unplanted[0].kind, FindingKind::Unreplayable) << unplanted[0].detail;
}

// A pause planted between the shop button's step and the purchase's: the shop's cards answer in
// it, the first card's buy (the purchase step's target) among them, before the purchase step runs.
// After the shop button's tap, the walk along the tutorial's way taps them a few frames on, and
// finds each with its path and what the buy spent; without the pause the purchase step takes the
// shop over from the tap, and nothing answers that it does not show it asks for.
TEST(CrawlerStepFault, AStepWhoseTargetAnswersBeforeTheStepRunsIsFoundWithItsPath) {
    const crawler::StartProfile start = AtStep("shop button", kToTheShopButton);
    crawler::WalkLimits limits = OneMove();
    limits.depth = 0;
    limits.stepLeads = 1;
    limits.stepGaps = crawler::WalkLimits().stepGaps;
    const crawler::StartWalk walk = crawler::Crawler(limits, PlantPause(true, "ShopButtonStep")).Walk(start);
    const auto late = Of(walk.findings, FindingKind::AnsweredAfterClose);
    const auto buy = std::find_if(late.begin(), late.end(), [](const Finding* f) { return crawler::LastTap(f->path) == "tap Buy 0"; });
    ASSERT_NE(buy, late.end()) << "found: " << late.size();
    EXPECT_EQ((*buy)->known, "");
    EXPECT_TRUE(test::ScreenHas((*buy)->detail, "Buy 0 answered after tap ShopButton ended ShopButtonStep, before the next step ran"))
        << (*buy)->detail;
    EXPECT_TRUE(test::ScreenHas((*buy)->detail, "against the move alone: horseshoes ")) << (*buy)->detail;
    ASSERT_GE((*buy)->path.size(), 4u);
    EXPECT_EQ((*buy)->path[0], "tap ShopButton");
    EXPECT_EQ((*buy)->path[1].rfind("frames ", 0), 0u) << (*buy)->path[1];
    EXPECT_EQ((*buy)->path[2], "tap Buy 0");
    EXPECT_EQ(walk.coverage.stepActions, 1);

    const crawler::StartWalk unplanted = crawler::Crawler(limits).Walk(start);
    EXPECT_EQ(unplanted.coverage.stepActions, 1);
    for (const Finding* finding : Of(unplanted.findings, FindingKind::AnsweredAfterClose))
        ADD_FAILURE() << finding->detail;
}

// The walk along the tutorial's own way goes on step by step, the step's own move at each, and
// tries at each of its states every control that answers there (the skip and the developer's tools
// at least); a way that does not come to the tutorial's end within its moves is a finding, which
// names the step it stopped at. (The short walk goes the whole way, to the first race and home.)
TEST(CrawlerStepWalk, TheTutorialsOwnWayGoesStepByStepAndAWayThatStopsShortIsAFinding) {
    crawler::WalkLimits limits = OneMove();
    limits.stepLeads = 6;
    const crawler::StartWalk walk = crawler::Crawler(limits).Walk(*crawler::FindStart("tutorial"));
    const crawler::Coverage& c = walk.coverage;
    EXPECT_EQ(c.steps, (std::vector<std::string>{"WalkStep", "EnergyStep", "QuestsButtonStep", "FarmQuestStep",
                                                 "PlantAppleStep"}));
    EXPECT_FALSE(c.stepsCompleted);
    EXPECT_GE(c.stepStates, static_cast<int>(c.steps.size()));
    EXPECT_GE(c.stepControls, 3 * c.stepStates) << "the skip and the developer's tools at least, at every state";
    const auto stranded = Of(walk.findings, FindingKind::StrandedStep);
    ASSERT_EQ(stranded.size(), 1u);
    EXPECT_TRUE(test::ScreenHas(stranded[0]->detail, "within 6 moves; its last step: ")) << stranded[0]->detail;
    for (const Finding& finding : walk.findings)
        EXPECT_EQ(finding.kind, FindingKind::StrandedStep) << KindName(finding.kind) << ": " << finding.detail;
}

}
