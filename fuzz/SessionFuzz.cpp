// Feeds arbitrary sequences of frames into a room server that has honest clients seated in a
// room, from connections of its own (raw bytes, or messages built from the input so that the
// handling of decoded messages is reached), and into one honest client's incoming stream as
// if the server had sent them. Nothing may crash or trip a sanitizer; the honest clients'
// runtimes keep running.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/net/AnimatorSync.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PositionSync.h"
#include "engine/net/RoomServer.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::net;

constexpr double kFrame = 1.0 / 60.0;
// World's setup addresses clients 0 and 1 by index, so this cannot go below 2.
constexpr int kHonest = 2;
constexpr int kRogues = 2;
// Bounds the work one input can cause; bytes left after this many steps are not read.
constexpr std::size_t kMaxSteps = 64;

// The input as a stream of small choices; an exhausted input reads as zeros.
class Input {
public:
    explicit Input(std::span<const std::uint8_t> data) : data_(data) {}
    bool Empty() const { return pos_ >= data_.size(); }
    // Reading past the end gives 0 rather than failing, so a message begun on the last bytes still
    // gets a value for its remaining fields.
    std::uint8_t Byte() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    std::int32_t Int() {
        // Mostly small numbers near the ones the world uses (actors, view ids), sometimes any.
        const std::uint8_t how = Byte();
        // Gives -1..6: a byte of 9 leaves 1 after the modulus and returns 0.
        if (how < 200) return static_cast<std::int32_t>(how % 8) - 1;
        // Gives 0 to 5 thousands plus 0..7, so the largest result is 5007.
        if (how < 240) return 1000 * (Byte() % 6) + Byte() % 8;
        std::uint32_t v = 0;
        // Built up unsigned, since shifting set bits out of a signed number is a trap; four bytes
        // of 0xff come out as -1 after the cast.
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return static_cast<std::int32_t>(v);
    }
    bool Flag() { return Byte() & 1; }
    // Quarter steps bring in fractions and negatives: an Int of 3 gives 0.75, and -1 gives -0.25.
    double Number() { return static_cast<double>(Int()) / 4.0; }
    std::string Text() {
        // Three of four byte values pick from this list, which holds the room, method, template
        // and version names that World uses, so that many messages get past the lookups by name.
        static const std::array<const char*, 6> known = {"R", "Note", "Horse", "Other", "1.0", ""};
        const std::uint8_t how = Byte();
        if (how < 192) return known[how % known.size()];
        std::string s;
        // Stops when the input ends, so a cut-off text is shorter than its drawn length instead of
        // padded with zero bytes.
        for (std::size_t n = Byte() % 24; n > 0 && !Empty(); --n) s.push_back(static_cast<char>(Byte()));
        return s;
    }
    Value AnyValue() {
        switch (Byte() % 8) {
        case 0: return Int();
        case 1: return Flag();
        case 2: return static_cast<float>(Number());
        case 3: return Number();
        case 4: return Text();
        case 5: return std::vector<std::int32_t>{Int(), Int()};
        case 6: return Vector3{static_cast<float>(Number()), 0, static_cast<float>(Number())};
        default: return Quaternion::identity;
        }
    }
    std::vector<Value> Values() {
        std::vector<Value> values;
        for (std::size_t n = Byte() % 4; n > 0; --n) values.push_back(AnyValue());
        return values;
    }
    Properties Props() {
        Properties p;
        // A name drawn twice overwrites its earlier value, so the result can hold fewer entries
        // than n.
        for (std::size_t n = Byte() % 3; n > 0; --n) p[Text()] = AnyValue();
        return p;
    }
    std::vector<std::int32_t> Ints() {
        std::vector<std::int32_t> ids;
        for (std::size_t n = Byte() % 4; n > 0; --n) ids.push_back(Int());
        return ids;
    }
    // These bytes skip the encoder, so they can form frames that Encode would not produce.
    wire::Bytes Raw() {
        wire::Bytes bytes;
        for (std::size_t n = Byte() % 48; n > 0 && !Empty(); --n) bytes.push_back(Byte());
        return bytes;
    }
    // Braced lists are evaluated from left to right, so the input bytes map to the fields in a
    // fixed order and an input replays the same way. The message lists below rely on this too.
    RoomOptions Options() { return {Byte() % 8, Flag(), Flag(), Number()}; }

    // Any message of the wire, its fields drawn from the input.
    wire::Message Message() {
        using namespace wire;
        // The modulus follows the variant's size, so a type added to the wire widens the range by
        // itself, but its number lands in the default branch until it gets a case here. Requests
        // and server messages are mixed on purpose of the draw: either side can receive the kinds
        // it would normally send.
        switch (Byte() % std::variant_size_v<wire::Message>) {
        case 0: return Hello{Text(), Text(), static_cast<std::uint64_t>(Int()), Number()};
        case 1: return JoinLobbyRequest{};
        case 2: return CreateRoomRequest{Text(), Options(), Props()};
        case 3: return JoinRoomRequest{Text(), Props()};
        case 4: return JoinRandomRequest{Props()};
        case 5: return LeaveRoomRequest{Flag()};
        case 6: return SetPropertiesRequest{Int(), Props()};
        case 7: return SetRoomFlagsRequest{Flag(), Flag(), Flag(), Flag()};
        // The target is reduced below kRpcTargetCount before the cast, so it stays in the range of
        // the enum's count.
        case 8: return RpcRequest{Int(), Text(), static_cast<RpcTarget>(Byte() % kRpcTargetCount), Int(), Values(), Number()};
        case 9: return InstantiateRequest{Text(), {}, Quaternion::identity, Ints(), Number()};
        case 10: return DestroyRequest{Int()};
        case 11: return RemoveBufferedRequest{Int()};
        case 12: return StreamRequest{Int(), Values()};
        case 13: return PingRequest{Number()};
        case 14: return NickNameRequest{Text()};
        case 15: return DisconnectRequest{};
        case 16: return Welcome{static_cast<std::uint64_t>(Int()), Number(), Number()};
        case 17: return Refused{DisconnectCause::DisconnectByServer};
        case 18: return Dropped{DisconnectCause::ConnectionLost};
        case 19: return LobbyJoined{};
        case 20: return RoomListUpdate{{{Text(), Int() & 0xff, Byte(), Flag(), Flag()}}};
        case 21: return OperationFailed{static_cast<RoomOperation>(Byte() % kRoomOperationCount), Int(), Text()};
        case 22: return RoomJoined{Text(), Options(), Int(), Flag(), {{Int(), Text(), Flag(), Props()}}};
        case 23: return RoomLeft{};
        case 24: return PlayerEntered{{Int(), Text(), Flag(), Props()}};
        case 25: return PlayerLeft{Int(), Flag()};
        case 26: return PropertiesChanged{Int(), Props()};
        case 27: return RoomFlagsChanged{Flag(), Flag()};
        case 28: return RpcEvent{Int(), Int(), Text(), Values(), Number()};
        case 29: return InstantiateEvent{Int(), Text(), {}, Quaternion::identity, Ints(), Number()};
        case 30: return DestroyEvent{Int()};
        case 31: return StreamEvent{Int(), Int(), Values()};
        case 32: return Pong{Number(), Number()};
        default: return NickNameChanged{Int(), Text()};
        }
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Records the calls it gets; a remote call's sender must be a player of the room.
class Probe : public Component {
public:
    // The method is registered under the name that Text can draw and that the honest client's own
    // call uses, so both kinds of call can arrive at Note.
    void Awake() override { RegisterMethod("Note", &Probe::Note); }
    void Note(const std::string&) {
        const RpcInfo* info = Client::Current().CurrentCall();
        // Aborting is how a broken rule reaches the fuzzer: a call that runs with no call info or
        // no sender ends the run as a crash.
        if (!info || !info->sender) std::abort();
    }
};

// The honest client's link with a second source of frames: the fuzzer's, as if the server
// had sent them.
class InterposedLink final : public Transport {
public:
    explicit InterposedLink(std::shared_ptr<Transport> inner) : inner_(std::move(inner)) {}
    void Send(wire::Bytes frame) override { inner_->Send(std::move(frame)); }
    std::optional<Frame> Receive() override {
        // Injected frames go first, one per call, and so overtake whatever the inner link has
        // waiting. They carry the inner link's current time, so both sources share one clock.
        if (!injected_.empty()) {
            Frame f{std::move(injected_.front()), inner_->Now()};
            injected_.pop_front();
            return f;
        }
        return inner_->Receive();
    }
    bool IsOpen() const override { return inner_->IsOpen(); }
    void Close() override { inner_->Close(); }
    double Now() const override { return inner_->Now(); }
    void Inject(wire::Bytes bytes) { injected_.push_back(std::move(bytes)); }

private:
    std::shared_ptr<Transport> inner_;
    std::deque<wire::Bytes> injected_;
};

// Each runtime gets the same template and scene, so that an object one client instantiates by name
// can be built by the other. The caller must have made rt the current runtime.
void Setup(Runtime& rt) {
    rt.GetTemplates().Register("Horse", [](GameObject& root) {
        auto& view = root.AddComponent<NetworkView>();
        root.AddComponent<Probe>();
        // The view observes the position sync, which gives stream messages for a Horse something
        // to reach.
        view.Observe(root.AddComponent<PositionSync>());
    });
    rt.GetSceneManager().Register("Net", [](Scene&) {
        GameObject& o = GameObject::Create("Scene");
        // This is the view id that the remote call in the fuzz loop looks up.
        o.AddComponent<NetworkView>().SetViewID(1);
        o.AddComponent<Probe>();
    });
    rt.GetSceneManager().LoadScene("Net");
}

// A server with its honest clients and rogue connections, already in play when the constructor
// returns. Members are destroyed in reverse order, so the links and runtimes go before the server
// they came from; keep server first.
struct World {
    RoomServer server;
    std::vector<std::unique_ptr<Runtime>> runtimes;
    std::shared_ptr<InterposedLink> interposed;
    std::vector<std::shared_ptr<Transport>> rogues;

    World() {
        for (int i = 0; i < kHonest; ++i) {
            auto rt = std::make_unique<Runtime>(RuntimeOptions{static_cast<std::uint64_t>(i + 1)});
            rt->Logs().echo = false;
            // Makes this runtime the current one while its scene and client are set up; the scope
            // ends with the loop pass.
            Runtime::Scope scope(*rt);
            Setup(*rt);
            Client& c = rt->Single<Client>();
            if (i == 0) {
                // The connector stores the link each time it runs, so after a reconnect Inject
                // feeds the new link, while frames still queued on the old one stay there.
                c.SetConnector([this] { return interposed = std::make_shared<InterposedLink>(server.Open()); });
            } else {
                c.SetConnector([this] { return server.Open(); });
            }
            c.Connect("1.0");
            runtimes.push_back(std::move(rt));
        }
        // Frames must pass between these requests: the clients need their connection before a room
        // is asked for, and the room must exist before the second client joins it.
        Step(2);
        ClientAt(0).CreateRoom("R", {8, true, true, 1.0});
        Step(2);
        ClientAt(1).JoinRoom("R");
        Step(2);
        {
            // Instantiate builds the object in the current runtime, so client 0's has to be in
            // scope.
            Runtime::Scope scope(*runtimes[0]);
            ClientAt(0).Instantiate("Horse", {}, Quaternion::identity);
        }
        for (int r = 0; r < kRogues; ++r) {
            // Rogues have no Client behind them: they send the greeting and the join by hand, back
            // to back, and the steps below let the server work through both.
            rogues.push_back(server.Open());
            rogues.back()->Send(wire::Encode(wire::Hello{"1.0", "Rogue", 0, 0}).bytes);
            rogues.back()->Send(wire::Encode(wire::JoinRoomRequest{"R", {}}).bytes);
        }
        Step(2);
    }
    net::Client& ClientAt(int i) { return runtimes[i]->Single<net::Client>(); }
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) {
            // The server goes first in each frame, so the clients step with what it has just sent
            // already on its way.
            server.Advance(kFrame);
            for (auto& rt : runtimes) rt->Step(kFrame);
            // The rogues read what reaches them, so that nothing piles up.
            for (auto& rogue : rogues)
                while (rogue->Receive()) {}
        }
    }
};

}

// Builds a fresh world for each input, so that no state carries over and a failing input can be
// replayed alone. The loop then reads one op byte per step until the input or the step limit runs
// out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World world;
    Input in({data, size});
    for (std::size_t step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const std::uint8_t op = in.Byte();
        // The top bit picks raw bytes or an encoded message, and the low three bits pick what
        // happens; the bits between are ignored. For example, 0x83 injects raw bytes into the
        // honest client's stream.
        const bool raw = op & 0x80;
        // Drawn before the op is looked at, so ops 5 to 7 also use up input for a frame that they
        // then drop.
        wire::Bytes bytes = raw ? in.Raw() : wire::Encode(in.Message()).bytes;
        switch (op & 0x07) {
        case 0:
        case 1:
        case 2: {
            // Ops 0 and 2 speak for rogue 0, op 1 for rogue 1.
            const std::size_t r = (op & 0x07) % kRogues;
            // A closed rogue is not opened again, so its later frames are dropped for the rest of
            // the input.
            if (world.rogues[r]->IsOpen()) world.rogues[r]->Send(std::move(bytes));
            break;
        }
        case 3:
        case 4:
            // Null until client 0's connector has run.
            if (world.interposed) world.interposed->Inject(std::move(bytes));
            break;
        case 5: {
            // An honest player acts: a remote call, a property, a leave or a reconnect.
            Runtime& rt = *world.runtimes[in.Byte() % kHonest];
            Runtime::Scope scope(rt);
            Client& c = rt.Single<Client>();
            switch (in.Byte() % 5) {
            case 0:
                // The lookup can come back null, in which case the step does nothing.
                if (NetworkView* v = c.FindView(1)) v->RPC("Note", static_cast<RpcTarget>(in.Byte() % kRpcTargetCount), "x");
                break;
            case 1: c.SetLocalPlayerProperties({{in.Text(), in.AnyValue()}}); break;
            case 2: c.LeaveRoom(in.Flag()); break;
            case 3:
                // Brings back a client that earlier steps disconnected or took out of the room, so
                // that later steps can again meet a seated player.
                if (!c.IsConnected()) c.ReconnectAndRejoin();
                else if (!c.InRoom()) c.JoinRoom("R");
                break;
            default: c.Instantiate("Horse", {}, Quaternion::identity); break;
            }
            break;
        }
        // Frames run only here and after the loop, so several sends and injections can pile up and
        // be met together in one step.
        default: world.Step(1 + in.Byte() % 4); break;
        }
    }
    // Lets the server and the clients handle what the last ops queued; without it, input that ends
    // in a send would go untested.
    world.Step(3);
    return 0;
}
