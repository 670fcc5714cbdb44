#include "tests/quests/StoryRunnerFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace storytest {
namespace {

using RacingScripts::Collectable;

class StoryRunner : public StoryRunnerScene {
protected:
    // Starts a quest as its go button would, without the log.
    void Start(int quest) {
        Runner().StartQuest(Quest(quest));
        game.RunFrames(2);
    }
    // Rides the own horse into every live potion or chest at these points.
    void Collect(int quest, std::initializer_list<int> points) {
        for (const int p : points) {
            ASSERT_NE(At<Collectable>(quest, p), nullptr) << "nothing to collect at point " << p;
            RideTo(Point(quest, p).position());
        }
    }
    std::vector<int> LivePickups(int quest) {
        std::vector<int> live;
        for (int i = 0; i < GroupSize(quest); ++i)
            if (auto* pickup = At<Collectable>(quest, i); pickup && !pickup->WasCollected()) live.push_back(i);
        return live;
    }
    // Walks a follower to the destination with the rider ahead of it, as leading it would.
    void Lead(int destination, double seconds = 20) {
        RideTo(Runner().destinations[static_cast<std::size_t>(destination)]->position());
        for (double t = 0; t < seconds && StoredCurrent() != StoryQuestsController::NO_CURRENT_STORY; t += 0.5)
            game.RunFor(0.5);
    }
};

// The main map carries a spawn group per quest with room for its amount, the six
// destinations, the finds' templates (each a pickup) and the heal sound.
TEST_F(StoryRunner, TheMapHoldsEveryQuestsPointsAndTheSixDestinations) {
    LoadMain();
    ASSERT_EQ(Runner().spawnPointGroups.size(), 19u);
    for (int id = 0; id < 19; ++id) EXPECT_GE(GroupSize(id), Quest(id)->ReqAmount) << "quest " << id;
    ASSERT_EQ(Runner().destinations.size(), 6u);
    for (const auto& place : Runner().destinations) EXPECT_TRUE(place);
    ASSERT_EQ(Runner().findItemPrefabs.size(), 2u);
    for (const auto& prefab : Runner().findItemPrefabs) {
        engine::GameObject* made = game.runtime().GetTemplates().Instantiate(prefab);
        ASSERT_NE(made, nullptr) << prefab;
        EXPECT_NE(made->GetComponent<Collectable>(), nullptr) << prefab;
        engine::Object::Destroy(*made);
    }
    EXPECT_TRUE(Runner().healSound);
    EXPECT_GE(engine::LayerMask::NameToLayer("Quest"), 0);
    EXPECT_EQ(Runner().GetComponent<MainViewCollectableUI>(), game.Find<MainViewCollectableUI>());
}

// Quest 0 from no story progress to its payment: go on its row stores the quest and one
// point, Fiona stands there with the marker at the big lake and the start text shows; the
// rider makes her rear and follow; at the lake the quest finishes, unlocks quest 1 and pays
// its 20 horse XP at once; the touch that closes the end text shows the reward and pays no more.
TEST_F(StoryRunner, TheFirstQuestFromNothingToItsPayment) {
    LoadMain();
    game.RunFrames(2);
    EXPECT_EQ(Runner().currentStoryIndex, StoryQuestsController::NO_CURRENT_STORY);
    OpenStoryTab();
    const auto rows = StoryRows();
    ASSERT_EQ(rows.size(), 19u);
    ASSERT_TRUE(Shows(rows[0]->goButton));
    ASSERT_TRUE(game.Tap(rows[0]->goButton->gameObject()));
    game.RunFrames(2);
    EXPECT_NE(std::find(Shell().calls.begin(), Shell().calls.end(), "hideQuests"), Shell().calls.end());

    EXPECT_EQ(StoredCurrent(), 0);
    const auto points = StoredPoints();
    ASSERT_EQ(points.size(), 1u);
    auto* fiona = At<FollowPlayer>(0, points[0]);
    ASSERT_NE(fiona, nullptr);
    EXPECT_EQ(fiona->FollowSpawnID, points[0]);
    EXPECT_EQ(fiona->FollowerIndex, 0);
    EXPECT_EQ(fiona->GetComponent<HorseInteractable>()->horseName, "Fiona");
    EXPECT_NE(Marker(StoryQuestsModel::bigLakeDestination), nullptr);
    EXPECT_EQ(DialogueTitle(), Translated("StoryQuestName_TakeFionaToLake"));
    EXPECT_EQ(DialogueText(), Translated("StoryQuestStartDesc_TakeFionaToLake"));
    EXPECT_EQ(fiona->gameObject().tag, "NPC");
    EXPECT_EQ(fiona->gameObject().layer(), engine::LayerMask::NameToLayer("Quest"));

    const int xpBefore = HorseXP();
    RideTo(fiona->transform().position() + engine::Vector3(1, 0, 0));
    EXPECT_TRUE(fiona->following());
    game.RunFrames(3);
    EXPECT_TRUE(fiona->GetComponentInChildren<engine::anim::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Rear"));
    Lead(StoryQuestsModel::bigLakeDestination);

    EXPECT_EQ(StoredCurrent(), StoryQuestsController::NO_CURRENT_STORY);
    EXPECT_EQ(StoredUnlocked(), 1);
    EXPECT_EQ(HorseXP(), xpBefore + 20) << "paid when it finishes, before any touch";
    EXPECT_EQ(DialogueText(), Translated("StoryQuestEndDesc_TakeFionaToLake"));
    EXPECT_EQ(Quest(0)->Progress, 1);

    game.RunFor(1.0);
    Touch();
    EXPECT_EQ(HorseXP(), xpBefore + 20) << "the touch shows the reward and pays nothing more";
    game.RunFor(0.5);
    EXPECT_TRUE(RewardRowShowing());
    EXPECT_EQ(Played("gainXP"), 1);
    EXPECT_EQ(Text(game.Find<MainViewCollectableUI>()->remainingTreasuresLabel),
              Translated("StoryQuestName_TakeFionaToLake") + " complete!");

    OpenStoryTab();
    const auto after = StoryRows();
    EXPECT_TRUE(Shows(after[0]->redoButton));
    EXPECT_FALSE(Shows(after[0]->goButton));
    // Unlocked now, but a level-1 player waits for level 2.
    EXPECT_TRUE(after[1]->questLevelReqLabel->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(after[1]->questLevelReqLabel->text(), "2");
}

// The touch that closes the end text brings the completion banner on screen for its 2 s.
TEST_F(StoryRunner, TheEndTextsTouchShowsTheCompletionBannerForAWhile) {
    LoadMain();
    game.RunFrames(2);
    Start(0);
    RideTo(At<FollowPlayer>(0, StoredPoints()[0])->transform().position());
    Lead(StoryQuestsModel::bigLakeDestination);
    ASSERT_EQ(StoredUnlocked(), 1);
    const std::string line =
        "label TreasureProgress: " + Translated("StoryQuestName_TakeFionaToLake") + " complete!";
    const auto onScreen = [&] {
        const auto lines = engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot());
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    game.RunFor(1.0);
    EXPECT_FALSE(onScreen());
    Touch();
    game.RunFor(0.75);
    EXPECT_TRUE(onScreen());
    game.RunFor(2.5);
    EXPECT_FALSE(onScreen()) << "it slides out again";
}

// The touch that closes a text is the box's own: a button under it is not pressed, by a finger
// on its spot or by a tap straight on it (as the front end taps), nor does the rider move; with
// the text gone the same finger presses the button.
TEST_F(StoryRunner, TheTouchThatClosesATextIsTakenByTheBox) {
    LoadMain();
    game.RunFrames(2);
    engine::GameObject& under = engine::GameObject::Create("UnderTheBox", &engine::GameObject::Find("UI Root")->transform());
    auto& sprite = under.AddComponent<engine::ui::UISprite>();
    sprite.size = {300, 200};
    sprite.depth = 30;
    under.AddComponent<engine::ui::UIBoxCollider>();
    int clicks = 0;
    under.AddComponent<engine::ui::UIButton>().onClick.Add([&] { ++clicks; });
    auto& input = game.runtime().Single<engine::input::Input>();
    const auto finger = [&](engine::Vector2 at) {
        input.InjectTouchDown(0, at);
        game.RunFrames(1);
        input.InjectTouchUp(0);
        game.RunFrames(2);
    };
    const auto textShown = [&] { return Dialogue().titleLabel->gameObject().activeInHierarchy(); };

    for (const engine::Vector2 at : {engine::Vector2(640, 360), engine::Vector2(200, 150)}) {
        SCOPED_TRACE(at.x);
        Runner().ShowQuestStartInfo(Quest(0));
        game.RunFor(1.5);
        ASSERT_TRUE(textShown());
        const engine::Vector3 riderAt = Rider().transform().position();
        finger(at);
        game.RunFor(1.0);
        EXPECT_FALSE(textShown());
        EXPECT_EQ(clicks, 0);
        EXPECT_LT((Rider().transform().position() - riderAt).magnitude(), 0.1f) << "the rider did not set off";
    }

    Start(0);
    RideTo(At<FollowPlayer>(0, StoredPoints()[0])->transform().position());
    Lead(StoryQuestsModel::bigLakeDestination);
    ASSERT_EQ(StoredUnlocked(), 1);
    game.RunFor(1.0);
    ASSERT_TRUE(engine::ui::UIEvents::Current().TapObject(under));
    input.InjectHandledTap(1, {640, 360});
    game.RunFrames(3);
    EXPECT_EQ(clicks, 0) << "the end text's touch opened nothing";
    EXPECT_EQ(Played("gainXP"), 1) << "it closed the text and showed the reward";
    game.RunFor(1.0);
    finger({640, 360});
    EXPECT_EQ(clicks, 1) << "with the text gone the button answers";
}

// The second of three potions raises the banner with (2, 3, the potions' term) and sets the
// quest's progress to 2; the last one finishes the hunt.
TEST_F(StoryRunner, PotionsRaiseTheProgressBannerAndTheLastFinishesTheHunt) {
    StoreLevel(3);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 2);
    LoadMain();
    game.RunFrames(2);
    std::vector<std::tuple<int, int, std::string>> banners;
    const auto recorded = Runner().QuestCollectableFound.Subscribe(
        [&](int done, int total, const std::string& term) { banners.emplace_back(done, total, term); });
    Start(2);
    auto points = StoredPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(LivePickups(2).size(), 3u);
    EXPECT_EQ(At<Collectable>(2, points[0])->gameObject().layer(), engine::LayerMask::NameToLayer("Quest"));
    Collect(2, {points[0], points[1]});
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[1], std::make_tuple(2, 3, std::string("ProgressTerm_PotionsFound")));
    EXPECT_EQ(Quest(2)->Progress, 2);
    EXPECT_EQ(StoredPoints(), std::vector<int>{points[2]});
    const int xp = HorseXP();
    Collect(2, {points[2]});
    EXPECT_EQ(StoredUnlocked(), 3);
    EXPECT_EQ(HorseXP(), xp + 30);
}

// A quest of one horse shows no banner.
TEST_F(StoryRunner, AQuestOfOneShowsNoProgressBanner) {
    LoadMain();
    game.RunFrames(2);
    int banners = 0;
    const auto counted = Runner().QuestCollectableFound.Subscribe([&](int, int, const std::string&) { ++banners; });
    Start(0);
    auto* fiona = At<FollowPlayer>(0, StoredPoints()[0]);
    RideTo(fiona->transform().position());
    Lead(StoryQuestsModel::bigLakeDestination);
    EXPECT_EQ(StoredUnlocked(), 1);
    EXPECT_EQ(banners, 0);
}

// After a restart in the middle of the hunt only the potions not yet found are placed again,
// at their stored points, and the log shows the progress done.
TEST_F(StoryRunner, ARestartMidHuntPlacesOnlyThePotionsLeft) {
    StoreLevel(3);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 2);
    LoadMain();
    game.RunFrames(2);
    Start(2);
    const auto points = StoredPoints();
    Collect(2, {points[1]});
    LoadMain();
    game.RunFrames(2);
    EXPECT_EQ(Runner().currentStoryIndex, 2);
    std::vector<int> expected{points[0], points[2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LivePickups(2), expected);
    EXPECT_EQ(Quest(2)->Progress, 1);
    OpenStoryTab();
    EXPECT_TRUE(Shows(StoryRows()[2]->infoButton));
}

// Starting another quest abandons the running one: its objects go and its progress is set
// back to 0, or to full when it had been finished before.
TEST_F(StoryRunner, StartingAnotherQuestAbandonsTheRunningOne) {
    StoreLevel(5);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 3);
    LoadMain();
    game.RunFrames(2);
    Start(2);
    Collect(2, {StoredPoints()[0]});
    EXPECT_EQ(Quest(2)->Progress, 1);
    Start(3);
    EXPECT_TRUE(LivePickups(2).empty());
    EXPECT_TRUE(Occupied<Collectable>(2).empty());
    EXPECT_EQ(Quest(2)->Progress, 3) << "quest 2 was finished before";
    EXPECT_EQ(Occupied<InjuredHorse>(3).size(), 1u);
    Start(0);
    EXPECT_TRUE(Occupied<InjuredHorse>(3).empty());
    EXPECT_EQ(Quest(3)->Progress, 0) << "quest 3 was never finished";
    EXPECT_EQ(StoredCurrent(), 0);
    EXPECT_EQ(StoredUnlocked(), 3);
}

// A replay pays its XP again, once per finish, and leaves the unlocked quest as it was.
TEST_F(StoryRunner, AReplayPaysAgainOncePerFinish) {
    StoreLevel(5);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 4);
    LoadMain();
    game.RunFrames(2);
    const int xp = HorseXP();
    for (int round = 1; round <= 2; ++round) {
        // Off the points the rider stood on, where a new draw may place a potion.
        RideTo({-6, 0, 10});
        Start(2);
        // The start text shown twice: two touch waits run at once.
        Runner().ShowQuestStartInfo(Quest(2));
        auto points = StoredPoints();
        ASSERT_EQ(points.size(), 3u) << "round " << round;
        Collect(2, {points[0], points[1], points[2]});
        EXPECT_EQ(HorseXP(), xp + 30 * round);
        game.RunFor(1.0);
        Touch();
        game.RunFor(1.5);
        Touch();
        EXPECT_EQ(HorseXP(), xp + 30 * round) << "round " << round;
        EXPECT_EQ(StoredUnlocked(), 4);
    }
    EXPECT_EQ(Played("gainXP"), 2) << "one reward shown per finish";
}

// A scene change between the end text and the touch loses nothing and pays nothing twice.
TEST_F(StoryRunner, ASceneChangeBeforeTheTouchLosesNothing) {
    LoadMain();
    game.RunFrames(2);
    const int xp = HorseXP();
    Start(0);
    RideTo(At<FollowPlayer>(0, StoredPoints()[0])->transform().position());
    Lead(StoryQuestsModel::bigLakeDestination);
    ASSERT_EQ(StoredUnlocked(), 1);
    LoadMain();
    game.RunFrames(2);
    EXPECT_EQ(HorseXP(), xp + 20);
    game.RunFor(1.5);
    Touch();
    EXPECT_EQ(HorseXP(), xp + 20);
}

// The interact button pressed from afar shows the toast and counts nothing; from within the
// horse's volume the horse stands, its button goes and the heal sound plays.
TEST_F(StoryRunner, TheInteractButtonWorksOnlyNextToTheHorse) {
    StoreLevel(4);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 3);
    LoadMain();
    game.RunFrames(2);
    Start(3);
    auto* twilight = At<InjuredHorse>(3, StoredPoints()[0]);
    ASSERT_NE(twilight, nullptr);
    game.RunFrames(2);
    EXPECT_TRUE(twilight->GetComponent<HorseStationaryAnimator>()->lyingDown);
    EXPECT_FALSE(twilight->GetComponent<engine::nav::NavMeshAgent>()->enabled());
    engine::ui::UIFollowTarget* overlay = twilight->uiOverlayFollower.Get();
    ASSERT_NE(overlay, nullptr);
    auto* button = overlay->transform().GetChild(0)->GetComponent<engine::ui::UIButton>();
    EXPECT_EQ(button->transform().GetChild(0)->GetComponent<engine::ui::UILabel>()->text(), "Heal");

    RideTo(twilight->transform().position() + engine::Vector3(20, 0, 0));
    button->onClick.Execute();
    game.RunFrames(2);
    EXPECT_EQ(Toast(), Translated("InfoLabel_MoveNextToHorseToInteract"));
    EXPECT_EQ(StoredPoints().size(), 1u);
    EXPECT_TRUE(twilight->uiOverlayFollower);

    RideTo(twilight->transform().position() + engine::Vector3(1.5f, 0, 0));
    EXPECT_TRUE(twilight->playerIsNearby);
    button->onClick.Execute();
    game.RunFrames(2);
    EXPECT_FALSE(twilight->GetComponent<HorseStationaryAnimator>()->lyingDown);
    EXPECT_FALSE(twilight->uiOverlayFollower);
    EXPECT_EQ(Played("Heal"), 1);
    EXPECT_EQ(StoredUnlocked(), 4);
}

// Followers gallop after the rider and aim 4 units behind it; the second and third 3 units
// further along the world's left and right, a fourth 3 units back.
TEST_F(StoryRunner, FollowersRearGallopAndKeepTheirOffsets) {
    StoreLevel(9);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 6);
    LoadMain();
    game.RunFrames(2);
    Start(6);
    const auto points = StoredPoints();
    ASSERT_EQ(points.size(), 3u);
    std::vector<FollowPlayer*> followers;
    for (const int p : points) {
        auto* horse = At<FollowPlayer>(6, p);
        ASSERT_NE(horse, nullptr);
        RideTo(horse->transform().position());
        EXPECT_TRUE(horse->following());
        game.RunFrames(2);
        EXPECT_TRUE(horse->GetComponentInChildren<engine::anim::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Rear"));
        followers.push_back(horse);
    }
    game.RunFrames(2);
    const engine::Transform& rider = Rider().transform();
    const engine::Vector3 behind = rider.forward() * -4.0f;
    for (auto* horse : followers) {
        SCOPED_TRACE(horse->FollowerIndex);
        const engine::Vector3 extra = FollowPlayer::followOffsets[static_cast<std::size_t>(horse->FollowerIndex)];
        EXPECT_NEAR((horse->offsetFromTarget - (behind + extra)).magnitude(), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(horse->GetComponent<HorseMovement>()->currentMaxVelocity, HorseMovement::GALLOP_TOP_SPEED);
    }
    EXPECT_EQ(FollowPlayer::followOffsets[1], engine::Vector3(-3, 0, 0));
    EXPECT_EQ(FollowPlayer::followOffsets[2], engine::Vector3(3, 0, 0));
    EXPECT_EQ(FollowPlayer::followOffsets[3], engine::Vector3(0, 0, -3));
}

// Only the rider leads: a patrolling horse that walks into a resumed quest's horse, or one
// quest horse that walks into another, makes neither follow, and neither counts as beside an
// injured horse nor takes a find; the rider then does.
TEST_F(StoryRunner, OnlyTheRiderLeadsAQuestHorseNeverAPatrollingOrAnotherQuestHorse) {
    const auto walkInto = [&](engine::GameObject& visitor, engine::Vector3 at) {
        visitor.transform().SetPosition(at);
        if (auto* agent = visitor.GetComponent<engine::nav::NavMeshAgent>()) agent->Warp(at);
        game.RunFrames(2);
    };
    StoreLevel(9);
    StoreRunning(6, {0, 1}, 6);
    LoadMain();
    game.RunFrames(2);
    auto* first = At<FollowPlayer>(6, 0);
    auto* second = At<FollowPlayer>(6, 1);
    ASSERT_TRUE(first && second);
    engine::GameObject* patrol = engine::GameObject::Find("PatrolHorse_1");
    ASSERT_NE(patrol, nullptr);
    walkInto(*patrol, first->transform().position());
    EXPECT_FALSE(first->following()) << "a patrolling horse leads nobody";
    walkInto(first->gameObject(), second->transform().position());
    EXPECT_FALSE(second->following()) << "nor does another quest horse";
    RideTo(second->transform().position());
    ASSERT_TRUE(second->following());
    EXPECT_EQ(second->followTarget.Get(), &Rider().transform());

    StoreLevel(13);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 9);
    LoadMain();
    game.RunFrames(2);
    RideTo({-6, 0, 10});
    Start(3);
    auto* injured = At<InjuredHorse>(3, StoredPoints()[0]);
    ASSERT_NE(injured, nullptr);
    patrol = engine::GameObject::Find("PatrolHorse_1");
    walkInto(*patrol, injured->transform().position());
    injured->Heal();
    EXPECT_EQ(StoredPoints().size(), 1u) << "a patrolling horse is not beside it for the player";
    Start(9);
    const int chest = StoredPoints()[0];
    walkInto(*engine::GameObject::Find("PatrolHorse_1"), Point(9, chest).position());
    EXPECT_EQ(StoredPoints().size(), 10u) << "nor does it take a find";
    ASSERT_NE(At<Collectable>(9, chest), nullptr);
    EXPECT_FALSE(At<Collectable>(9, chest)->WasCollected());
}

// A tap on a quest horse is a tap on the ground it stands on: the rider rides there, and the
// horse behind it that the tap's ray would meet next opens no follow view.
TEST_F(StoryRunner, ATapOnAQuestHorseOpensNoFollowViewOfWhatStandsBehindIt) {
    LoadMain();
    game.RunFrames(2);
    Start(0);
    game.RunFor(1.5);
    Touch();
    auto* fiona = At<FollowPlayer>(0, StoredPoints()[0]);
    ASSERT_NE(fiona, nullptr);
    const engine::Vector3 her = fiona->transform().position();
    RideTo(her + engine::Vector3(8, 0, 0));
    game.RunFor(2.0);
    const auto* camera = engine::render::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A patrolling horse 2 m beyond her as the map camera looks, so that a ray at its middle
    // passes through her first.
    engine::Vector3 away = her - camera->transform().position();
    away.y = 0;
    engine::GameObject& patrol = *engine::GameObject::Find("PatrolHorse_1");
    const engine::Vector3 behindHer = her + away.normalized() * 2.0f;
    patrol.transform().SetPosition(behindHer);
    patrol.GetComponent<engine::nav::NavMeshAgent>()->Warp(behindHer);
    game.RunFrames(1);
    ASSERT_FALSE(fiona->following());
    const engine::Vector3 screen = camera->WorldToScreenPoint(patrol.transform().position() + engine::Vector3(0, 1.2f, 0));
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit first, next;
    const int quest = engine::LayerMask::GetMask({"Quest"});
    const int taps = engine::LayerMask::GetMask({"Default", "terrain"});
    ASSERT_TRUE(engine::Physics::Raycast(ray, first, 100, taps | quest, engine::QueryTriggerInteraction::Collide));
    ASSERT_EQ(&first.collider->gameObject(), &fiona->gameObject()) << "the tap meets her first";
    ASSERT_TRUE(engine::Physics::Raycast(ray, next, 100, taps, engine::QueryTriggerInteraction::Collide));
    ASSERT_EQ(&next.collider->gameObject(), &patrol) << "and the patrolling horse behind her";

    int followViews = 0;
    const auto opened = patrol.GetComponent<HorseInteractable>()->StartedFollowingHorse.Subscribe(
        [&](engine::Transform&) { ++followViews; });
    const engine::Vector3 riderAt = Rider().transform().position();
    auto& input = game.runtime().Single<engine::input::Input>();
    input.InjectTouchDown(0, {screen.x, screen.y});
    game.RunFrames(1);
    input.InjectTouchUp(0);
    game.RunFor(1.0);
    EXPECT_EQ(followViews, 0);
    EXPECT_LT((Rider().transform().position() - her).magnitude(), (riderAt - her).magnitude() - 1.0f)
        << "the rider rides toward where she stands";
}

// The draw takes each point at a uniformly drawn position of those left.
TEST_F(StoryRunner, TheSpawnDrawTakesScriptedPositionsFromThePointsLeft) {
    StoreLevel(3);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 2);
    LoadMain();
    game.RunFrames(2);
    ASSERT_EQ(GroupSize(2), 5);
    // Positions 4 of [0..4], 0 of [0..3], 2 of [1, 2, 3].
    game.runtime().GetRandom().Script({4, 0, 2});
    Start(2);
    EXPECT_EQ(StoredPoints(), (std::vector<int>{4, 0, 3}));
    std::vector<int> expected{0, 3, 4};
    EXPECT_EQ(LivePickups(2), expected);
}

// After a resume the points left are paired with the quest's horses from the first on.
TEST_F(StoryRunner, AResumedFollowQuestPairsItsPointsWithTheHorsesFromTheFirst) {
    StoreLevel(9);
    StoreRunning(6, {3, 1}, 6);
    LoadMain();
    game.RunFrames(2);
    auto* first = At<FollowPlayer>(6, 3);
    auto* second = At<FollowPlayer>(6, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetComponent<HorseInteractable>()->horseName, "Pappa Friesian");
    EXPECT_EQ(second->GetComponent<HorseInteractable>()->horseName, "Mamma Friesian");
    EXPECT_EQ(first->FollowSpawnID, 3);
    EXPECT_EQ(first->FollowerIndex, 0);
    EXPECT_EQ(second->FollowerIndex, 1);
    EXPECT_EQ(Occupied<FollowPlayer>(6).size(), 2u);
    EXPECT_EQ(Quest(6)->Progress, 1);
    EXPECT_NE(Marker(StoryQuestsModel::farmDestination), nullptr);
}

// A quest whose group has fewer points than its amount logs the error and does not start:
// the running quest, its objects and the stored keys stay as they were.
TEST_F(StoryRunner, AQuestWithTooFewSpawnPointsDoesNotStart) {
    StoreLevel(3);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 2);
    LoadMain();
    game.RunFrames(2);
    Start(0);
    const auto running = StoredPoints();
    Runner().spawnPointGroups[2].resize(2);
    game.runtime().Logs().Clear();
    Start(2);
    EXPECT_TRUE(game.runtime().Logs().Contains(
        "Not enough spawn points for story quest StoryQuestName_FindHealingPotions. Required: 3, available: 2"));
    EXPECT_EQ(StoredCurrent(), 0);
    EXPECT_EQ(StoredPoints(), running);
    EXPECT_NE(At<FollowPlayer>(0, running[0]), nullptr);
    EXPECT_NE(Marker(StoryQuestsModel::bigLakeDestination), nullptr);
    EXPECT_EQ(Runner().currentStoryIndex, 0);
}

// Stored story values are read onto their ranges.
TEST_F(StoryRunner, StoredIndicesOutsideTheirRangesReadAsNothingOrTheNearestEnd) {
    struct Case {
        int current, unlocked;
        int expectCurrent, expectUnlocked;
    };
    for (const Case c : {Case{19, 50, -1, 19}, Case{-7, -3, -1, 0}, Case{4, 19, 4, 19}}) {
        SCOPED_TRACE(c.current);
        StoreLevel(9);
        StoreRunning(c.current, {0}, c.unlocked);
        LoadMain();
        game.RunFrames(2);
        EXPECT_EQ(Runner().currentStoryIndex, c.expectCurrent);
        EXPECT_EQ(Runner().unlockedStoryID, c.expectUnlocked);
        Log().Show();
        Log().ShowStoryQuests();
        game.RunFor(0.5);
        EXPECT_EQ(StoryRows().size(), 19u);
    }
}

// Stored points outside the group or repeated are dropped and no more than the amount kept;
// a resumed quest with none left finishes at once.
TEST_F(StoryRunner, StoredPointsAreCheckedAndAQuestWithNoneLeftFinishesAtOnce) {
    StoreLevel(3);
    StoreRunning(2, {7, 1, 1, -2, 0, 2, 3}, 2);
    LoadMain();
    game.RunFrames(2);
    EXPECT_EQ(StoredPoints(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(LivePickups(2), (std::vector<int>{0, 1, 2}));

    const int xp = HorseXP();
    StoreRunning(2, {5, -1, 99}, 2);
    LoadMain();
    game.RunFrames(2);
    EXPECT_EQ(StoredCurrent(), StoryQuestsController::NO_CURRENT_STORY);
    EXPECT_EQ(StoredUnlocked(), 3);
    EXPECT_EQ(HorseXP(), xp + 30);
    EXPECT_TRUE(LivePickups(2).empty());
}

// A level-up hands the log the new level, so the row of the level reached offers go.
TEST_F(StoryRunner, ALevelUpOpensTheNextQuestsRow) {
    StoreLevel(1);
    Protected().SetInt(StoryQuestsController::UNLOCKED_STORY_INDEX_KEY, 1);
    LoadMain();
    game.RunFrames(2);
    OpenStoryTab();
    EXPECT_TRUE(StoryRows()[1]->questLevelReqLabel->transform().parent()->gameObject().activeSelf());
    Xp().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[1] - Xp().GetPlayerXP());
    Log().Show();
    OpenStoryTab();
    EXPECT_TRUE(Shows(StoryRows()[1]->goButton));
}

}
}
