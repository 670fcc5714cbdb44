/*
 * Runs several networked clients against one test server and checks what each of them sees of
 * remote calls, shared objects, streams and ownership. Each runtime gets the same templates and a
 * scene object with a call-recording probe, so a test can send from one client and read the effect
 * on another. Messages travel when the harness steps: checks before a step show what the sender
 * ran by itself, checks after it show what came through the server. Clients join in index order,
 * so an actor number is the client index plus one, and the "@n" suffix in expected calls is that
 * number.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/net/AnimatorSync.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PositionSync.h"
#include "tests/support/NetHarness.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>

namespace engine::net {
namespace {

using engine::testing::NetHarness;
using Lines = std::vector<std::string>;

// The id is the same in each runtime because a call names its target by view id and method name,
// and the receiving client looks that id up among its own views.
constexpr int kSceneView = 5;

// Records the remote calls it gets as "text@sender".
class RpcProbe : public Component {
public:
    Lines calls;
    // Runs inside the remote call, after it was recorded, so a test can look at the client's state
    // at that very moment and not only after the frame.
    std::function<void(const std::string&)> onNote;

    void Awake() override {
        // The text given here is what a sender passes to RPC, so renaming the C++ method alone
        // does not change what callers must send.
        RegisterMethod("Note", &RpcProbe::Note);
        RegisterMethod("Kinds", &RpcProbe::Kinds);
    }
    void Note(const std::string& text) {
        const RpcInfo* info = Client::Current().CurrentCall();
        // Without a current call or a known sender the suffix is "-1", so a missing sender shows
        // as a wrong string in the comparison.
        calls.push_back(text + "@" + std::to_string(info && info->sender ? info->sender->ActorNumber() : -1));
        if (onNote) onNote(text);
    }
    void Kinds(int i, bool b, float f, double d, const std::string& s, const std::vector<int>& a, Vector3 v,
               Quaternion q) {
        // Folds the eight arguments into one string. The list counts only by its size, the vector
        // by its z, and the rotation by its y angle rounded to whole degrees, which absorbs the
        // float error of the conversion.
        calls.push_back(std::to_string(i) + (b ? " true " : " false ") + std::to_string(f) + " " + std::to_string(d) +
                        " " + s + " " + std::to_string(a.size()) + " " + std::to_string(v.z) + " " +
                        std::to_string(std::lround(q.eulerAngles().y)));
    }
};

// Streams a counter that the owner raises each time it writes.
class CounterStream : public Component, public StreamObserver {
public:
    int written = 0;
    std::vector<int> read;
    void OnSerializeView(Stream& stream) override {
        if (stream.isWriting()) {
            // The counter is raised before it is sent, so the first value on the wire is 1 and
            // "written" equals the last value sent. A lost or swapped update shows up at the
            // reader as a break in the run of numbers.
            stream.SendNext(std::int32_t{++written});
        } else if (auto v = stream.ReceiveNext<std::int32_t>()) {
            read.push_back(*v);
        }
    }
};

// An animator that merely stores what it is given, for AnimatorSync to read on the owner and set
// on a copy. Integers share the float map, so a gait of 3 is kept as 3.0f and cast back. Names
// that were never set read as 0 or false.
class FakeAnimator : public Component, public SyncedAnimator {
public:
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    int state = 0;
    std::vector<Parameter> SyncedParameters() const override {
        // One parameter for each pair of getter and setter, so the sync test goes through the
        // float, integer and bool paths.
        return {{"speed", ParameterKind::Float}, {"gait", ParameterKind::Int}, {"eating", ParameterKind::Bool}};
    }
    float GetFloat(const std::string& n) const override { return floats.count(n) ? floats.at(n) : 0.0f; }
    int GetInteger(const std::string& n) const override { return static_cast<int>(GetFloat(n)); }
    bool GetBool(const std::string& n) const override { return bools.count(n) && bools.at(n); }
    void SetFloat(const std::string& n, float v) override { floats[n] = v; }
    void SetInteger(const std::string& n, int v) override { floats[n] = static_cast<float>(v); }
    void SetBool(const std::string& n, bool v) override { bools[n] = v; }
    int CurrentStateHash() const override { return state; }
    void PlayState(int s) override { state = s; }
};

// Every runtime knows the "Horse" template and has a scene view (id 5) with a probe.
void Setup(Runtime& rt) {
    // The same function builds the owner's object and the copies, so their components and observed
    // streams are set up in the same order on both sides. The view comes first because the Observe
    // calls need it.
    rt.GetTemplates().Register("Horse", [](GameObject& root) {
        auto& view = root.AddComponent<NetworkView>();
        root.AddComponent<RpcProbe>();
        view.Observe(root.AddComponent<CounterStream>());
        view.Observe(root.AddComponent<PositionSync>());
        root.AddComponent<FakeAnimator>();
        view.Observe(root.AddComponent<AnimatorSync>());
    });
    rt.GetTemplates().Register("Cart", [](GameObject& root) {
        root.AddComponent<NetworkView>();
        GameObject& wheel = GameObject::Create("Wheel", &root.transform());
        // Switched off before its view is added, so ids must also be handed out to views below
        // inactive objects.
        wheel.SetActive(false);
        wheel.AddComponent<NetworkView>();
        wheel.AddComponent<RpcProbe>();
    });
    rt.GetTemplates().Register("Rock", [](GameObject&) {});
}

struct ViewHarness : NetHarness {
    explicit ViewHarness(int n) : NetHarness(n, Setup) {
        // Each runtime builds its manager object before any client joins a room, so calls replayed
        // on joining find a probe waiting. The scope selects the runtime, since GameObject::Create
        // is not told which one to build in.
        for (int i = 0; i < n; ++i) {
            Runtime::Scope scope(RuntimeAt(i));
            GameObject& manager = GameObject::Create("Manager");
            manager.AddComponent<NetworkView>().SetViewID(kSceneView);
            manager.AddComponent<RpcProbe>();
        }
    }
    // Scene and Probe dereference what FindView returns, so the view must exist on that client.
    // Tests that expect a view to be gone call FindView themselves.
    NetworkView& Scene(int i) { return *Client(i).FindView(kSceneView); }
    RpcProbe& Probe(int i, int viewId = kSceneView) { return *Client(i).FindView(viewId)->GetComponent<RpcProbe>(); }
    // Gives null when the template is unknown or creates no view, as the "Rock" and
    // "NoSuchTemplate" checks show.
    GameObject* Spawn(int i, const std::string& name = "Horse", Vector3 at = {}) {
        Runtime::Scope scope(RuntimeAt(i));
        return Client(i).Instantiate(name, at, Quaternion::identity);
    }
};

// The expected calls are indexed by receiving client: {{}, {"x@2"}, {}} in atOnce means that only
// client 1 had run the call before a frame passed.
struct TargetCase {
    const char* name;
    RpcTarget target;
    int sender;          // client index
    int targetClient;    // for RpcTarget::Player
    Lines atOnce[3];     // each client's calls right after the send
    Lines afterFrame[3]; // ... and after one frame
};

// All sent by client 1 gives x@2 there at once, and on clients 0 and 2 a frame later. The
// via-server targets leave the sender's list empty at first, because its own call has to come back
// to it. The lists after the frame hold one entry at most, so a sender that ran the call directly
// must not run it again.
TEST(NetViews, EachTargetReachesExactlyItsClientsAndTheSenderAtOnceWhereItRuns) {
    const TargetCase cases[] = {
        {"all", RpcTarget::All, 1, 0, {{}, {"x@2"}, {}}, {{"x@2"}, {"x@2"}, {"x@2"}}},
        {"others", RpcTarget::Others, 1, 0, {{}, {}, {}}, {{"x@2"}, {}, {"x@2"}}},
        {"master client from another", RpcTarget::MasterClient, 1, 0, {{}, {}, {}}, {{"x@2"}, {}, {}}},
        {"master client from the master", RpcTarget::MasterClient, 0, 0, {{"x@1"}, {}, {}}, {{"x@1"}, {}, {}}},
        {"one player", RpcTarget::Player, 0, 2, {{}, {}, {}}, {{}, {}, {"x@1"}}},
        {"one player who is the sender", RpcTarget::Player, 2, 2, {{}, {}, {"x@3"}}, {{}, {}, {"x@3"}}},
        {"all buffered", RpcTarget::AllBuffered, 0, 0, {{"x@1"}, {}, {}}, {{"x@1"}, {"x@1"}, {"x@1"}}},
        {"others buffered", RpcTarget::OthersBuffered, 0, 0, {{}, {}, {}}, {{}, {"x@1"}, {"x@1"}}},
        {"all via server", RpcTarget::AllViaServer, 2, 0, {{}, {}, {}}, {{"x@3"}, {"x@3"}, {"x@3"}}},
        {"all buffered via server", RpcTarget::AllBufferedViaServer, 2, 0, {{}, {}, {}}, {{"x@3"}, {"x@3"}, {"x@3"}}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each row keeps recorded and buffered calls of one target out of the
        // next.
        ViewHarness h(3);
        ASSERT_TRUE(h.Seat("R", {0, 1, 2}));
        NetworkView& view = h.Scene(c.sender);
        // This target needs a player in place of the enum value. Adding 1 turns the client index
        // into the actor number, so targetClient 2 looks up actor 3.
        if (c.target == RpcTarget::Player)
            ASSERT_TRUE(view.RPC("Note", h.Client(c.sender).CurrentRoom()->GetPlayer(c.targetClient + 1), "x"));
        else
            ASSERT_TRUE(view.RPC("Note", c.target, "x"));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.Probe(i).calls, c.atOnce[i]) << "client " << i << " at once";
        h.Step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.Probe(i).calls, c.afterFrame[i]) << "client " << i << " after a frame";
    }
}

TEST(NetViews, AViaServerCallComesBackToTheSenderAloneInItsRoom) {
    ViewHarness h(1);
    ASSERT_TRUE(h.Seat("Solo", {0}, {1, false, false, 0}));
    h.Scene(0).RPC("Note", RpcTarget::AllViaServer, "back");
    // Being the only player is no shortcut: the call still has to make the round trip, so nothing
    // may have run before the step.
    EXPECT_TRUE(h.Probe(0).calls.empty());
    h.Step();
    EXPECT_EQ(h.Probe(0).calls, Lines{"back@1"});
}

TEST(NetViews, ArgumentsOfEveryKindArriveIntact) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    h.Scene(0).RPC("Kinds", RpcTarget::Others, -5, true, 2.5f, 1e10, std::string("hay"), std::vector<int>{1, 2, 3},
                   Vector3(0, 0, 7), Quaternion::Euler(0, 90, 0));
    h.Step();
    ASSERT_EQ(h.Probe(1).calls.size(), 1u);
    EXPECT_EQ(h.Probe(1).calls[0], "-5 true 2.500000 10000000000.000000 hay 3 7.000000 90");
    // Wrong argument kinds reach no method; the receiver logs the refusal.
    h.Scene(0).RPC("Note", RpcTarget::Others, 42);
    h.Step();
    // Still the one call from before: 42 was not turned into text to suit the string parameter.
    EXPECT_EQ(h.Probe(1).calls.size(), 1u);
}

TEST(NetViews, CallsFromOneSenderArriveInOrderAndTogetherInTheNextFrame) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    // A frame lasts 1/60 s, so 0.05 s is three frames. The calls stay under way for several steps,
    // and the six steps below are enough for them to land.
    h.Server().SetLatency(h.Client(1).UserId(), 0.05);
    h.Scene(0).RPC("Note", RpcTarget::Others, "1");
    // A property change and three different targets are mixed on purpose: the order must hold
    // across kinds of message, not just among equal calls.
    h.Client(0).SetLocalPlayerProperties({{"k", Value(1)}});
    h.Scene(0).RPC("Note", RpcTarget::AllBuffered, "2");
    h.Scene(0).RPC("Note", RpcTarget::AllViaServer, "3");
    std::vector<std::size_t> seenPerFrame;
    for (int f = 0; f < 6; ++f) {
        h.Step();
        seenPerFrame.push_back(h.Probe(1).calls.size());
    }
    EXPECT_EQ(h.Probe(1).calls, (Lines{"1@1", "2@1", "3@1"}));
    // Nothing, then everything at once: never part of the frame's sending.
    for (std::size_t n : seenPerFrame) EXPECT_TRUE(n == 0 || n == 3) << n;
    EXPECT_EQ(seenPerFrame.back(), 3u);
}

// The master's answer to a newcomer, as the race does it: a property, then a call.
class SetsUpNewcomers : public Component, public Callbacks {
public:
    void OnPlayerEnteredRoom(const PlayerPtr& p) override {
        Client& c = Client::Current();
        // The handler of the call reads this property, so it must be sent first. Actor 2 gets
        // spawnIndex 1.
        c.SetPlayerProperties(p->ActorNumber(), {{"spawnIndex", Value(std::int32_t{p->ActorNumber() - 1})}});
        c.FindView(kSceneView)->RPC("Note", p, "InstantiateHorse");
    }
};

TEST(NetViews, ANewcomerSeesItsPropertiesBeforeTheCallThatFollowsThem) {
    ViewHarness h(2);
    {
        // The component has to exist before Seat, because client 1 joins in there and that is what
        // triggers the callback on the master.
        Runtime::Scope scope(h.RuntimeAt(0));
        GameObject::Create("Master").AddComponent<SetsUpNewcomers>();
    }
    // Stays -1 if the handler never runs and becomes -1 if the property is missing at that moment,
    // so the expected 1 rules out both.
    int laneAtCall = -1;
    h.Probe(1).onNote = [&](const std::string&) {
        laneAtCall = h.Client(1).LocalPlayer()->GetOr<std::int32_t>("spawnIndex", -1);
    };
    ASSERT_TRUE(h.Seat("Race", {0, 1}));
    h.Step();
    EXPECT_EQ(h.Probe(1).calls, Lines{"InstantiateHorse@1"});
    EXPECT_EQ(laneAtCall, 1);
}

TEST(NetViews, TheSenderIsStampedByTheServerAndCannotBeForged) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    // Joins as the third member and sends wire messages directly, without a Client in between to
    // shape them.
    auto rogue = h.JoinRaw("R");
    // The request names no sender: whatever the rogue wants, it is actor 3.
    rogue.Send(wire::RpcRequest{kSceneView, "Note", RpcTarget::Others, 0, {Value(std::string("hi"))}, 0});
    h.Step();
    EXPECT_EQ(h.Probe(0).calls, Lines{"hi@3"});
    EXPECT_EQ(h.Probe(1).calls, Lines{"hi@3"});
    // Posing as the server, with the master as sender, only gets the rogue dropped.
    rogue.Send(wire::RpcEvent{1, kSceneView, "Note", {Value(std::string("forged"))}, 0});
    h.Step();
    EXPECT_FALSE(rogue.IsOpen());
    EXPECT_EQ(h.Probe(1).calls, Lines{"hi@3"});
    // To the others the drop looks like a player leaving, so client 1 gets the usual callback for
    // actor 3.
    EXPECT_TRUE(h.Calls(1).Has("Left:3"));
}

TEST(NetViews, BufferedCallsAndObjectsReplayInOrderToALateJoiner) {
    ViewHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0}));
    h.Scene(0).RPC("Note", RpcTarget::AllBuffered, "a");
    GameObject* horse = h.Spawn(0);
    ASSERT_NE(horse, nullptr);
    NetworkView* horseView = horse->GetComponent<NetworkView>();
    const int horseId = horseView->viewID();
    horseView->RPC("Note", RpcTarget::AllBufferedViaServer, "look");
    h.Scene(0).RPC("Note", RpcTarget::OthersBuffered, "b");
    h.Scene(0).RPC("Note", RpcTarget::Others, "not kept");
    // Brings the sends to the server before client 1 joins. "not kept" goes out while nobody else
    // is in the room and is not buffered, so it must not turn up later.
    h.Step();

    ASSERT_TRUE(h.Connect(1));
    h.Client(1).JoinRoom("R");
    h.Step(2);
    ASSERT_TRUE(h.Client(1).InRoom());
    EXPECT_EQ(h.Probe(1).calls, (Lines{"a@1", "b@1"}));
    NetworkView* copy = h.Client(1).FindView(horseId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().name, "Horse(Clone)");
    // The horse must be replayed before the call made on it, or "look" would find no view to run
    // on.
    EXPECT_EQ(copy->GetComponent<RpcProbe>()->calls, Lines{"look@1"});
    // Ownership comes along with the replay: client 1 built this copy itself, yet it belongs to
    // actor 1.
    EXPECT_EQ(copy->OwnerActorNumber(), 1);
    EXPECT_FALSE(copy->isMine());
    EXPECT_TRUE(horseView->isMine());

    // The leaver's calls and objects go with it, on every client and for later joiners.
    h.Client(0).LeaveRoom();
    h.Step();
    EXPECT_EQ(h.Client(1).FindView(horseId), nullptr);
    EXPECT_EQ(h.Client(0).FindView(horseId), nullptr);  // leaving a room takes its objects away
    ASSERT_TRUE(h.Connect(2));
    h.Client(2).JoinRoom("R");
    h.Step(2);
    // This client joins only after the owner has left, so an empty list shows that the server's
    // buffer was cleared, and not just the objects of those present.
    EXPECT_TRUE(h.Probe(2).calls.empty());
    EXPECT_EQ(h.Client(2).FindView(horseId), nullptr);
}

TEST(NetViews, BufferedCallsCanBeRemovedPerView) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0}));
    GameObject* horse = h.Spawn(0);
    NetworkView& horseView = *horse->GetComponent<NetworkView>();
    h.Scene(0).RPC("Note", RpcTarget::AllBuffered, "course block");
    horseView.RPC("Note", RpcTarget::AllBuffered, "look");
    // Removal goes by view: "course block" was sent on the scene view and is dropped, while the
    // horse and the "look" sent on its own view stay for the late joiner.
    ASSERT_TRUE(h.Client(0).RemoveBufferedCalls(h.Scene(0)));
    h.Step();
    ASSERT_TRUE(h.Connect(1));
    h.Client(1).JoinRoom("R");
    h.Step(2);
    EXPECT_TRUE(h.Probe(1).calls.empty());
    EXPECT_EQ(h.Client(1).FindView(horseView.viewID())->GetComponent<RpcProbe>()->calls, Lines{"look@1"});
}

TEST(NetViews, ANetworkDestroyRemovesTheObjectEverywhereAndOnlyTheOwnerOrMasterMayDoIt) {
    ViewHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1, 2}));
    GameObject* horse = h.Spawn(1);
    const int id = horse->GetComponent<NetworkView>()->viewID();
    // Client 1 is actor 2, and its first spawn takes the first id in that actor's block. Separate
    // blocks keep ids from different actors apart.
    EXPECT_EQ(id, 2 * kViewIdsPerActor + 1);
    h.Step();
    ASSERT_NE(h.Client(2).FindView(id), nullptr);
    // Client 2 is neither the owner nor the master, which is client 0. The refusal shows in the
    // return value, and a step later the copy on client 0 is still there.
    EXPECT_FALSE(h.Client(2).Destroy(h.Client(2).FindView(id)->gameObject()));
    h.Step();
    ASSERT_NE(h.Client(0).FindView(id), nullptr);
    ASSERT_TRUE(h.Client(1).Destroy(*horse));
    // On the owner the view is gone before any step, the other clients follow with the next one.
    // The id was read earlier because the object must not be used after this.
    EXPECT_EQ(h.Client(1).FindView(id), nullptr);
    h.Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.Client(i).FindView(id), nullptr) << i;
    // A later joiner does not get the destroyed object.
    h.Client(2).LeaveRoom();
    h.Step();
    h.Client(2).JoinRoom("R");
    h.Step(2);
    EXPECT_EQ(h.Client(2).FindView(id), nullptr);
}

TEST(NetViews, ViewsOnInactiveChildrenGetTheirIdsInTheSameOrderEverywhere) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    GameObject* cart = h.Spawn(0, "Cart");
    ASSERT_NE(cart, nullptr);
    h.Step();
    // The root takes the first id of actor 1's block and the wheel the second. The copy must be
    // numbered in the same order, or calls meant for the wheel would reach another view.
    NetworkView* wheel = h.Client(1).FindView(kViewIdsPerActor + 2);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->gameObject().name, "Wheel");
    EXPECT_EQ(h.Spawn(0, "Rock"), nullptr);  // nothing to share without a view
    EXPECT_EQ(h.Spawn(0, "NoSuchTemplate"), nullptr);
}

TEST(NetViews, SceneViewsBelongToTheMasterAndMoveWithIt) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    EXPECT_TRUE(h.Scene(0).isMine());
    EXPECT_FALSE(h.Scene(1).isMine());
    EXPECT_EQ(h.Scene(1).owner()->ActorNumber(), 1);
    h.Client(0).LeaveRoom();
    h.Step();
    // When client 0 leaves, client 1 becomes master and the same view now answers as its own, so
    // ownership of a scene view must not be remembered across a change of master.
    EXPECT_TRUE(h.Scene(1).isMine());
    EXPECT_EQ(h.Scene(1).OwnerActorNumber(), 2);
}

TEST(NetViews, OwnedViewsStreamTenTimesASecondInOrder) {
    ViewHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1, 2}));
    GameObject* horse = h.Spawn(0);
    const int id = horse->GetComponent<NetworkView>()->viewID();
    h.Step();
    h.RunFor(1.0);
    // A reference, so it keeps counting; "before" further down copies the value for that reason.
    // One second at ten writes a second gives 10, or 11 depending on where in the interval it
    // starts.
    const auto& written = horse->GetComponent<CounterStream>()->written;
    EXPECT_GE(written, 10);
    EXPECT_LE(written, 11);
    for (int i = 1; i < 3; ++i) {
        const auto& read = h.Client(i).FindView(id)->GetComponent<CounterStream>()->read;
        ASSERT_FALSE(read.empty());
        // Just the starting value is left open. From there each number must be one higher, so a
        // loss, repeat or swap fails. The newest may lag the owner by one, as it can still be
        // under way.
        for (std::size_t k = 0; k < read.size(); ++k) EXPECT_EQ(read[k], read.front() + static_cast<int>(k));
        EXPECT_GE(read.back(), written - 1);
    }
    const int before = horse->GetComponent<CounterStream>()->written;
    h.Step(60);
    // 60 frames make exactly one second, hence 10 writes.
    EXPECT_EQ(horse->GetComponent<CounterStream>()->written - before, 10);
    EXPECT_TRUE(horse->GetComponent<CounterStream>()->read.empty());
}

TEST(NetViews, AStreamForAViewTheSenderDoesNotOwnIsRefused) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    GameObject* horse = h.Spawn(0);
    const int id = horse->GetComponent<NetworkView>()->viewID();
    h.Step();
    auto rogue = h.JoinRaw("R");
    // The sender is in the room but does not own the horse. 9999 is far beyond what the counter
    // reaches here, so it could come from nobody else, and the non-empty list shows that the
    // owner's stream still gets through.
    rogue.Send(wire::StreamRequest{id, {Value(std::int32_t{9999})}});
    h.Step();
    const auto& read = h.Client(1).FindView(id)->GetComponent<CounterStream>()->read;
    EXPECT_FALSE(read.empty());
    EXPECT_EQ(std::count(read.begin(), read.end(), 9999), 0);
}

TEST(NetViews, PositionSyncMovesTheCopiesTowardTheOwnersPose) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    GameObject* horse = h.Spawn(0, "Horse", Vector3(1, 0, 0));
    const int id = horse->GetComponent<NetworkView>()->viewID();
    h.RunFor(0.5);
    Transform& copy = h.Client(1).FindView(id)->transform();
    EXPECT_NEAR(copy.position().x, 1.0f, 1e-4);
    horse->transform().SetPositionAndRotation(Vector3(3, 0, 0), Quaternion::Euler(0, 90, 0));
    // Long enough for a new pose to arrive at ten a second, too short for the copy to reach it, so
    // x must lie strictly between 1 and 3: the copy glides and does not jump.
    h.RunFor(0.15);
    const float partWay = copy.position().x;
    EXPECT_GT(partWay, 1.0f);
    EXPECT_LT(partWay, 3.0f);
    h.RunFor(1.5);
    EXPECT_NEAR(copy.position().x, 3.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(copy.rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1.0f);
    // The owner's object is never pulled by its own stream.
    EXPECT_EQ(horse->transform().position().x, 3.0f);
}

TEST(NetViews, AnimatorSyncCarriesParametersAndTheLayerZeroState) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    GameObject* horse = h.Spawn(0);
    auto* animator = horse->GetComponent<FakeAnimator>();
    animator->SetFloat("speed", 2.5f);
    animator->SetInteger("gait", 3);
    animator->SetBool("eating", true);
    animator->PlayState(77);
    // Covers about three sends, so the values get across wherever in its interval the stream
    // stands.
    h.RunFor(0.3);
    auto* copy = h.Client(1).FindView(horse->GetComponent<NetworkView>()->viewID())->GetComponent<FakeAnimator>();
    EXPECT_EQ(copy->GetFloat("speed"), 2.5f);
    EXPECT_EQ(copy->GetInteger("gait"), 3);
    EXPECT_TRUE(copy->GetBool("eating"));
    EXPECT_EQ(copy->CurrentStateHash(), 77);
}

TEST(NetViews, OfflineModeRunsEveryCallAndInstantiationAtOnce) {
    ViewHarness h(1);
    Client& c = h.Client(0);
    ASSERT_TRUE(c.SetOfflineMode(true));
    ASSERT_TRUE(c.CreateRoom("RACE 000001 Pony Room"));
    const RpcTarget local[] = {RpcTarget::All, RpcTarget::MasterClient, RpcTarget::AllBuffered,
                               RpcTarget::AllViaServer, RpcTarget::AllBufferedViaServer};
    for (RpcTarget t : local) h.Scene(0).RPC("Note", t, "x");
    h.Scene(0).RPC("Note", RpcTarget::Others, "nobody");
    h.Scene(0).RPC("Note", c.LocalPlayer(), "me");
    // No step has run yet. The five targets that include the sender give five "x@1", Others adds
    // nothing because nobody else is there, and the call to the local player adds "me@1".
    EXPECT_EQ(h.Probe(0).calls, (Lines{"x@1", "x@1", "x@1", "x@1", "x@1", "me@1"}));
    GameObject* horse = h.Spawn(0);
    ASSERT_NE(horse, nullptr);
    EXPECT_TRUE(horse->GetComponent<NetworkView>()->isMine());
    EXPECT_EQ(c.FindView(horse->GetComponent<NetworkView>()->viewID()), horse->GetComponent<NetworkView>());
    EXPECT_TRUE(c.Destroy(*horse));
    // The shared clock runs on, also with the game's time scale at 0.
    h.RuntimeAt(0).GetTime().SetTimeScale(0);
    const double before = c.ServerTime();
    h.Step(60);
    EXPECT_NEAR(c.ServerTime() - before, 1.0, 1e-9);
}

TEST(NetViews, ACallForAViewThatDoesNotExistIsLoggedAndIgnored) {
    ViewHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    {
        Runtime::Scope scope(h.RuntimeAt(1));
        // The step after this lets the destruction take effect before the call is sent. Client 0
        // keeps its own view 5, so it can still send to one that client 1 no longer has.
        Object::Destroy(&h.Scene(1).gameObject());
    }
    h.Step();
    h.Scene(0).RPC("Note", RpcTarget::Others, "lost");
    h.Step();
    EXPECT_TRUE(h.RuntimeAt(1).Logs().Contains("does not exist here"));
}

}
}
