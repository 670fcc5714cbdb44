#include "tests/crawler/CrawlOptions.h"
#include "tests/crawler/Crawler.h"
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
                 "tap QuestAchievedClaimButton", "wait 3", "tap #4", "wait 4", "tap #3", "wait 4", "tap LevelUpOkButton",
                 "wait 4", "tap PlayerXPBar", "wait 3", "tap CloseLevelProgress", "wait 3", "tap ShopButton", "wait 3"}});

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

// One move deep from the step's own screen, without the walk along the tutorial's way.
crawler::WalkLimits OneMove() {
    crawler::WalkLimits limits = crawler::CrawlOptions::ShortWalk();
    limits.preset = crawler::WalkPreset::Custom;
    limits.depth = 1;
    limits.stepLeads = 0;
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
