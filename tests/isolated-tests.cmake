# The tests that CTest runs each in a process of its own although they take no seconds (the
# others run in groups, a suite's tests in one process; see cmake/TestGroups.cmake). Each entry is a
# regular expression of GoogleTest names (Suite.Test; "^Suite\\." for a whole suite), with why it
# needs a process of its own. A test that passes alone and fails in company belongs here, unless
# what it leaves behind can be mended.
set(STALLWEND_ISOLATED_TESTS
)
