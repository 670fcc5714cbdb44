/*
 * Runs two complete games, Ann's and Bob's, against one server in the same process and checks what
 * chat lines, likes and feed messages do on either side. Start prepares both worlds and brings
 * them into one room; after each action ann.RunFor moves both games on, and only then is the other
 * side read. Each world has its own runtime, so lookups go through In, which makes that runtime
 * current for the length of the call. Some tests use the normal send methods, while others call
 * the remote methods directly, so that the receiver's own rules are tested without the sender's.
 */
#include "core/hub/OversightModel.h"
#include "online/chat/Chat.h"
#include "online/chat/ChatUI.h"
#include "online/likes/LikesController.h"
#include "online/likes/LikesUI.h"
#include "scenes/BootScenes.h"
#include "ui/UIFramework.h"
#include "tests/support/SourceRoot.h"

#include "tests/support/BootWorld.h"

#include "engine/net/NetworkView.h"
#include "engine/ui/UILabel.h"

#include <filesystem>

using namespace QuillmoorGames::Stallwend;

namespace {

// Found from this source file's place, so the tests do not depend on the directory they are
// started in.
const std::filesystem::path kContent = test::SourceFile("tests/online/SocialRoomTest.cpp").parent_path() / "../../content";

// Ann and Bob in one main room of the in-process server, each in a game of their own.
struct SocialRoom : ::testing::Test {
    test::BootWorld ann{true, 51};
    // Joins the server that Ann's world owns, so Bob has to be declared after Ann; he is then also
    // destroyed before her.
    test::BootWorld bob{*ann.server, 52};
    bool bobOver13 = true;

    // Makes Bob step along whenever Ann runs. Without it a test would have to run him separately
    // before he received anything.
    void SetUp() override { ann.others.push_back(&bob); }
    void Start() {
        // bobOver13 is read here, so a test that changes it must do so before Start.
        for (auto [world, name, over] : {std::tuple{&ann, "Ann", true}, std::tuple{&bob, "Bob", bobOver13}}) {
            // Ends with each pass, so the next player's prefs are not set under this player's
            // runtime.
            engine::Runtime::Scope scope(world->rt);
            ASSERT_TRUE(stallwend::scenes::LoadBootContent(world->rt, kContent));
            test::UseModerationFixture(world->rt);
            world->rt.GetPrefs().SetString("Mode", "Game");
            world->rt.GetProtectedPrefs().SetString("PlayerName", name);
            world->rt.GetArrayPrefs().SetBool("PlayerOver13", over);
        }
        {
            engine::Runtime::Scope scope(ann.rt);
            ann.Boot();
            // Ann is in her main scene before Bob boots, so she is already there to see him join.
            ASSERT_TRUE(ann.RunUntilIn("MainScene"));
        }
        {
            engine::Runtime::Scope scope(bob.rt);
            bob.Boot();
        }
        // Bob loads and joins during this run; the two checks below make sure that he shares Ann's
        // room before any test goes on.
        ann.RunFor(6);
        ASSERT_EQ(ann.Client().CurrentRoom()->PlayerCount(), 2);
        ASSERT_EQ(bob.Active(), "MainScene");
        // Lets the joined lines reach both games.
        ann.RunFor(1);
    }
    template <class F>
    auto In(test::BootWorld& world, F&& f) {
        // Lives until f has returned and then restores the runtime. Nested use works too, as when
        // a test calls a helper from inside another world's lambda.
        engine::Runtime::Scope scope(world.rt);
        return f();
    }
    std::vector<std::string> Lines(test::BootWorld& world) {
        return In(world, [] {
            std::vector<std::string> out;
            // Copies the texts, so the result can be compared after the scope is gone.
            for (const auto& m : Chat::Instance()->GetChatMessages()) out.push_back(m.Text);
            return out;
        });
    }
    bool Has(test::BootWorld& world, const std::string& line) {
        const auto lines = Lines(world);
        // Matches whole lines: a typed line is found only with its sender in front, as in "Ann: hi
        // Bob".
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int Count(test::BootWorld& world, const std::string& line) {
        const auto lines = Lines(world);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // A call straight on the chat's view, as a client that skips the checks would send it.
    template <class... A>
    void Raw(test::BootWorld& world, const char* method, A... args) {
        In(world, [&] {
            auto* view = Chat::Instance()->GetComponent<engine::net::NetworkView>();
            int bobActor = bob.Client().LocalPlayer()->ActorNumber();
            // Aimed at Bob alone, through the player object that Ann's client holds for his actor
            // number. Arguments are taken by value, so callers wrap text in std::string; a bare
            // literal would go in as a char pointer.
            view->RPC(method, ann.Client().CurrentRoom()->GetPlayer(bobActor), args...);
            return 0;
        });
    }
    engine::net::PlayerPtr BobOnAnn() {
        // The two clients hold separate player objects; the actor number is what they have in
        // common.
        return ann.Client().CurrentRoom()->GetPlayer(bob.Client().LocalPlayer()->ActorNumber());
    }
    // Bob's horse as Ann's game sees it.
    engine::net::NetworkView* BobsHorseOnAnn() {
        return In(ann, [&]() -> engine::net::NetworkView* {
            // Scene views belong to the room and not to a player, so they are passed over. The
            // result is null when Bob's horse has not arrived, which callers assert against.
            for (auto* view : engine::Object::FindObjectsOfType<engine::net::NetworkView>())
                if (!view->IsSceneView() && view->OwnerActorNumber() == bob.Client().LocalPlayer()->ActorNumber())
                    return view;
            return nullptr;
        });
    }
    std::vector<int> BobsLikes() {
        // One count per horse slot, 20 slots, with 0 where nothing is stored.
        return In(bob, [&] { return bob.rt.GetArrayPrefs().GetIntArray("HorseLikes", 0, 20); });
    }
};

TEST_F(SocialRoom, JoinedLinesAndTypedLinesReachEveryoneAndShowLiterally) {
    Start();
    EXPECT_TRUE(Has(ann, "Ann joined the room"));
    EXPECT_TRUE(Has(ann, "Bob joined the room")) << "a joiner is announced to the room";
    EXPECT_TRUE(Has(bob, "Bob joined the room"));
    EXPECT_EQ(In(ann, [] { return Chat::Instance()->SendChatMessage("hi  Bob"); }), "");
    ann.RunFor(0.5);
    // Typed with two spaces and received with one, so the spacing is tidied before the line is
    // sent.
    EXPECT_TRUE(Has(bob, "Ann: hi Bob"));
    EXPECT_TRUE(Has(ann, "Ann: hi Bob"));
    // Brackets never pass the sender's checks; a client that skips them still cannot colour
    // or fake a line.
    Raw(ann, Chat::SendChatMessageRPC, std::string("hi [FF0000]red[-] Bob"));
    ann.RunFor(0.5);
    In(bob, [] {
        // Reads the text as drawn and not the stored message, since colour codes would only take
        // effect, and vanish, at that point.
        auto* log = engine::Object::FindObjectOfType<ChatUI>()->chatLogText.Get();
        EXPECT_NE(log->visibleText().find("Ann: hi [FF0000]red[-] Bob"), std::string::npos) << log->visibleText();
        return 0;
    });
    // What the sender's checks keep back, Bob's game keeps back too.
    In(ann, [] { return Chat::Instance()->SendChatMessage("call me"); });
    ann.RunFor(0.5);
    // Ann still sees her own line, so nothing on her screen tells her that it went no further.
    EXPECT_TRUE(Has(ann, "Ann: call me"));
    EXPECT_FALSE(Has(bob, "Ann: call me"));
}

TEST_F(SocialRoom, LinesThatSkippedTheSendersChecksAreDropped) {
    Start();
    Raw(ann, Chat::SendChatMessageRPC, std::string("a rude line"));
    Raw(ann, Chat::SendChatMessageRPC, std::string("ph0ne number"));
    // One character over the limit is dropped and the next line, exactly at the limit, gets
    // through; it is the single line counted below.
    Raw(ann, Chat::SendChatMessageRPC, std::string(Chat::MAX_MESSAGE_LENGTH + 1, 'a'));
    Raw(ann, Chat::SendChatMessageRPC, std::string(Chat::MAX_MESSAGE_LENGTH, 'b'));
    Raw(ann, Chat::SendFeedMessageRPC, 7);
    Raw(ann, Chat::SendFeedMessageRPC, -1);
    ann.RunFor(0.5);
    const auto lines = Lines(bob);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Ann:", 0) == 0; }), 1);
    EXPECT_TRUE(Has(bob, "Ann: " + std::string(Chat::MAX_MESSAGE_LENGTH, 'b')));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("fed") != std::string::npos; }), 0);
}

TEST_F(SocialRoom, ALikeCountsOnTheOwnersSelectedHorseAndTellsBoth) {
    Start();
    // Bob rides slot 2 when the like arrives.
    In(bob, [] { return engine::Object::FindObjectOfType<OversightModel>()->SetSelectedHorse(2), 0; });
    auto* view = BobsHorseOnAnn();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(In(ann, [&] { return engine::Object::FindObjectOfType<LikesController>()->GiveLikeToHorse(view); }));
    ann.RunFor(0.5);
    // The like goes to the slot that is selected on Bob's side when it arrives, here 2, and slot 0
    // stays untouched.
    EXPECT_EQ(BobsLikes()[2], 1);
    EXPECT_EQ(BobsLikes()[0], 0);
    EXPECT_TRUE(Has(bob, "Ann liked your horse!"));
    EXPECT_TRUE(Has(ann, "You liked the horse of Bob"));
    // The fallback of -1 keeps "nothing published" apart from a published zero.
    EXPECT_EQ(BobOnAnn()->GetOr<std::int32_t>("likesCount", -1), 1) << "the new count is published at once";
    EXPECT_EQ(In(ann, [] {
                  return engine::Object::FindObjectOfType<LikesController>()->likesModel()->GetLikesRemainingToday();
              }),
              9);
    // The viewer's panel counts its own like without waiting for the property.
    In(ann, [&] {
        auto* ui = engine::Object::FindObjectOfType<LikesUI>();
        ui->SetHorseBeingViewed(view->gameObject());
        // No world time passes between these checks, so the step from 1 to 2 can only come from
        // the panel's own counting.
        EXPECT_EQ(ui->observedHorseLikes(), 1);
        ui->LikeHorse();
        EXPECT_EQ(ui->observedHorseLikes(), 2);
        return 0;
    });
}

TEST_F(SocialRoom, AReceiverTakesTenLikesAndTenLikeLinesFromOneSenderADay) {
    Start();
    // Twelve rounds against a limit of ten. Direct calls pass by Ann's own allowance, so the cap
    // seen here is Bob's, and likes and like lines each reach it.
    for (int i = 0; i < 12; ++i) {
        In(ann, [&] {
            auto* likes = engine::Object::FindObjectOfType<LikesController>();
            likes->GetComponent<engine::net::NetworkView>()->RPC(LikesController::AddLikeToCurrentHorseRPC, BobOnAnn());
            return 0;
        });
        Raw(ann, Chat::SendLikeMessageRPC);
    }
    ann.RunFor(0.5);
    EXPECT_EQ(BobsLikes()[0], 10);
    EXPECT_EQ(Count(bob, "Ann liked your horse!"), 10);
}

TEST_F(SocialRoom, ALikeOfOnesOwnHorseOrOfNoHorseUsesNothing) {
    Start();
    In(ann, [&] {
        auto* likes = engine::Object::FindObjectOfType<LikesController>();
        EXPECT_FALSE(likes->GiveLikeToHorse(nullptr));
        for (auto* view : engine::Object::FindObjectsOfType<engine::net::NetworkView>())
            if (!view->IsSceneView() && view->isMine()) {
                EXPECT_FALSE(likes->GiveLikeToHorse(view));
            }
        // The full ten are left, so neither refused attempt was charged.
        EXPECT_EQ(likes->likesModel()->GetLikesRemainingToday(), 10);
        return 0;
    });
}

TEST_F(SocialRoom, AFeedLineGoesToTheOwnerWithTheFood) {
    Start();
    // The comma expression gives the lambda a value to return, whatever the call itself gives.
    In(ann, [&] { return Chat::Instance()->SendFeedMessageToPlayer(FoodType::WATERMELON, *BobOnAnn()), 0; });
    ann.RunFor(0.5);
    EXPECT_TRUE(Has(bob, "Ann fed your horse a watermelon"));
    EXPECT_TRUE(Has(ann, "You fed the horse of Bob a watermelon"));
}

TEST_F(SocialRoom, APlayerUnder13SeesNoTypedLinesOfOthers) {
    bobOver13 = false;
    Start();
    In(ann, [] { return Chat::Instance()->SendChatMessage("hello"); });
    // Feed lines are built from a food number and hold no typed text, so they still reach an
    // under-13 player.
    In(ann, [&] { return Chat::Instance()->SendFeedMessageToPlayer(FoodType::APPLE, *BobOnAnn()), 0; });
    ann.RunFor(0.5);
    EXPECT_TRUE(Has(ann, "Ann: hello"));
    EXPECT_FALSE(Has(bob, "Ann: hello"));
    EXPECT_TRUE(Has(bob, "Bob joined the room"));
    EXPECT_TRUE(Has(bob, "Ann fed your horse an apple"));
}

TEST_F(SocialRoom, TheEleventhLikeOfTheDayIsRefusedWithAToast) {
    Start();
    auto* view = BobsHorseOnAnn();
    ASSERT_NE(view, nullptr);
    In(ann, [&] {
        auto* likes = engine::Object::FindObjectOfType<LikesController>();
        // All ten are given without a frame in between, so Ann's game has to count them itself
        // before any answer from Bob.
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(likes->GiveLikeToHorse(view));
        EXPECT_FALSE(likes->GiveLikeToHorse(view));
        auto& framework = *engine::Object::FindObjectOfType<UIFramework>();
        EXPECT_EQ(framework.info->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>()->text(),
                  "You have used all your likes for today.");
        return 0;
    });
    ann.RunFor(0.5);
    // The refused like was not sent either, or Bob's count could not be told from one capped on
    // his own side.
    EXPECT_EQ(BobsLikes()[0], 10);
}

// What a peer publishes as its count is read with a type check.
TEST_F(SocialRoom, APublishedCountThatIsNoCountShowsZero) {
    Start();
    const struct {
        // A good count, a negative one, and two values of the wrong type, a text and a fraction;
        // all but the first are shown as 0.
        engine::net::Value value;
        int shown;
    } cases[] = {{engine::net::Value(std::int32_t{7}), 7},
                 {engine::net::Value(std::int32_t{-3}), 0},
                 {engine::net::Value(std::string("lots")), 0},
                 {engine::net::Value(2.5), 0}};
    for (const auto& c : cases) {
        // Bob publishes the property himself, as a peer is free to do, and the reading is done on
        // Ann's side.
        In(bob, [&] { return bob.Client().SetLocalPlayerProperties({{"likesCount", c.value}}); });
        ann.RunFor(0.3);
        EXPECT_EQ(In(ann, [&] { return LikesUI::PublishedLikes(BobsHorseOnAnn()); }), c.shown);
    }
}

// A like or a like line that names no other player of the room (a client calling itself)
// changes nothing.
TEST_F(SocialRoom, CallsFromThePlayerItselfAreIgnored) {
    Start();
    In(ann, [&] {
        // Ann's own player as the target brings each call back to her game, with her as both
        // sender and receiver.
        auto self = ann.Client().LocalPlayer();
        engine::Object::FindObjectOfType<LikesController>()->GetComponent<engine::net::NetworkView>()->RPC(
            LikesController::AddLikeToCurrentHorseRPC, self);
        Chat::Instance()->GetComponent<engine::net::NetworkView>()->RPC(Chat::SendLikeMessageRPC, self);
        Chat::Instance()->GetComponent<engine::net::NetworkView>()->RPC(Chat::SendFeedMessageRPC, self, 1);
        return 0;
    });
    ann.RunFor(0.5);
    // Checks the stored count as well as the chat log, because the like and its line come in by
    // separate calls.
    EXPECT_EQ(In(ann, [&] { return ann.rt.GetArrayPrefs().GetIntArray("HorseLikes", 0, 20)[0]; }), 0);
    EXPECT_FALSE(Has(ann, "Ann liked your horse!"));
    EXPECT_FALSE(Has(ann, "Ann fed your horse a carrot"));
}

}
