#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine::mathtest {

// Closer comparisons than the types' own ==, with the tolerance chosen by each test.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << actual << " is not within " << tolerance << " of " << expected;
    return ::testing::AssertionFailure() << text.str();
}

// As rotations: q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << actual << " is " << angle << " degrees from " << expected;
    return ::testing::AssertionFailure() << text.str();
}

}
