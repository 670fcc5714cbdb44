#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class DynamicLocalizedUILabel;

namespace QuillmoorGames::Stallwend {

// A localised label that shows one of two terms, on or off.
class LabelSwitcher : public engine::Behaviour {
public:
    bool switched = false;
    std::string switchedOffLabel = "Off";
    std::string switchedOnLabel = "On";

    void SwitchLabel();
    void SwitchLabel(bool value);
    void SwitchOn() { SwitchLabel(true); }
    void SwitchOff() { SwitchLabel(false); }

    void Awake() override;

private:
    void Show();

    engine::Ref<DynamicLocalizedUILabel> dynamicLabel;
    bool initialised = false;
};

}
