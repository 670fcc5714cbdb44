#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::audio {

enum class AudioEvent { Play = 0, Stop = 1, OneShot = 2 };

struct AudioRecord {
    AudioEvent event;
    std::string_view clip;    // "" for a stop of a source without a clip
    std::string_view source;  // the name of the source's object
    bool loop = false;
    bool mute = false;
    float volume = 1;
    Vector3 position;     // where the source stood
    double time = 0;      // unscaled seconds since the runtime began
};

// The plays and stops of the current runtime's audio sources, in order: what tests check and
// what the front end shows as sound. Sounds play all game long, so the log keeps the latest
// records only (at least KeptRecords / 2 of them) and counts every one; names are kept once,
// and a record allocates nothing once its names have been seen.
class AudioLog {
public:
    static constexpr std::size_t KeptRecords = 4096;

    static AudioLog& Current();

    AudioLog() { records_.reserve(KeptRecords); }

    // Records an event; the record's names may point anywhere: the log keeps its own copies.
    void Add(AudioRecord record);
    // The latest records, oldest first.
    const std::vector<AudioRecord>& Records() const { return records_; }
    // How many records of the event name the clip, since the log began or was cleared.
    int Count(AudioEvent event, std::string_view clip) const;
    void Clear();

private:
    std::string_view Keep(std::string_view name);

    std::vector<AudioRecord> records_;
    std::set<std::string, std::less<>> names_;
    // Counts by event and clip; the clip's name is one of names_.
    std::map<std::pair<AudioEvent, std::string_view>, int> counts_;
};

}
