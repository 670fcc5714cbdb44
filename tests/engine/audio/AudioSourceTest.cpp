/*
 * Checks audio sources through their playing state and through the log that records each play,
 * one-shot and stop. A test starts sounds on a source, runs the runtime for a number of frames and
 * then asks the source what is still playing and the log what was written. The clips are given
 * just a name and a length, so timing follows from stepping frames. The log is reached through the
 * current runtime, which gives each test a fresh one.
 */
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/FloatWaits.h"

#include <gtest/gtest.h>

namespace engine::audio {
namespace {

constexpr double kFrame = 1.0 / 60;

// The two lengths matter to the run times below: hoof lasts 60 frames and click 15.
class AudioSourceTest : public ::testing::Test {
protected:
    Runtime rt;
    Runtime::Scope scope{rt};
    std::shared_ptr<const AudioClip> hoof = AudioClip::Create("Hoof_Walk", 1.0f);
    std::shared_ptr<const AudioClip> click = AudioClip::Create("Click", 0.25f);

    // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls a hair short
    // of a whole number does not lose one: 0.2 s becomes 12.5 and runs 12 frames.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt.Step(kFrame);
    }
    // Makes a new object on every call, so a test calls it once and keeps the reference.
    AudioSource& Source() { return GameObject::Create("Horse").AddComponent<AudioSource>(); }
};

// Click ends after 15 frames: the temporary object is still there after 12 and gone after 18. A
// null clip creates no object and returns null.
TEST_F(AudioSourceTest, PositionalOneShotIsRemovedAfterItsClip) {
    GameObject* temp = AudioSource::PlayClipAtPoint(click, {3, 0, 4});
    ASSERT_NE(temp, nullptr);
    // The raw pointer cannot tell that its object was destroyed; the Ref turns false.
    Ref<GameObject> ref(temp);
    EXPECT_EQ(GameObject::Find("One shot audio"), temp);
    EXPECT_EQ(temp->transform().position(), Vector3(3, 0, 4));
    auto* source = temp->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->spatialBlend, 1);
    ASSERT_EQ(AudioLog::Current().Records().size(), 1u);
    const AudioRecord& r = AudioLog::Current().Records()[0];
    EXPECT_EQ(r.event, AudioEvent::Play);
    EXPECT_EQ(r.clip, "Click");
    EXPECT_EQ(r.position, Vector3(3, 0, 4));
    RunFor(0.2);
    EXPECT_TRUE(ref);
    RunFor(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, Vector3::zero), nullptr);
}

// The first run totals 1.1 s, past the 1 s clip, so the source stops by itself. Looping for 2.5 s
// leaves it halfway through the third pass, and time() counts within the pass.
TEST_F(AudioSourceTest, HeldClipPlaysOnceOrLoops) {
    AudioSource& s = Source();
    s.clip = hoof;
    s.Play();
    RunFor(0.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 0.02f);
    RunFor(0.6);
    EXPECT_FALSE(s.isPlaying());
    s.loop = true;
    s.Play();
    RunFor(2.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 0.05f);
    EXPECT_TRUE(AudioLog::Current().Records().back().loop);
}

// Records come in call order, so index 1 is the one-shot played at half volume. The 0.3 s run
// outlasts both 0.25 s clicks while the loop goes on. Stop then ends the loop and the new click
// together but logs a single Stop for the held clip.
TEST_F(AudioSourceTest, OneShotsOverlapTheHeldClipAndStopEndsAll) {
    AudioSource& s = Source();
    s.clip = hoof;
    s.loop = true;
    s.Play();
    s.PlayOneShot(click, 0.5f);
    s.PlayOneShot(click);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    EXPECT_FLOAT_EQ(AudioLog::Current().Records()[1].volume, 0.5f);
    RunFor(0.3);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_TRUE(s.isPlaying());
    s.PlayOneShot(click);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    const auto& log = AudioLog::Current();
    EXPECT_EQ(log.Count(AudioEvent::Play, "Hoof_Walk"), 1);
    EXPECT_EQ(log.Count(AudioEvent::OneShot, "Click"), 3);
    EXPECT_EQ(log.Count(AudioEvent::Stop, "Hoof_Walk"), 1);
    EXPECT_EQ(log.Records().back().source, "Horse");
}

TEST_F(AudioSourceTest, SoundRunsInUnscaledTimeAndADisabledSourceFallsSilent) {
    AudioSource& s = Source();
    s.clip = hoof;
    s.Play();
    // With scaled time standing still, the 1 s clip can end within 1.1 s only if sound follows
    // unscaled time.
    rt.GetTime().SetTimeScale(0);
    RunFor(1.1);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    // Set before disabling, so that the Stop record written by SetEnabled carries the mute flag.
    s.mute = true;
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(AudioLog::Current().Records().back().mute);
    EXPECT_EQ(AudioLog::Current().Records().back().event, AudioEvent::Stop);
}

// Sound runs in unscaled time: a clip of float length ends on the frame its exact length
// falls in, a held clip and a one-shot alike.
TEST(AudioFloatTiming, ClipsEndOnTheFrameTheirFloatLengthFallsIn) {
    for (const test::FloatWait& wait : test::kFloatWaits) {
        SCOPED_TRACE(wait.name);
        // A new runtime for every length keeps sounds and objects of one case out of the next.
        Runtime rt;
        Runtime::Scope scope(rt);
        const auto clip = AudioClip::Create("Whinny", wait.seconds);
        AudioSource& held = GameObject::Create("Held").AddComponent<AudioSource>();
        held.clip = clip;
        held.Play();
        AudioSource& shots = GameObject::Create("Shots").AddComponent<AudioSource>();
        shots.PlayOneShot(clip);
        // -1 means the sound has not ended yet; the loop stores the first frame on which it is
        // found silent and runs five frames more to show a late end.
        int heldEnded = -1, shotEnded = -1;
        for (int frame = 1; frame <= wait.framesAtScale1 + 5; ++frame) {
            rt.Step(kFrame);
            if (!held.isPlaying() && heldEnded < 0) heldEnded = frame;
            if (shots.oneShotsPlaying() == 0 && shotEnded < 0) shotEnded = frame;
        }
        EXPECT_EQ(heldEnded, wait.framesAtScale1);
        EXPECT_EQ(shotEnded, wait.framesAtScale1);
    }
}

// Neither call may leave a record, so the log lists real sounds.
TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    AudioSource& s = Source();
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(AudioLog::Current().Records().empty());
}


// Sounds play all game long: the log keeps the latest records and the names they need, and
// its counts take in every record since it began.
TEST_F(AudioSourceTest, LogKeepsTheLatestRecordsWithTheirNamesAndCountsEveryOne) {
    {
        // The names are put together at run time, so unlike literals they do not outlive the
        // object and clip that carry them. That makes the later comparison prove that the log
        // still has them.
        GameObject& named = GameObject::Create(std::string("A horse with a long name, ") + std::string(40, 'x'));
        AudioSource& source = named.AddComponent<AudioSource>();
        source.clip = AudioClip::Create(std::string("A clip with a long name, ") + std::string(40, 'y'), 1.0f);
        source.Play();
        Object::Destroy(named);
    }
    rt.Step(kFrame);  // the object and its clip are gone
    const AudioRecord first = AudioLog::Current().Records().back();
    EXPECT_EQ(first.source, std::string("A horse with a long name, ") + std::string(40, 'x'));
    EXPECT_EQ(first.clip, std::string("A clip with a long name, ") + std::string(40, 'y'));

    AudioSource& source = Source();
    // More than twice what the log keeps, so old records must have been dropped while the count
    // stays exact.
    const int shots = static_cast<int>(AudioLog::KeptRecords) * 2 + 3;
    for (int i = 0; i < shots; ++i) source.PlayOneShot(click, 1.0f);
    const auto& records = AudioLog::Current().Records();
    // The log may drop old records in blocks, so its size is checked as a range from half to the
    // full limit.
    EXPECT_GE(records.size(), AudioLog::KeptRecords / 2);
    EXPECT_LE(records.size(), AudioLog::KeptRecords);
    EXPECT_EQ(records.back().clip, "Click");
    EXPECT_EQ(records.back().source, "Horse");
    EXPECT_EQ(AudioLog::Current().Count(AudioEvent::OneShot, "Click"), shots);
    EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Play, "Click"), 0);
    // Clearing resets the running counts as well as the kept records.
    AudioLog::Current().Clear();
    EXPECT_EQ(AudioLog::Current().Count(AudioEvent::OneShot, "Click"), 0);
    EXPECT_TRUE(AudioLog::Current().Records().empty());
}

}
}
