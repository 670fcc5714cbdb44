#pragma once

#include <memory>
#include <string>

namespace engine::audio {

// A sound as the game knows it: its name and its length in seconds at pitch 1.
struct AudioClip {
    std::string name;
    float length = 0;

    static std::shared_ptr<const AudioClip> Create(std::string name, float length) {
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
    }
};

}
