#pragma once

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The test harness's game runtime, with short names for its three stores.
class GameRuntimeTest : public ::testing::Test {
protected:
    engine::prefs::PlainStore& Plain() { return rt.GetPrefs(); }
    engine::prefs::ArrayStore& Arrays() { return rt.GetArrayPrefs(); }
    engine::prefs::ProtectedStore& Protected() { return rt.GetProtectedPrefs(); }
    engine::prefs::Stores& Stores() { return rt.GetStores(); }

    test::TestGame game;
    engine::Runtime& rt = game.runtime();
};

// Records the order in which handlers ran.
using CallOrder = std::vector<std::string>;
