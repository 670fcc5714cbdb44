// Two front ends on one stallwend-server: a player feeds another player's horse a farmed food.
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using engine::testing::ChildProcess;
namespace fs = std::filesystem;
using test::ScreenHas;
using test::ScriptScreens;

// Everything the process prints until it ends (a line at most 60 s apart).
const std::string& ReadToTheEnd(ChildProcess& process) {
    while (process.ReadLine(60s)) {}
    return process.Output();
}

class FarmGiftScript : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("stallwend-gift-" + std::to_string(::getpid()));
        fs::remove_all(base);
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{ChildProcess::Binary("stallwend-server"), "--port", "0"});
        ASSERT_TRUE(server->Started());
        const auto first = server->ReadLine(5s);
        ASSERT_TRUE(first) << "the server printed nothing";
        port = std::stoi(*first);
    }
    void TearDown() override { fs::remove_all(base); }

    // A returning player of that nick name with a horse in slot 0 and the apples given, playing the
    // script.
    std::unique_ptr<ChildProcess> Player(const std::string& name, const std::string& nickName, int seed, int apples,
                                         const std::string& script) {
        const fs::path dir = base / name;
        fs::create_directories(dir);
        test::WriteStores(dir, [&](engine::Runtime& rt) {
            test::StoreReturningPlayer(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", nickName);
            rt.GetArrayPrefs().SetIntArray("FoodStorage", {apples, 0, 0, 0, 0});
        });
        std::ofstream(dir / "script.txt") << script;
        return std::make_unique<ChildProcess>(std::vector<std::string>{
            ChildProcess::Binary("stallwend"), "--data-dir", dir.string(), "--seed", std::to_string(seed), "--server",
            "127.0.0.1:" + std::to_string(port), "--script", (dir / "script.txt").string()});
    }

    fs::path base;
    std::unique_ptr<ChildProcess> server;
    int port = 0;
};

// The giver taps the other player's horse, which its seed puts beside the giver's in view, and
// drags an apple onto it: the apple leaves the giver's stock and counts toward the day's limit,
// and the receiver's own horse gains the apple's energy from the receiver's table. Both chats say
// who fed whose horse what, in a sentence.
TEST_F(FarmGiftScript, AnAppleDraggedOntoAnotherPlayersHorseFeedsThatPlayersHorse) {
    auto giver = Player("giver", "Ada", 3, 1,
                        "wait 20\nscreen\ntapworld 640 494\nwait 2\ndrag FeedFood_Apple FeedDropZone\nwait 4\nprefs\n");
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    auto receiver = Player("receiver", "Bea", 8, 0, "wait 32\nprefs\n");
    ASSERT_TRUE(server->WaitFor("joined room MAIN", 15s)) << server->Output();
    ReadToTheEnd(*giver);
    ReadToTheEnd(*receiver);
    ASSERT_EQ(giver->Wait(10s), 0) << giver->Output();
    ASSERT_EQ(receiver->Wait(10s), 0) << receiver->Output();

    const auto given = ScriptScreens(giver->Output());
    ASSERT_EQ(given.size(), 7u) << giver->Output();
    const std::string& both = given[1];
    ASSERT_TRUE(ScreenHas(both, "with 2 players")) << both;
    ASSERT_TRUE(ScreenHas(both, "Horse_Pegasus_Mustang_MainView(Clone) at (640, 494)")) << "the other horse in view\n" << both;
    const std::string& following = given[3];
    EXPECT_TRUE(ScreenHas(following, "label RemoteEnergyBar/Fraction: 0/5\n")) << "the other horse's energy\n" << following;
    EXPECT_TRUE(ScreenHas(following, "label FeedFood_Apple/Count: 1\n")) << "the food row\n" << following;
    const std::string& fed = given[5];
    EXPECT_TRUE(ScreenHas(fed, "label FeedFood_Apple/Count: 0\n")) << fed;
    EXPECT_TRUE(ScreenHas(fed, "You fed the horse of Bea an apple\n")) << fed;
    EXPECT_TRUE(ScreenHas(given[6], "array FoodStorage (int[]) = [0,0,0,0,0]\n")) << given[6];
    EXPECT_TRUE(ScreenHas(given[6], "array FoodGivenToday (int[]) = [1,0,0,0,0]\n")) << given[6];
    EXPECT_TRUE(ScreenHas(fed, "label EnergyBar/Fraction: 0/5\n")) << "the giver's horse ate nothing\n" << fed;

    const auto received = ScriptScreens(receiver->Output());
    ASSERT_EQ(received.size(), 2u) << receiver->Output();
    EXPECT_TRUE(ScreenHas(received[0], "label EnergyBar/Fraction: 5/5\n")) << received[0];
    EXPECT_TRUE(ScreenHas(received[0], "Ada fed your horse an apple\n")) << received[0];
    EXPECT_TRUE(ScreenHas(received[1], "array Energy (int[]) = [5,")) << received[1];
}

}
