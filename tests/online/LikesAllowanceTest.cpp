/*
 * Checks that the receiving player's game limits how many likes one sender can give in a day.
 * Three worlds share a server and a room; Ann and Cat send calls directly to Bob, and the results
 * are read from Bob's stored likes and chat lines. Each access to a world goes through its own
 * runtime scope, and running Ann's world moves the other two along.
 */
#include "online/chat/Chat.h"
#include "online/likes/LikesController.h"
#include "scenes/BootScenes.h"
#include "tests/support/BootWorld.h"
#include "tests/support/SourceRoot.h"

#include "engine/net/NetworkView.h"
#include "engine/net/Room.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

using namespace QuillmoorGames::Stallwend;

namespace {

// Ann, Cat and Bob in one main room; Ann and Cat send Bob likes and like lines straight on the
// views, as a client that skips its own allowance would.
struct LikesAllowance : ::testing::Test {
    // Ann's world makes the server that the other two are built on, so it must be declared first;
    // it is then also destroyed last.
    test::BootWorld ann{true, 61};
    test::BootWorld cat{*ann.server, 62};
    test::BootWorld bob{*ann.server, 63};

    void SetUp() override {
        // The tests run only Ann's world once everyone has booted, so the others must be listed
        // here to receive and answer messages.
        ann.others = {&cat, &bob};
        const auto content = test::SourceFile("tests/online/LikesAllowanceTest.cpp").parent_path() / "../../content";
        for (auto [world, name] : {std::tuple{&ann, "Ann"}, std::tuple{&cat, "Cat"}, std::tuple{&bob, "Bob"}}) {
            // Prefs and content belong to one runtime. They are filled in before any world boots,
            // since the boot reads them.
            engine::Runtime::Scope scope(world->rt);
            ASSERT_TRUE(stallwend::scenes::LoadBootContent(world->rt, content));
            world->rt.GetPrefs().SetString("Mode", "Game");
            world->rt.GetProtectedPrefs().SetString("PlayerName", name);
            world->rt.GetArrayPrefs().SetBool("PlayerOver13", true);
        }
        {
            engine::Runtime::Scope scope(ann.rt);
            // Ann reaches the main scene before the others start, so her room is there for them to
            // join. The player count of 3 below confirms that nobody opened a separate one.
            ann.Boot();
            ASSERT_TRUE(ann.RunUntilIn("MainScene"));
        }
        for (test::BootWorld* world : {&cat, &bob}) {
            engine::Runtime::Scope scope(world->rt);
            world->Boot();
        }
        ann.RunFor(8);
        ASSERT_EQ(ann.Client().CurrentRoom()->PlayerCount(), 3);
    }
    template <class F>
    auto In(test::BootWorld& world, F&& f) {
        // Lookups such as Chat::Instance() and FindObjectOfType answer for the current runtime, so
        // the scope must stay alive until f has returned.
        engine::Runtime::Scope scope(world.rt);
        return f();
    }
    // n likes and n like lines from the sender to Bob, as sent by a client without the allowance.
    void SendToBob(test::BootWorld& from, int n) {
        In(from, [&] {
            // The actor number comes from Bob's client, but the target must be the player object
            // in the sender's own view of the room.
            const int bobActor = bob.Client().LocalPlayer()->ActorNumber();
            auto to = from.Client().CurrentRoom()->GetPlayer(bobActor);
            ASSERT_TRUE(to);
            auto* likes = engine::Object::FindObjectOfType<LikesController>()->GetComponent<engine::net::NetworkView>();
            auto* chat = Chat::Instance()->GetComponent<engine::net::NetworkView>();
            for (int i = 0; i < n; ++i) {
                likes->RPC(LikesController::AddLikeToCurrentHorseRPC, to);
                chat->RPC(Chat::SendLikeMessageRPC, to);
            }
        });
        // Lets the calls travel and be handled before a test reads Bob's state.
        ann.RunFor(0.5);
    }
    // Reads the first of 20 slots, with 0 as the default, so the index is valid even before any
    // like has been stored.
    int BobsLikes() { return In(bob, [&] { return bob.rt.GetArrayPrefs().GetIntArray("HorseLikes", 0, 20)[0]; }); }
    // Only an exact match of the whole text counts, so lines from Ann and Cat are told apart by
    // the name they begin with.
    int BobsLines(const std::string& line) {
        return In(bob, [&] {
            const auto& lines = Chat::Instance()->GetChatMessages();
            return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Chat::Message& m) { return m.Text == line; }));
        });
    }
};

TEST_F(LikesAllowance, APlayerWhoLeavesAndComesBackKeepsTheDaysCount) {
    // Uses up the whole daily allowance of ten, so a single further like from Ann would show in
    // the count.
    SendToBob(ann, 10);
    ASSERT_EQ(BobsLikes(), 10);
    const int seat = ann.Client().LocalPlayer()->ActorNumber();
    const std::string room = ann.Client().CurrentRoom()->Name();
    In(ann, [&] { ann.Client().LeaveRoom(); });
    ann.RunFor(1);
    In(ann, [&] { ann.Client().JoinRoom(room); });
    ann.RunFor(2);
    ASSERT_TRUE(ann.Client().InRoom());
    // The test means something only if the seat changed: an allowance kept by actor number would
    // start afresh here and let three more likes through, giving 13.
    ASSERT_NE(ann.Client().LocalPlayer()->ActorNumber(), seat) << "a new seat in the room";
    SendToBob(ann, 3);
    EXPECT_EQ(BobsLikes(), 10) << "the new seat gives the same player no fresh allowance";
    EXPECT_EQ(BobsLines("Ann liked your horse!"), 10);

    // 10 from Ann and 3 from Cat make 13, which shows that the limit is per sender and not a cap
    // on what Bob can receive.
    SendToBob(cat, 3);
    EXPECT_EQ(BobsLikes(), 13) << "another player has an allowance of its own";
    EXPECT_EQ(BobsLines("Cat liked your horse!"), 3);
}

}
