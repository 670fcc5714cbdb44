# CTest runs a test program's tests in groups: the tests of one suite, up to
# STALLWEND_TEST_GROUP_SIZE in one process (a larger suite in parts of about equal size), so that a
# sanitized program starts and checks for leaks once a group and not once a test. A test runs in a
# process of its own when tests/isolated-tests.cmake names it (it needs one) or tests/slow-tests.cmake
# gives it a cost (it takes seconds, and starts by its cost). The groups are made from the program's
# own list of tests each time it is built, so a new test joins its suite's group with no edit here.
# With $STALLWEND_TESTS_ALONE set when CTest runs, every test runs in a process of its own, named
# as GoogleTest names it: `STALLWEND_TESTS_ALONE=1 ctest --preset asan -R Suite.Test` runs one test.
set(STALLWEND_TEST_GROUP_SIZE 8 CACHE STRING "The most tests of one suite that CTest runs in one process")

# Lists the target's tests after each build and writes what CTest runs. COST: the cost of each
# test that tests/slow-tests.cmake does not name (CTest starts the costliest first).
function(stallwend_test_groups target)
  cmake_parse_arguments(ARG "" "COST" "" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(tests_file "${base}_groups.cmake")
  set(costs "${PROJECT_SOURCE_DIR}/tests/slow-tests.cmake")
  set(isolated "${PROJECT_SOURCE_DIR}/tests/isolated-tests.cmake")
  set(script "${PROJECT_SOURCE_DIR}/cmake/TestGroupsWrite.cmake")
  # Written again when the program, the costs or the isolated tests change.
  add_custom_command(OUTPUT "${tests_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "PROGRAM=$<TARGET_FILE:${target}>"
            -D "OUT=${tests_file}"
            -D "ENVIRONMENT=STALLWEND_BIN_DIR=${PROJECT_BINARY_DIR}/app"
            -D "COST=${ARG_COST}"
            -D "GROUP_SIZE=${STALLWEND_TEST_GROUP_SIZE}"
            -D "COSTS_FILE=${costs}"
            -D "ISOLATED_FILE=${isolated}"
            -P "${script}"
    DEPENDS ${target} "${costs}" "${isolated}" "${script}"
    VERBATIM)
  add_custom_target(${target}_groups ALL DEPENDS "${tests_file}")
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
