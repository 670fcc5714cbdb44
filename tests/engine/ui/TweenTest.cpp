/*
 * Steps a small runtime at 60 frames a second and checks when UI tweens end and what values they
 * leave. TweenWorld builds a position tween that is switched off, runs from x 0 to x 100 and
 * writes its finish into the shared calls list; FramesToFinish steps until that list has an entry.
 * A test sets style, delay or time scale first, then plays, then steps, and must clear calls
 * before it counts a second run. Other tests call Sample, which applies a value without any frame.
 */
#include "tests/engine/ui/UITestWorld.h"
#include "tests/support/FloatWaits.h"

#include "engine/core/Templates.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"

namespace engine::uitest {
namespace {

struct TweenWorld : UIWorld {
    ui::TweenPosition& Mover(float duration, ui::UITweener::TimeBase base) {
        GameObject& o = GameObject::Create("Mover", &root.transform());
        auto& tween = o.AddComponent<ui::TweenPosition>();
        // Off until a test plays it: a tween left enabled starts by itself as frames are stepped,
        // as the template test further down relies on.
        tween.SetEnabled(false);
        tween.from = {0, 0, 0};
        tween.to = {100, 0, 0};
        tween.duration = duration;
        tween.timeBase = base;
        // Tweens of one world write the same word into the same list, so an entry tells that some
        // tween finished, not which one.
        tween.onFinished.Add([this] { calls.push_back("finished"); });
        return tween;
    }
    // Frames until the tween finished, at most limit.
    int FramesToFinish(int limit = 1000) {
        // Counts the frames stepped by this call, not those since the tween was played. An entry
        // left in calls from an earlier run would end the count at 1.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!calls.empty()) return i;
        }
        return -1;
    }
};

class TweenTest : public ::testing::Test, public TweenWorld {};

struct TimingCase {
    const char* name;
    ui::UITweener::TimeBase base;
    double timeScale;
    int frames;  // to finish a one-second tween; -1: never
};

class TweenTiming : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, OneSecondTweenFinishesAfterItsClockRanOneSecond) {
    const TimingCase c = GetParam();
    rt.GetTime().SetTimeScale(c.timeScale);
    auto& tween = Mover(1.0f, c.base);
    tween.PlayForward();
    // The limit of 200 is far above the 60 frames of the slowest case that ends, and it stops the
    // count for the case at time scale 0, which gives -1.
    EXPECT_EQ(FramesToFinish(200), c.frames);
    if (c.frames > 0) {
        EXPECT_EQ(tween.transform().localPosition(), Vector3(100, 0, 0));
        EXPECT_FALSE(tween.enabled());
        EXPECT_EQ(calls.size(), 1u);
    } else {
        EXPECT_EQ(tween.transform().localPosition(), Vector3(0, 0, 0));
    }
}

// With steps of 1/60 s, one second takes 60 frames at scale 1 and 30 at scale 2. The unscaled
// clock takes 60 at either scale and still runs at scale 0.
INSTANTIATE_TEST_SUITE_P(Clocks, TweenTiming,
                         ::testing::Values(TimingCase{"ScaledAt1", ui::UITweener::TimeBase::Scaled, 1.0, 60},
                                           TimingCase{"ScaledAt2", ui::UITweener::TimeBase::Scaled, 2.0, 30},
                                           TimingCase{"ScaledAt0", ui::UITweener::TimeBase::Scaled, 0.0, -1},
                                           TimingCase{"UnscaledAt0", ui::UITweener::TimeBase::Unscaled, 0.0, 60},
                                           TimingCase{"UnscaledAt2", ui::UITweener::TimeBase::Unscaled, 2.0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, HalfWayIsHalfTheDistance) {
    auto& tween = Mover(1.0f, ui::UITweener::TimeBase::Scaled);
    tween.PlayForward();
    Frames(30);
    EXPECT_NEAR(tween.transform().localPosition().x, 50.0f, 0.01f);
}

TEST_F(TweenTest, ReverseGoesBackToFromAndFinishes) {
    auto& tween = Mover(0.5f, ui::UITweener::TimeBase::Unscaled);
    tween.PlayForward();
    EXPECT_EQ(FramesToFinish(), 30);
    // Without this the second count would find the first finish and return 1. Playing in reverse
    // takes the same 30 frames and reports its finish at the from end.
    calls.clear();
    tween.PlayReverse();
    EXPECT_EQ(FramesToFinish(), 30);
    EXPECT_EQ(tween.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, DelayComesBeforeTheDuration) {
    auto& tween = Mover(0.5f, ui::UITweener::TimeBase::Scaled);
    tween.delay = 0.25f;
    tween.PlayForward();
    // 15 frames are 0.25 s, just the delay, so the tween still stands at from. The count that
    // follows starts here and covers the 30 frames of the duration alone.
    Frames(15);
    EXPECT_EQ(tween.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(FramesToFinish(), 30);
}

// A duration or a delay in float seconds ends on the frame its exact value falls in.
TEST(TweenFloatTiming, DurationsAndDelaysEndOnTheFrameTheirFloatSecondsFallIn) {
    for (const test::FloatWait& wait : test::kFloatWaits) {
        for (const double scale : {1.0, 2.0}) {
            for (const bool asDelay : {false, true}) {
                SCOPED_TRACE(std::string(wait.name) + (asDelay ? " as a delay" : " as a duration") + " at time scale " +
                             std::to_string(scale));
                // A fresh world for each combination, so that neither the clock nor an entry in
                // calls carries over from the one before.
                TweenWorld f;
                f.rt.GetTime().SetTimeScale(scale);
                // As a delay the wait is tested with a duration of 0, so the frame it finishes on
                // is the frame the delay ends on, and the same expected counts serve both uses.
                auto& tween = f.Mover(asDelay ? 0.0f : wait.seconds, ui::UITweener::TimeBase::Scaled);
                if (asDelay) tween.delay = wait.seconds;
                tween.PlayForward();
                EXPECT_EQ(f.FramesToFinish(400), scale == 1.0 ? wait.framesAtScale1 : wait.framesAtScale2);
            }
        }
    }
}

TEST_F(TweenTest, ResetToBeginningAndSampleApplyAtOnce) {
    auto& tween = Mover(1.0f, ui::UITweener::TimeBase::Scaled);
    tween.Sample(0.25f, false);
    EXPECT_EQ(tween.transform().localPosition(), Vector3(25, 0, 0));
    tween.PlayForward();
    Frames(30);
    tween.ResetToBeginning();
    EXPECT_EQ(tween.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(tween.tweenFactor(), 0.0f);
}

TEST_F(TweenTest, LoopAndPingPongNeverFinish) {
    auto& loop = Mover(0.5f, ui::UITweener::TimeBase::Scaled);
    loop.style = ui::UITweener::Style::Loop;
    auto& ping = Mover(0.5f, ui::UITweener::TimeBase::Scaled);
    ping.style = ui::UITweener::Style::PingPong;
    loop.PlayForward();
    ping.PlayForward();
    // That is one and a half runs of 0.5 s. The loop has started again and is half way, the
    // ping-pong has turned round at 1 and come back to half way; the factors are equal, so the
    // direction tells the two apart.
    Frames(45);  // 0.75 s of play
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(loop.tweenFactor(), 0.5f, 1e-4f);
    EXPECT_NEAR(ping.tweenFactor(), 0.5f, 1e-4f);
    EXPECT_FALSE(ping.playingForward());
    EXPECT_TRUE(loop.enabled());
}

TEST_F(TweenTest, TweenWhoseObjectIsDestroyedStopsWithoutFinishing) {
    auto& tween = Mover(0.5f, ui::UITweener::TimeBase::Scaled);
    tween.PlayForward();
    Frames(10);
    Object::Destroy(tween.gameObject());
    // The tween had 20 frames left, so 60 more go well past its end. The reference to it is not
    // used after the destroy.
    Frames(60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, TweenEnabledInItsTemplatePlaysByItself) {
    rt.GetTemplates().Register("Icon", [](GameObject& o) {
        auto& t = o.AddComponent<ui::TweenScale>();
        t.from = {0, 0, 0};
        t.to = {2, 2, 2};
        t.duration = 0.5f;
    });
    GameObject* icon = Object::Instantiate("Icon");
    ASSERT_NE(icon, nullptr);
    // Half a second is 30 frames; the one more leaves room for the start. No test code plays this
    // tween, and its scale stays at the end value.
    Frames(31);
    EXPECT_EQ(icon->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, AlphaColourAndRotationTweensMoveTheirValues) {
    GameObject& o = GameObject::Create("Widget", &root.transform());
    auto& sprite = o.AddComponent<ui::UISprite>();
    auto& alpha = o.AddComponent<ui::TweenAlpha>();
    alpha.from = 1.0f;
    alpha.to = 0.0f;
    auto& colour = o.AddComponent<ui::TweenColor>();
    colour.from = Color::white;
    colour.to = Color::red;
    auto& turn = o.AddComponent<ui::TweenRotation>();
    turn.to = {0, 0, 90};
    // Colour runs first in the object's order and alpha then overrides its alpha.
    colour.Sample(1.0f, true);
    alpha.Sample(0.5f, false);
    turn.Sample(1.0f, true);
    // Red comes from the colour tween at its end, and 0.5 from the alpha tween half way between 1
    // and 0.
    EXPECT_EQ(sprite.color, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(o.transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, WorldSpacePositionTweenIgnoresTheParentOffset) {
    GameObject& parent = GameObject::Create("Parent", &root.transform());
    parent.transform().SetLocalPosition({1000, 0, 0});
    GameObject& o = GameObject::Create("Icon", &parent.transform());
    auto& tween = o.AddComponent<ui::TweenPosition>();
    // Taken as a local position, the same target would land at x 1010 under this parent.
    tween.worldSpace = true;
    tween.to = {10, 20, 0};
    tween.Sample(1.0f, true);
    EXPECT_EQ(o.transform().position(), Vector3(10, 20, 0));
}

}
}
