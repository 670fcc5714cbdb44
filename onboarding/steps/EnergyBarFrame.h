#pragma once

#include "onboarding/steps/StepFrame.h"

// Points at the energy bar, explains it and ends on the next touch.
class EnergyBarFrame : public StepFrame {
public:
    void StartFrame() override;
};
