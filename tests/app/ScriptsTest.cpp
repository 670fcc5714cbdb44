#include <gtest/gtest.h>
#include "tests/support/SourceRoot.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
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
    // A clock of whole seconds may tick during a stage that takes none.
    const std::regex tail("\nsanitizer tests: passed in [01] s \\(CPU 0 s\\)\noptimised tests: failed after [01] s \\(CPU 0 s\\)\n"
                          "benchmarks: passed in [01] s \\(CPU 0 s\\)\nfuzzing: passed in [01] s \\(CPU 0 s\\)\n"
                          "all stages: [01] s \\(CPU 0 s\\)\n$");
    EXPECT_TRUE(std::regex_search(shell.out, tail)) << shell.out;
}

TEST(TestScript, ARunWhoseStagesAllPassSucceeds) {
    const Shell shell = RunStages("stage one true; stage two true; stages_summary");
    EXPECT_EQ(shell.status, 0) << shell.out;
    EXPECT_TRUE(std::regex_search(shell.out, std::regex("\none: passed in [01] s \\(CPU 0 s\\)\ntwo: passed in [01] s \\(CPU 0 s\\)\n")))
        << shell.out;
}

// A stage beside the others runs while they do; its output and its line come when it is waited
// for, its CPU time counts in the run's total and not in the stage it ended during, and its
// failure fails the run.
TEST(TestScript, AStageBesideTheOthersRunsWithThemAndEndsWithItsOwnLine) {
    const Shell shell = RunStages(
        // It spins until it has used 1.5 s of CPU, however busy the machine.
        "spin() { echo spinning; (awk \"BEGIN { while (1) { getline l < \\\"/proc/self/stat\\\"; close(\\\"/proc/self/stat\\\"); "
        "split(l, f, \\\" \\\"); if (f[14] + f[15] >= 150) exit } }\"); }; "
        "stage_begin beside spin; stage first sleep 3; stage_end beside; "
        "stage_begin broken false; stage second true; stage_end broken; stages_summary");
    EXPECT_NE(shell.status, 0) << "the failed stage beside fails the run\n" << shell.out;
    EXPECT_TRUE(std::regex_search(shell.out, std::regex("\nfirst: passed in [3-5] s \\(CPU 0 s\\)\n== beside\nspinning\n")))
        << "its output comes when it is waited for, after the stage it ran beside\n" << shell.out;
    const std::regex tail("\nfirst: passed in [3-5] s \\(CPU 0 s\\)\nbeside: passed in [1-9] s \\(CPU [12] s\\)\n"
                          "second: passed in [01] s \\(CPU 0 s\\)\nbroken: failed after [01] s \\(CPU 0 s\\)\n"
                          "all stages: [3-9] s \\(CPU [12] s\\)\n$");
    EXPECT_TRUE(std::regex_search(shell.out, tail)) << shell.out;
}

// A stage's line gives its wall-clock time and the CPU time of everything it ran, children's
// children too; minutes are counted apart from seconds.
TEST(TestScript, AStageLineSaysHowLongTheStageTookAndHowMuchCpuItUsed) {
    const Shell shell = RunStages(
        // A grandchild that spins until it has used 1.5 s of CPU, however busy the machine.
        "busy() { (awk \"BEGIN { while (1) { getline l < \\\"/proc/self/stat\\\"; close(\\\"/proc/self/stat\\\"); "
        "split(l, f, \\\" \\\"); if (f[14] + f[15] >= 150) exit } }\"); }; "
        "stage waiting sleep 1; stage busy busy; stages_summary; "
        "for s in 59 60 372 3725; do echo \"[$(stage_duration $s)]\"; done");
    EXPECT_EQ(shell.status, 0) << shell.out;
    EXPECT_TRUE(std::regex_search(shell.out, std::regex("\nwaiting: passed in [1-3] s \\(CPU 0 s\\)\n"))) << shell.out;
    EXPECT_TRUE(std::regex_search(shell.out, std::regex("\nbusy: passed in [0-9]+ s \\(CPU [12] s\\)\n"))) << shell.out;
    EXPECT_TRUE(std::regex_search(shell.out, std::regex("\nall stages: [0-9]+ s \\(CPU [12] s\\)\n"))) << shell.out;
    EXPECT_NE(shell.out.find("[59 s]\n[1 min 0 s]\n[6 min 12 s]\n[62 min 5 s]\n"), std::string::npos) << shell.out;
}

}
