#pragma once

#include "engine/core/Behaviour.h"

// A marker that tutorial scene content may carry; it holds nothing and does nothing.
class TutorialEventPage : public engine::Behaviour {};
