#include "tests/engine/core/CoreTest.h"
#include "tests/support/FloatWaits.h"

#include <string>

namespace engine::coretest {
namespace {

// Notes the frame each of its timed things happened on.
class Clocked : public Behaviour {
public:
    Clocked() {
        RegisterMethod("Called", [this](const MethodArgs&) {
            called = Now();
            return true;
        });
        RegisterMethod("Repeated", [this](const MethodArgs&) {
            repeats.push_back(Now());
            return true;
        });
    }
    int Now() const { return static_cast<int>(runtime().GetTime().frameCount()); }

    int scaled = -1, realtime = -1, called = -1;
    std::vector<int> repeats;
};

Routine Scaled(Clocked* c, float seconds) {
    co_await WaitForSeconds{seconds};
    c->scaled = c->Now();
}

Routine Realtime(Clocked* c, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    c->realtime = c->Now();
}

// Routines, delayed calls and delayed destroys all given the same float seconds: each ends
// on the frame the exact value falls in, in scaled time at either scale, and realtime waits
// ignore the scale.
TEST(FloatWait, WaitsEndOnTheFrameTheirFloatSecondsFallIn) {
    for (const test::FloatWait& wait : test::kFloatWaits) {
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(wait.name) + " at time scale " + std::to_string(scale));
            World w;
            w.rt.GetTime().SetTimeScale(scale);
            auto& c = GameObject::Create("Clocked").AddComponent<Clocked>();
            GameObject& doomed = GameObject::Create("Doomed");
            const Ref<GameObject> doomedRef(&doomed);
            c.StartCoroutine(Scaled(&c, wait.seconds));
            c.StartCoroutine(Realtime(&c, wait.seconds));
            c.Invoke("Called", wait.seconds);
            Object::Destroy(doomed, wait.seconds);

            const int expected = scale == 1.0 ? wait.framesAtScale1 : wait.framesAtScale2;
            int destroyedOn = -1;
            for (int frame = 1; frame <= wait.framesAtScale1 + 5; ++frame) {
                w.Frames(1);
                if (!doomedRef && destroyedOn < 0) destroyedOn = frame;
            }
            EXPECT_EQ(c.scaled, expected);
            EXPECT_EQ(c.called, expected);
            EXPECT_EQ(destroyedOn, expected);
            EXPECT_EQ(c.realtime, wait.framesAtScale1);
        }
    }
}

// Each turn adds the error of the rate's float again: ten seconds of 0.1f turns still fall
// on every sixth frame.
TEST(FloatWait, RepeatingCallsKeepAFloatRateOverManyTurns) {
    World w;
    auto& c = GameObject::Create("Clocked").AddComponent<Clocked>();
    c.InvokeRepeating("Repeated", 0.1f, 0.1f);
    w.Frames(600);
    ASSERT_EQ(c.repeats.size(), 100u);
    for (std::size_t i = 0; i < c.repeats.size(); ++i) EXPECT_EQ(c.repeats[i], static_cast<int>(6 * (i + 1))) << "turn " << i;
}

}
}
