#include <gtest/gtest.h>
#include "tests/support/SourceRoot.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Shell {
    int status = -1;
    std::string out;
};

// Runs bash with the stage helpers of scripts/test.sh loaded.
Shell RunStages(const std::string& body) {
    const fs::path stages = test::SourceFile("tests/app/ScriptsTest.cpp").parent_path().parent_path().parent_path() / "scripts" / "stages.sh";
    const std::string command = "bash -uo pipefail -c 'source " + stages.string() + "; " + body + "' 2>&1";
    Shell shell;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return shell;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) shell.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    shell.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return shell;
}

TEST(TestScript, EveryStageRunsAndTheRunEndsWithOneLinePerStage) {
    const Shell shell = RunStages(
        "two() { false; echo after-the-failure; }; "
        "stage \"sanitizer tests\" true; stage \"optimised tests\" two; stage benchmarks true; stage fuzzing true; "
        "stages_summary");
    EXPECT_NE(shell.status, 0) << "one failed stage fails the run\n" << shell.out;
    EXPECT_EQ(shell.out.find("after-the-failure"), std::string::npos) << "a stage stops at its first failed step\n" << shell.out;
    const std::string tail = "\nsanitizer tests: passed\noptimised tests: failed\nbenchmarks: passed\nfuzzing: passed\n";
    ASSERT_GE(shell.out.size(), tail.size());
    EXPECT_EQ(shell.out.substr(shell.out.size() - tail.size()), tail) << shell.out;
}

TEST(TestScript, ARunWhoseStagesAllPassSucceeds) {
    const Shell shell = RunStages("stage one true; stage two true; stages_summary");
    EXPECT_EQ(shell.status, 0) << shell.out;
    EXPECT_NE(shell.out.find("one: passed\ntwo: passed\n"), std::string::npos) << shell.out;
}

}
