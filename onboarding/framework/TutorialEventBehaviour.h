#pragma once

#include "engine/core/Behaviour.h"

// A marker that tutorial scene content may carry; it holds nothing and does nothing.
class TutorialEventBehaviour : public engine::Behaviour {};
