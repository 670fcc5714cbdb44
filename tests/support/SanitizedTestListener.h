#pragma once

#include <gtest/gtest.h>

namespace test {

// CTest runs most tests in groups, a suite's tests in one process (cmake/TestGroups.cmake): under
// the sanitizers this says which test of the group a report belongs to. A report that stops the
// process during a test (a bad access, undefined behaviour) is followed by that test's name; one
// when the program ends (a leak: LeakSanitizer looks once the tests are over, as a look costs as
// much as a process's start) by the names of the group's tests that fail when each runs again alone.
class SanitizedTestListener : public ::testing::EmptyTestEventListener {
public:
    // Adds one to the program's listeners when the sanitizers are built in; else does nothing.
    static void Install();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

} // namespace test
