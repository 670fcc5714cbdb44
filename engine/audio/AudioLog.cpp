#include "engine/audio/AudioLog.h"

#include "engine/core/Runtime.h"

#include <iterator>

namespace engine::audio {

AudioLog& AudioLog::Current() { return Runtime::Current().Single<AudioLog>(); }

std::string_view AudioLog::Keep(std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    return *it;
}

void AudioLog::Add(AudioRecord record) {
    record.clip = Keep(record.clip);
    record.source = Keep(record.source);
    ++counts_[{record.event, record.clip}];
    // Full: the older half goes, and the storage stays.
    if (records_.size() == KeptRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(KeptRecords / 2));
    records_.push_back(record);
}

int AudioLog::Count(AudioEvent event, std::string_view clip) const {
    const auto name = names_.find(clip);
    if (name == names_.end()) return 0;
    const auto count = counts_.find({event, *name});
    return count == counts_.end() ? 0 : count->second;
}

void AudioLog::Clear() {
    // The names stay: a record still held elsewhere may point at them.
    records_.clear();
    counts_.clear();
}

}
