#include <gtest/gtest.h>
#include "tests/support/SourceRoot.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Shell {
    int status = -1;
    std::string out;
};

// Runs the shell command, its standard error with its output.
Shell RunShell(const std::string& command) {
    Shell shell;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return shell;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) shell.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    shell.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return shell;
}

// Runs bash with the stage helpers of scripts/test.sh loaded.
Shell RunStages(const std::string& body) {
    const fs::path stages = test::SourceRoot() / "scripts" / "stages.sh";
    return RunShell("bash -uo pipefail -c 'source " + stages.string() + "; " + body + "' 2>&1");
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

// A small tree planted with the fault the unity chunks hide: second.cpp uses a clock that its own
// header only declares, and compiles only after first.cpp, which includes the clock's header, as in
// a chunk of the two. The check of each file alone fails on second.cpp and on it alone, with the
// compiler's words; given its include, the tree passes.
class EachFileAlone : public ::testing::Test {
protected:
    void SetUp() override {
        tree = fs::temp_directory_path() / ("stallwend-each-file-alone-" + std::to_string(::getpid()));
        fs::remove_all(tree);
        fs::create_directories(tree);
        Write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\nproject(Planted LANGUAGES CXX)\n"
                                "add_library(planted STATIC first.cpp second.cpp)\n");
        Write("clock.h", "#pragma once\nstruct Clock {\n    double now() const { return 1.0; }\n};\n");
        Write("theclock.h", "#pragma once\nstruct Clock;\nconst Clock& TheClock();\n");
        Write("first.cpp", "#include \"clock.h\"\n#include \"theclock.h\"\n\n"
                           "const Clock& TheClock() {\n    static const Clock clock;\n    return clock;\n}\n");
        Write("second.cpp", "#include \"theclock.h\"\n\ndouble Now() { return TheClock().now(); }\n");
        Write("chunk.cpp", "#include \"first.cpp\"\n#include \"second.cpp\"\n");
    }
    void TearDown() override { fs::remove_all(tree); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(tree / name) << text;
    }
    // The check of the planted tree's build, of the files under folders when they are given.
    Shell Check(const std::string& folders = "") const {
        return RunShell((test::SourceRoot() / "scripts" / "check-alone.sh").string() + " " + (tree / "build").string() +
                        " 2 " + folders + " 2>&1");
    }

    fs::path tree;
};

TEST_F(EachFileAlone, TheCheckFailsOnAFileThatCompilesOnlyInAChunkAndPassesOnceItHasItsInclude) {
    const Shell chunk = RunShell("cd " + tree.string() + " && clang++-14 -std=c++20 -fsyntax-only chunk.cpp 2>&1");
    ASSERT_EQ(chunk.status, 0) << "in one chunk the two compile\n" << chunk.out;
    const Shell configured = RunShell("cmake -S " + tree.string() + " -B " + (tree / "build").string() +
                                      " -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 2>&1");
    ASSERT_EQ(configured.status, 0) << configured.out;

    const Shell planted = Check();
    EXPECT_EQ(planted.status, 1) << planted.out;
    EXPECT_NE(planted.out.find("each file alone: " + (tree / "second.cpp").string() + " does not compile on its own:\n"),
              std::string::npos) << planted.out;
    EXPECT_NE(planted.out.find("incomplete type 'const Clock'"), std::string::npos) << "the compiler's words\n"
                                                                                    << planted.out;
    EXPECT_EQ(planted.out.find("first.cpp does not compile"), std::string::npos) << planted.out;
    EXPECT_NE(planted.out.find("each file alone: 1 of 2 source files do not compile on their own\n"), std::string::npos)
        << planted.out;

    Write("second.cpp", "#include \"clock.h\"\n#include \"theclock.h\"\n\ndouble Now() { return TheClock().now(); }\n");
    const Shell mended = Check();
    EXPECT_EQ(mended.status, 0) << mended.out;
    EXPECT_EQ(mended.out, "each file alone: all 2 source files compile on their own\n");
}

// Given folders of the source tree (as the test command gives scenes/ and app/ for the player
// build's switch), only their files are checked; folders that hold none fail the check.
TEST_F(EachFileAlone, FoldersLimitTheCheckToTheFilesUnderThem) {
    fs::create_directories(tree / "sub");
    fs::create_directories(tree / "other");
    Write("other/fine.cpp", "#include \"../clock.h\"\n\ndouble Fine() { return Clock().now(); }\n");
    Write("sub/second.cpp", "#include \"../theclock.h\"\n\ndouble Now() { return TheClock().now(); }\n");
    Write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\nproject(Planted LANGUAGES CXX)\n"
                            "add_library(planted STATIC first.cpp sub/second.cpp other/fine.cpp)\n");
    const Shell configured = RunShell("cmake -S " + tree.string() + " -B " + (tree / "build").string() +
                                      " -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 2>&1");
    ASSERT_EQ(configured.status, 0) << configured.out;

    const Shell sub = Check("sub");
    EXPECT_EQ(sub.status, 1) << sub.out;
    EXPECT_NE(sub.out.find("each file alone: 1 of 1 source files do not compile on their own\n"), std::string::npos)
        << sub.out;
    const Shell other = Check("other");
    EXPECT_EQ(other.status, 0) << other.out;
    EXPECT_EQ(other.out, "each file alone: all 1 source files compile on their own\n");
    const Shell both = Check("other sub");
    EXPECT_NE(both.out.find("each file alone: 1 of 2 source files do not compile on their own\n"), std::string::npos)
        << both.out;
    const Shell none = Check("elsewhere");
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_NE(none.out.find("no compile commands in " + (tree / "build").string() + " under elsewhere"),
              std::string::npos) << none.out;
}

// A folder that holds no configured build has nothing to check: that is a failure, not a pass.
TEST_F(EachFileAlone, AFolderWithoutABuildFailsTheCheck) {
    const Shell shell = Check();
    EXPECT_EQ(shell.status, 1) << shell.out;
    EXPECT_NE(shell.out.find("each file alone: no compile commands in "), std::string::npos) << shell.out;
}

}
