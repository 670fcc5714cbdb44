#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace QuillmoorGames::Stallwend {

// Types the text of the label on its object out character by character, in scaled time.
class TypewriterEffect : public engine::Behaviour {
public:
    double charsPerSecond = 20.0;

    // Types the label's text again from its first character.
    void ResetToBeginning();
    bool isTyping() const { return typing; }

    void Update() override;

private:
    void Show();
    std::u32string text;
    std::string shown;
    double elapsed = 0.0;
    bool typing = false;
};

}
