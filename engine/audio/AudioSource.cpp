/*
 * Models sound as counters of played seconds, one for the held clip and one for each one-shot.
 * Play, Stop and PlayOneShot change them and write to the AudioLog, while Update moves them on and
 * drops what has ended. A clip that runs out leaves no Stop record.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void AudioSource::Record(AudioEvent event, const AudioClip* which, float recordedVolume) const {
    AudioRecord r;
    r.event = event;
    r.clip = which ? std::string_view(which->name) : std::string_view();
    r.source = gameObject().name;
    r.loop = loop && r.event == AudioEvent::Play;
    r.mute = mute;
    r.volume = recordedVolume;
    r.position = transform().position();
    r.time = Time::Current().unscaledTime();
    AudioLog::Current().Add(r);
}

void AudioSource::Play() {
    if (!clip) {
        playing_ = false;
        return;
    }
    playing_ = true;
    time_ = 0;
    Record(AudioEvent::Play, clip.get(), volume);
}

void AudioSource::Stop() {
    // A silent source records nothing, so disabling it after its clip has ended adds no Stop.
    if (!playing_ && oneShots_.empty()) return;
    playing_ = false;
    time_ = 0;
    oneShots_.clear();
    Record(AudioEvent::Stop, clip.get(), volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot) return;
    oneShots_.push_back({shot->length, 0.0});
    Record(AudioEvent::OneShot, shot.get(), volume * volumeScale);
}

GameObject* AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume) {
    if (!clip) return nullptr;
    GameObject& object = GameObject::Create("One shot audio");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.spatialBlend = 1;
    source.volume = volume;
    source.Play();
    Object::Destroy(object, clip->length);
    return &object;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // A negative pitch counts forward at the same rate; at pitch 0 the counters stand still.
    const double dt = Time::Current().unscaledDeltaTime() * std::abs(pitch);
    const auto ended = [](double played, float length) { return played >= length - Time::DueTolerance(length); };
    for (OneShot& shot : oneShots_) shot.played += dt;
    std::erase_if(oneShots_, [&](const OneShot& shot) { return ended(shot.played, shot.length); });
    // One-shots were handled first because they run on without a held clip.
    if (!playing_ || !clip) return;
    time_ += dt;
    if (!ended(time_, clip->length)) return;
    if (loop && clip->length > 0) {
        // Keeps the overshoot: length 2 and time 4.5 leave 0.5. When the clip counts as ended
        // slightly early, the subtraction goes just below zero and max lifts it to 0.
        time_ = std::max(0.0, time_ - clip->length * std::floor((time_ + Time::DueTolerance(clip->length)) / clip->length));
    } else {
        playing_ = false;
        time_ = 0;
    }
}

}
