#include "engine/audio/AudioLog.h"

#include "engine/core/Runtime.h"

namespace engine::audio {

AudioLog& AudioLog::Current() { return Runtime::Current().Single<AudioLog>(); }

int AudioLog::Count(AudioEvent event, std::string_view clip) const {
    int n = 0;
    for (const auto& r : records_)
        if (r.event == event && r.clip == clip) ++n;
    return n;
}

}
