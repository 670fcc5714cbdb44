#include "tests/support/SanitizedTestListener.h"

#include <gmock/gmock.h>

// The test programs' main: GoogleTest's, with the sanitizers' reports named by their test.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    test::SanitizedTestListener::Install();
    return RUN_ALL_TESTS();
}
