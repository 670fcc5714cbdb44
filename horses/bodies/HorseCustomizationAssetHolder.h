#pragma once

#include "engine/core/Behaviour.h"

// Marks the object that scenes keep the customisation assets on; it has no behaviour.
class HorseCustomizationAssetHolder : public engine::Behaviour {};
