#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::audio {

// Plays clips from an object. The clip it holds plays (once or looping) and is what
// isPlaying reports; one-shots overlap it and each other. Sounds run in unscaled time, at
// the pitch's rate. Every play and stop goes to the AudioLog.
class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0; // 0 flat, 1 fully positional
    float minDistance = 1;
    float maxDistance = 500;

    bool isPlaying() const { return playing_; }
    // Seconds into the held clip.
    float time() const { return static_cast<float>(time_); }
    // How many one-shots are sounding now.
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // Starts the held clip from its beginning (restarts it when it plays).
    void Play();
    // Stops the held clip and every one-shot.
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

    // A temporary object named "One shot audio" at the position plays the clip fully
    // positional and is destroyed after the clip's length.
    static GameObject* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume = 1);

    void Awake() override;
    void Update() override;
    // A source switched off falls silent.
    void OnDisable() override;

private:
    void Record(AudioEvent event, const AudioClip* which, float recordedVolume) const;

    struct OneShot {
        float length;
        double played;
    };
    // Played seconds add up in double: float sums of frame times run a frame long.
    bool playing_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
};

}
