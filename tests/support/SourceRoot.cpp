/*
 * Gives the root path from a macro the build defines.
 */
#include "tests/support/SourceRoot.h"

namespace test {

std::filesystem::path SourceRoot() { return STALLWEND_SOURCE_ROOT; }

} // namespace test
