#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

enum class AudioEvent { Play = 0, Stop = 1, OneShot = 2 };

struct AudioRecord {
    AudioEvent event;
    std::string clip;     // "" for a stop of a source without a clip
    std::string source;   // the name of the source's object
    bool loop = false;
    bool mute = false;
    float volume = 1;
    Vector3 position;     // where the source stood
    double time = 0;      // unscaled seconds since the runtime began
};

// Every play and stop of the current runtime's audio sources, in order: what tests check and
// what the front end shows as sound.
class AudioLog {
public:
    static AudioLog& Current();

    void Add(AudioRecord record) { records_.push_back(std::move(record)); }
    const std::vector<AudioRecord>& Records() const { return records_; }
    // How many records of the event name the clip.
    int Count(AudioEvent event, std::string_view clip) const;
    void Clear() { records_.clear(); }

private:
    std::vector<AudioRecord> records_;
};

}
