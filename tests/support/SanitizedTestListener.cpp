/*
 * Records the running test's name and the names of the tests started so far, so that a sanitizer
 * report can be matched to a test. The start and end events write both records, and the
 * sanitizers' death callback reads them. A name still set there means the process stopped inside
 * that test, an empty one that it stopped outside any test. Without STALLWEND_ADDRESS_SANITIZER no
 * listener is added.
 */
#include "tests/support/SanitizedTestListener.h"

#include "engine/core/AddressSanitizer.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(STALLWEND_ADDRESS_SANITIZER)
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace test {

namespace {

// The test that runs (empty between tests) and every test run so far, for the sanitizers' last
// words, which may come after the statics are gone: never freed.
std::string& Running() {
    static auto* running = new std::string;
    return *running;
}
std::vector<std::string>& Ran() {
    static auto* ran = new std::vector<std::string>;
    return *ran;
}

#if defined(STALLWEND_ADDRESS_SANITIZER)
// Runs this program again on the one test, its output dropped; whether it passed.
bool PassesAlone(const std::string& test) {
    // The "Suite.Name" form that OnTestStart records is what the filter takes, so the name goes in
    // unchanged.
    std::string filter = "--gtest_filter=" + test;
    char program[] = "/proc/self/exe";
    char* argv[] = {program, filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened first because the next action copies it to 2; the other way round,
    // stderr would still reach the parent's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int error = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The child is waited for only when the spawn gave no error, and one killed by a signal counts
    // as failing, since WIFEXITED is then false.
    return error == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void NameTheStoppedTest() {
    if (!Running().empty()) {
        std::fprintf(stderr, "\n[ STOPPED  ] %s: the report above is this test's; the tests after it in its group did not run\n",
                     Running().c_str());
        return;
    }
    std::fprintf(stderr, "\n[ STOPPED  ] after the last test: the report above came when the program ended\n");
    // One test alone has had its solitary run already. This also stops a child started by
    // PassesAlone, which runs one test, from starting children of its own.
    if (Ran().size() < 2) return;
    std::fprintf(stderr, "[ STOPPED  ] each of the %zu tests runs again alone:\n", Ran().size());
    bool named = false;
    for (const std::string& test : Ran()) {
        if (PassesAlone(test)) continue;
        std::fprintf(stderr, "[  FAILED  ] %s fails alone too\n", test.c_str());
        named = true;
    }
    if (!named)
        std::fprintf(stderr, "[ STOPPED  ] each passes alone: the fault comes of their company (see tests/isolated-tests.cmake)\n");
}
#endif

} // namespace

void SanitizedTestListener::Install() {
#if defined(STALLWEND_ADDRESS_SANITIZER)
    // The listener list takes ownership of what is appended, so nothing here deletes it.
    __sanitizer_set_death_callback(NameTheStoppedTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SanitizedTestListener);
#endif
}

void SanitizedTestListener::OnTestStart(const ::testing::TestInfo& test) {
    Running() = std::string(test.test_suite_name()) + "." + test.name();
    Ran().push_back(Running());
}

void SanitizedTestListener::OnTestEnd(const ::testing::TestInfo&) { Running().clear(); }

} // namespace test
