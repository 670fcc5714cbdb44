/*
 * Drives a PointingArrow in a small scene and checks where it stands, frame by frame, and when it
 * raises its events. The fixture builds the arrow with its children and one target; a test gives
 * an order such as PointTo, PerformHover3D or PerformDragAnimation, runs frames and reads the
 * position. PointTo leads through an approach, the TargetReached event and a hover, so a position
 * at arrival is caught in a handler rather than read afterwards. The last test adds windows and
 * touch holds, which decide whether an active arrow is shown.
 */
#include "onboarding/arrow/PointingArrow.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWorldCover.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;

class PointingArrowTest : public ::testing::Test {
protected:
    test::TestGame game;
    engine::GameObject* target = nullptr;
    PointingArrow* arrow = nullptr;

    // The scene is built by a callback, so arrow and target are set while LoadScene runs and point
    // into the scene loaded last. The child objects exist before PointingArrow is added to their
    // parent.
    void SetUp() override {
        game.runtime().GetSceneManager().Register("ArrowTest", [this](engine::Scene&) {
            auto& root = engine::GameObject::Create("Arrow");
            auto& picture = engine::GameObject::Create(PointingArrow::ARROW_SPRITE_CHILD, &root.transform());
            picture.AddComponent<engine::ui::UISprite>().spriteName = PointingArrow::ARROW_SPRITE;
            engine::GameObject::Create(PointingArrow::TAIL_POINT_CHILD, &root.transform())
                .transform()
                .SetLocalPosition({0, 1, 0});
            arrow = &root.AddComponent<PointingArrow>();
            target = &engine::GameObject::Create("Target");
            target->transform().SetPosition({2, 1, 0});
        });
        ASSERT_TRUE(game.LoadScene("ArrowTest"));
    }

    Vector3 At() const { return arrow->transform().position(); }
    // Frames until TargetReached, at most limit.
    int FramesToArrive(int limit = 200) {
        bool arrived = false;
        // The handler writes to a local of this call, so its subscription must not outlive the
        // loop; the token is a local too. An arrival before the call is not seen.
        auto token = arrow->TargetReached.Subscribe([&] { arrived = true; });
        for (int n = 1; n <= limit; ++n) {
            game.RunFrames(1);
            if (arrived) return n;
        }
        return -1;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(PointingArrowTest, StandsBackAlongItsDirectionAndShiftsSideways) {
    arrow->PointTo(*target, {1, 0, 0}, 0.5f, -0.1f);
    ExpectNear(arrow->targetOffset, {-0.5f, 0.1f, 0});
    Vector3 arrivedAt;
    // The position is taken inside the event because the hover moves the arrow on after it
    // arrives. Expected is (2, 1, 0) plus the offset: (1.5, 1.1, 0).
    auto token = arrow->TargetReached.Subscribe([&] { arrivedAt = At(); });
    game.RunFor(1.1);
    ExpectNear(arrivedAt, Vector3(2, 1, 0) + Vector3(-0.5f, 0.1f, 0));
    EXPECT_TRUE(arrow->active);
    EXPECT_FALSE(arrow->lerping);
    EXPECT_EQ(arrow->gesture(), PointingArrow::Gesture::Point);
    EXPECT_EQ(arrow->shownObject(), target);
}

TEST_F(PointingArrowTest, ApproachEasesInOverItsLength) {
    arrow->transform().SetPosition({0, 0, 0});
    target->transform().SetPosition({4, 0, 0});
    game.RunFrames(1);
    arrow->PointTo(*target, {1, 0, 0}, 0, 0);
    // The first step runs in the call with this frame's time: after 29 more the arrow has
    // had 30 of the 60 frames, half the time and a quarter of the way.
    game.RunFrames(29);
    // Half the time squared is 0.25, and 0.25 of 4 units is 1.0, where an even speed would give
    // 2.0. One frame fewer would give about 0.93, outside the tolerance.
    EXPECT_NEAR(At().x, 1.0f, 0.02f);
}

TEST_F(PointingArrowTest, ApproachLengthDependsOnWhetherTheArrowWasStillOnItsWay) {
    struct Case {
        const char* name;
        int framesBeforeSecond; // -1: after the first approach arrived (hovering)
        // An approach that replaces an unfinished one takes about 6 frames, a tenth of the 60
        // taken from a hover.
        int expectFrames;
    } cases[] = {{"during an approach", 10, 6}, {"while hovering", -1, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the scene again gives each case a new arrow, so the approach of the case before
        // cannot shorten this one.
        SetUp();
        arrow->PointTo(*target, {0, -1, 0}, 0.2f, 0);
        if (c.framesBeforeSecond < 0)
            ASSERT_GT(FramesToArrive(), 0);
        else
            game.RunFrames(c.framesBeforeSecond);
        arrow->PointTo(*target, {1, 0, 0}, 0.2f, 0);
        EXPECT_NEAR(FramesToArrive(), c.expectFrames, 1);
    }
}

TEST_F(PointingArrowTest, FollowsATargetThatMovesDuringTheApproach) {
    arrow->PointTo(*target, {0, -1, 0}, 0.5f, 0);
    game.RunFrames(20);
    target->transform().SetPosition({-3, 4, 0});
    Vector3 arrivedAt;
    auto token = arrow->TargetReached.Subscribe([&] { arrivedAt = At(); });
    game.RunFor(1);
    // The offset stays relative to the moved target: pointing down from 0.5 away puts the arrow at
    // y = 4 + 0.5.
    ExpectNear(arrivedAt, Vector3(-3, 4.5f, 0));
}

TEST_F(PointingArrowTest, HoverBobsBetweenNearAndFarPointsAfterArriving) {
    arrow->PointTo(*target, {0, -1, 0}, 1.0f, 0);
    ASSERT_GT(FramesToArrive(), 0);
    float lowest = 100, highest = -100;
    for (int i = 0; i < 60; ++i) {
        game.RunFrames(1);
        lowest = std::min(lowest, At().y);
        highest = std::max(highest, At().y);
    }
    // Near: 1 above the target; far: 1.25 above it.
    EXPECT_NEAR(lowest, 2.0f, 0.02f);
    EXPECT_NEAR(highest, 2.25f, 0.02f);
    // A target that goes away leaves the arrow standing.
    engine::Object::Destroy(target);
    game.RunFrames(1);
    const Vector3 still = At();
    game.RunFrames(10);
    ExpectNear(At(), still);
}

TEST_F(PointingArrowTest, WorldHoverFollowsTheObjectAndBobsBackFromIt) {
    // The direction is set first because the world hover takes none itself: the swing goes from
    // the target's x of 2 back against (1, 0, 0), with y untouched.
    arrow->SetArrowPointDir({1, 0, 0});
    arrow->PerformHover3D(*target);
    EXPECT_EQ(arrow->gesture(), PointingArrow::Gesture::Hover3D);
    float leftmost = 100, rightmost = -100;
    for (int i = 0; i < 30; ++i) {
        game.RunFrames(1);
        leftmost = std::min(leftmost, At().x);
        rightmost = std::max(rightmost, At().x);
        EXPECT_NEAR(At().y, 1.0f, 1e-4f);
    }
    EXPECT_NEAR(rightmost, 2.0f, 0.01f);
    EXPECT_NEAR(leftmost, 2.0f - PointingArrow::HOVER_3D_DEPTH, 0.01f);
    target->transform().SetPosition({-5, 3, 7});
    game.RunFrames(1);
    EXPECT_NEAR(At().y, 3.0f, 1e-4f);
    // The arrow follows the target's height but not its depth: z stays 0 although the target is
    // now at 7.
    EXPECT_NEAR(At().z, 0.0f, 1e-6f);
}

TEST_F(PointingArrowTest, AWorldHoverAfterACutShortApproachEndsAtItsFirstStep) {
    arrow->PointTo(*target, {0, -1, 0}, 0.5f, 0);
    game.RunFrames(5);
    // Five frames leave the approach unfinished, and a world hover started then keeps the arrow
    // where it is; in the test above, with no approach before it, the same call makes it bob.
    arrow->PerformHover3D(*target);
    const Vector3 where = At();
    game.RunFrames(10);
    ExpectNear(At(), where);
}

TEST_F(PointingArrowTest, DragStrokeRunsInRealTimeAndItsPauseWaitsForGameTime) {
    game.RunFrames(1);
    game.runtime().GetTime().SetTimeScale(0);
    // With the time scale at 0, the movement checked below can only come from unscaled time. The
    // 29 frames bring the stroke about halfway, to x = 5 of 10.
    arrow->PerformDragAnimation({0, 0, 0}, {10, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(arrow->active);
    game.RunFrames(29);
    EXPECT_NEAR(At().x, 5.0f, 0.2f);
    game.RunFor(2);
    // Stopped at the end of the stroke while time stands still.
    EXPECT_NEAR(At().x, 10.0f, 1e-4f);
    game.runtime().GetTime().SetTimeScale(1);
    game.RunFor(0.6);
    // Below the middle again means that the pause has run out and a new stroke has started from x
    // = 0.
    EXPECT_LT(At().x, 5.0f);
}

TEST_F(PointingArrowTest, TargetReachedIsRaisedWhileHidden) {
    test::EventRecorder<> deactivated(arrow->Deactivated);
    arrow->PointTo(*target, {0, -1, 0}, 0.5f, 0);
    game.RunFrames(10);
    arrow->Deactivate();
    EXPECT_FALSE(arrow->active);
    EXPECT_EQ(deactivated.Count(), 1u);
    // Hiding does not stop the approach: a result above 0 means that code waiting for
    // TargetReached still gets it.
    EXPECT_GT(FramesToArrive(), 0);
}

TEST_F(PointingArrowTest, ZeroDirectionKeepsTheRotation) {
    arrow->SetArrowPointDir({1, 0, 0});
    const auto turned = arrow->transform().rotation();
    ExpectNear(turned * Vector3::up, {1, 0, 0});
    // A zero vector has no direction to turn to, so the rotation from the call before must stay,
    // component by component.
    arrow->SetArrowPointDir({0, 0, 0});
    const auto kept = arrow->transform().rotation();
    EXPECT_NEAR(kept.x, turned.x, 1e-6f);
    EXPECT_NEAR(kept.y, turned.y, 1e-6f);
    EXPECT_NEAR(kept.z, turned.z, 1e-6f);
    EXPECT_NEAR(kept.w, turned.w, 1e-6f);
}

TEST_F(PointingArrowTest, SpriteSwapsAndReverts) {
    auto* sprite = arrow->arrowSprite.Get();
    ASSERT_NE(sprite, nullptr);
    arrow->ChangeSprite("food3");
    EXPECT_EQ(sprite->spriteName, "food3");
    arrow->RevertSpriteToArrow();
    EXPECT_EQ(sprite->spriteName, PointingArrow::ARROW_SPRITE);
    ExpectNear(arrow->currArrowPointDir, {0, -1, 0});
}

}

namespace {

// An arrow that points stands aside while its target cannot be tapped: under a window it is not
// part of, or kept from its taps by a hold; it comes back when it can, and stays what it was
// told (active) all the while.
TEST_F(PointingArrowTest, StandsAsideWhileItsTargetCannotBeTapped) {
    target->AddComponent<engine::ui::UIButton>();
    target->AddComponent<engine::ui::UIBoxCollider>();
    arrow->PointTo(*target, {1, 0, 0}, 0.5f, 0);
    game.RunFrames(2);
    ASSERT_TRUE(arrow->shown());

    engine::GameObject::Create("Windows").AddComponent<QuillmoorGames::Stallwend::WindowStack>();
    auto& window = engine::GameObject::Create("Window");
    auto& opened = window.AddComponent<QuillmoorGames::Stallwend::Window>();
    engine::GameObject::Create("Item", &window.transform());
    ASSERT_TRUE(opened.Open());
    game.RunFrames(1);
    EXPECT_FALSE(arrow->shown()) << "under a window";
    EXPECT_TRUE(arrow->active);
    opened.Close();
    game.RunFrames(1);
    EXPECT_TRUE(arrow->shown());

    auto& box = engine::GameObject::Create("Box");
    {
        // The hold lasts as long as this object, so the closing brace releases it.
        const engine::Subscription hold = engine::ui::UIEvents::Current().HoldTouches(box);
        game.RunFrames(1);
        EXPECT_FALSE(arrow->shown()) << "kept from its taps";
    }
    game.RunFrames(1);
    EXPECT_TRUE(arrow->shown());
    target->SetActive(false);
    game.RunFrames(1);
    EXPECT_FALSE(arrow->shown()) << "off the screen";
    // Deactivate comes while the arrow is standing aside; the target's return must not show it
    // again.
    arrow->Deactivate();
    target->SetActive(true);
    game.RunFrames(1);
    EXPECT_FALSE(arrow->shown()) << "an arrow taken away stays away";
}

}
