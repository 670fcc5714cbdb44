/*
 * Turns messages into bytes and back. Each message type lists its members once in a static Fields
 * function, which is run with a Writer to encode and with a Reader to decode, so both directions
 * share one field order. Overloads of Write and Read then pick the layout from the member's type.
 * Both classes remember the first error instead of throwing, and Encode and Decode look at it at
 * the end and hand out no partial result.
 */
#include "engine/net/Wire.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::net::wire {

namespace {

// Indexed by the kind byte, so the names must stay in the order of Message's alternatives. A name
// too few still compiles and leaves a null pointer at the end of the table.
constexpr std::array<const char*, std::variant_size_v<Message>> kKindNames = {
    "Hello", "JoinLobbyRequest", "CreateRoomRequest", "JoinRoomRequest", "JoinRandomRequest",
    "LeaveRoomRequest", "SetPropertiesRequest", "SetRoomFlagsRequest", "RpcRequest", "InstantiateRequest",
    "DestroyRequest", "RemoveBufferedRequest", "StreamRequest", "PingRequest", "NickNameRequest",
    "DisconnectRequest", "Welcome", "Refused", "Dropped", "LobbyJoined", "RoomListUpdate", "OperationFailed",
    "RoomJoined", "RoomLeft", "PlayerEntered", "PlayerLeft", "PropertiesChanged", "RoomFlagsChanged", "RpcEvent",
    "InstantiateEvent", "DestroyEvent", "StreamEvent", "Pong", "NickNameChanged"};

// Interleaves the signs so that small negative numbers stay short as varints: 0, -1, 1, -2 become
// 0, 1, 2, 3. A plain cast would turn -1 into a five-byte number.
constexpr std::uint32_t ZigZag(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
// The low bit carries the sign: 3 gives 1 ^ 0xffffffff, which is -2.
constexpr std::int32_t UnZigZag(std::uint32_t v) {
    return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1));
}

class Writer {
public:
    // Most messages fit, so that one allocation holds the whole encoding.
    Writer() { bytes_.reserve(64); }

    // The comma fold writes the fields strictly left to right, and that order is the layout on the
    // wire.
    template <class... T>
    void operator()(const T&... fields) {
        (Write(fields), ...);
    }

    void Byte(std::uint8_t b) { bytes_.push_back(b); }
    // Keeps the first error. Writing goes on after it, and Encode throws the bytes away.
    void Fail(std::string error) {
        if (error_.empty()) error_ = std::move(error);
    }
    Bytes& bytes() { return bytes_; }
    const std::string& error() const { return error_; }

private:
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 goes out as
    // 0xAC 0x02.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    // Shifts instead of copying memory, so the bytes are little-endian on any host: 1.0f is 00 00
    // 80 3F.
    void Fixed(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Count(std::size_t n) {
        if (n > kMaxListLength) Fail("a list of " + std::to_string(n) + " entries is longer than the wire allows");
        Varint(n);
    }

    void Write(std::int32_t v) { Varint(ZigZag(v)); }
    void Write(std::uint64_t v) { Varint(v); }
    void Write(bool v) { Byte(v ? 1 : 0); }
    void Write(float v) {
        if (!std::isfinite(v)) Fail("a number that is not finite cannot be sent");
        Fixed(std::bit_cast<std::uint32_t>(v), 4);
    }
    void Write(double v) {
        if (!std::isfinite(v)) Fail("a number that is not finite cannot be sent");
        Fixed(std::bit_cast<std::uint64_t>(v), 8);
    }
    void Write(const std::string& s) {
        if (s.size() > kMaxStringBytes)
            Fail("a text of " + std::to_string(s.size()) + " bytes is longer than the wire allows");
        Varint(s.size());
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    void Write(const Vector3& v) { (*this)(v.x, v.y, v.z); }
    void Write(const Quaternion& q) { (*this)(q.x, q.y, q.z, q.w); }
    void Write(DisconnectCause c) { Write(static_cast<std::int32_t>(c)); }
    void Write(RpcTarget t) { Byte(static_cast<std::uint8_t>(t)); }
    void Write(RoomOperation o) { Byte(static_cast<std::uint8_t>(o)); }
    void Write(const RoomOptions& o) {
        if (o.maxPlayers < 0 || o.maxPlayers > kMaxPlayersLimit) Fail("a room's maximum players must be 0 to 255");
        (*this)(static_cast<std::int32_t>(o.maxPlayers), o.isOpen, o.isVisible, o.playerTtl);
    }
    void Write(const RoomInfo& r) {
        (*this)(r.name, static_cast<std::int32_t>(r.playerCount), static_cast<std::int32_t>(r.maxPlayers), r.isOpen,
                r.isVisible);
    }
    void Write(const PlayerRecord& p) { PlayerRecord::Fields(*this, p); }
    // The alternative's index, then its payload: the integer 5 is 00 0A, the text "hi" is 04 02 68
    // 69. Reordering Value's alternatives therefore changes the format.
    void Write(const Value& v) {
        Byte(static_cast<std::uint8_t>(v.index()));
        std::visit([this](const auto& x) { Write(x); }, v);
    }
    // The map yields its keys sorted and unique, so equal properties encode to equal bytes.
    void Write(const Properties& props) {
        Count(props.size());
        for (const auto& [key, value] : props) (*this)(key, value);
    }
    template <class T>
    void Write(const std::vector<T>& list) {
        Count(list.size());
        for (const T& item : list) Write(item);
    }

    Bytes bytes_;
    std::string error_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    template <class... T>
    void operator()(T&... fields) {
        (Read(fields), ...);
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    // The first error wins and records the position where it arose; later reads see ok() false and
    // do not advance.
    void Fail(std::string error) {
        if (error_.empty()) error_ = std::move(error) + " at byte " + std::to_string(pos_);
    }
    // After a failure this yields 0, so callers may finish their work on harmless zeros and test
    // ok() once.
    std::uint8_t Byte() {
        if (!ok()) return 0;
        if (pos_ >= bytes_.size()) {
            Fail("the message ends early");
            return 0;
        }
        return bytes_[pos_++];
    }

private:
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            if (!ok()) return 0;
            // Nine bytes have supplied 63 bits, so the tenth may add just one. A larger value
            // would lose bits in the shift, and a set continuation bit would ask for an eleventh
            // byte.
            if (shift == 63 && b > 1) {
                Fail("a number does not fit in 64 bits");
                return 0;
            }
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number does not fit in 64 bits");
        return 0;
    }
    std::uint64_t Fixed(int size) {
        if (!ok()) return 0;
        // Checked for the whole width at once, because the loop below indexes the input directly.
        if (remaining() < static_cast<std::size_t>(size)) {
            Fail("the message ends early");
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += size;
        return v;
    }
    // A list can hold no more entries than bytes are left, so a forged count cannot make
    // the reader reserve memory that the input does not back.
    std::size_t Count() {
        const std::uint64_t n = Varint();
        if (!ok()) return 0;
        // Relies on an entry taking at least one byte: a count of 5 with 3 bytes left fails here,
        // before any reserve.
        if (n > kMaxListLength || n > remaining()) {
            Fail("a list claims " + std::to_string(n) + " entries");
            return 0;
        }
        return static_cast<std::size_t>(n);
    }

    void Read(std::int32_t& v) {
        const std::uint64_t raw = Varint();
        // Tested before narrowing, or 2^32 would be cut down to 0 and accepted.
        if (raw > 0xffffffffu) Fail("an integer does not fit in 32 bits");
        v = ok() ? UnZigZag(static_cast<std::uint32_t>(raw)) : 0;
    }
    void Read(std::uint64_t& v) { v = Varint(); }
    void Read(bool& v) {
        const std::uint8_t b = Byte();
        // Refusing other non-zero bytes leaves exactly one encoding for true.
        if (b > 1) Fail("a flag is neither 0 nor 1");
        v = b == 1;
    }
    void Read(float& v) {
        v = std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4)));
        if (!std::isfinite(v)) Fail("a number is not finite");
    }
    void Read(double& v) {
        v = std::bit_cast<double>(Fixed(8));
        if (!std::isfinite(v)) Fail("a number is not finite");
    }
    void Read(std::string& s) {
        const std::uint64_t n = Varint();
        if (!ok()) return;
        // The length must be tested before assign, which reads straight from the input buffer.
        if (n > kMaxStringBytes || n > remaining()) {
            Fail("a text claims " + std::to_string(n) + " bytes");
            return;
        }
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
    }
    void Read(Vector3& v) { (*this)(v.x, v.y, v.z); }
    void Read(Quaternion& q) { (*this)(q.x, q.y, q.z, q.w); }
    void Read(DisconnectCause& c) {
        std::int32_t code = 0;
        Read(code);
        // The code is checked before the cast, so no undefined cause leaves the reader; a failed
        // read gives None.
        if (ok() && !IsKnownCause(code)) Fail("unknown disconnect cause " + std::to_string(code));
        c = ok() ? static_cast<DisconnectCause>(code) : DisconnectCause::None;
    }
    void Read(RpcTarget& t) {
        const std::uint8_t b = Byte();
        if (b >= kRpcTargetCount) Fail("unknown call target " + std::to_string(b));
        t = ok() ? static_cast<RpcTarget>(b) : RpcTarget::All;
    }
    void Read(RoomOperation& o) {
        const std::uint8_t b = Byte();
        if (b >= kRoomOperationCount) Fail("unknown room operation " + std::to_string(b));
        o = ok() ? static_cast<RoomOperation>(b) : RoomOperation::Join;
    }
    void Read(RoomOptions& o) {
        // Read into a plain integer first, so that the range is checked on the wire's own type.
        std::int32_t maxPlayers = 0;
        (*this)(maxPlayers, o.isOpen, o.isVisible, o.playerTtl);
        if (maxPlayers < 0 || maxPlayers > kMaxPlayersLimit) Fail("a room's maximum players is out of range");
        o.maxPlayers = maxPlayers;
    }
    void Read(RoomInfo& r) {
        std::int32_t count = 0, maxPlayers = 0;
        (*this)(r.name, count, maxPlayers, r.isOpen, r.isVisible);
        if (count < 0 || maxPlayers < 0 || maxPlayers > kMaxPlayersLimit) Fail("a room's player counts are out of range");
        r.playerCount = count;
        r.maxPlayers = maxPlayers;
    }
    void Read(PlayerRecord& p) { PlayerRecord::Fields(*this, p); }
    void Read(Value& v) {
        const std::uint8_t tag = Byte();
        if (!ok()) return;
        // The tag indexes the variant, so it must be below the number of alternatives; otherwise
        // no branch of ReadValue would match and the payload would be left unread.
        if (tag >= std::variant_size_v<Value>) {
            Fail("unknown value kind " + std::to_string(tag));
            return;
        }
        ReadValue(tag, v, std::make_index_sequence<std::variant_size_v<Value>>());
    }
    // Turns the run-time tag into a compile-time index. The fold tests each alternative, and the
    // one that matches is emplaced and then filled by the Read overload for its type. With tag 4
    // the value becomes an empty string and the text is read into it.
    template <std::size_t... I>
    void ReadValue(std::uint8_t tag, Value& v, std::index_sequence<I...>) {
        ((tag == I ? (void)(v.emplace<I>(), Read(std::get<I>(v))) : (void)0), ...);
    }
    void Read(Properties& props) {
        const std::size_t n = Count();
        for (std::size_t i = 0; i < n && ok(); ++i) {
            std::string key;
            Value value;
            (*this)(key, value);
            if (!ok()) return;
            // emplace leaves an existing key alone, so a repeated key is reported instead of being
            // silently dropped. This needs props to start empty, as it does in a freshly made
            // message.
            if (!props.emplace(std::move(key), std::move(value)).second) Fail("a property key appears twice");
        }
    }
    template <class T>
    void Read(std::vector<T>& list) {
        const std::size_t n = Count();
        // Cleared first, so the result holds just the entries read; the reserve is bounded by the
        // check in Count.
        list.clear();
        list.reserve(n);
        for (std::size_t i = 0; i < n && ok(); ++i) Read(list.emplace_back());
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Fills a fresh M and publishes it only when all its fields were read, so out stays empty after an
// error.
template <std::size_t I>
void DecodeKind(Reader& reader, std::optional<Message>& out) {
    using M = std::variant_alternative_t<I, Message>;
    M m;
    M::Fields(reader, m);
    if (reader.ok()) out.emplace(std::in_place_index<I>, std::move(m));
}

template <std::size_t... I>
constexpr auto MakeDecoders(std::index_sequence<I...>) {
    return std::array<void (*)(Reader&, std::optional<Message>&), sizeof...(I)>{&DecodeKind<I>...};
}

// One decoder per alternative in Message's order, so the kind byte selects its decoder by plain
// indexing.
constexpr auto kDecoders = MakeDecoders(std::make_index_sequence<std::variant_size_v<Message>>());

}

// Encodes into a scratch buffer and measures it, so the size follows the real format, count prefix
// included: no properties take one byte. Errors are ignored here.
std::size_t EncodedSize(const Properties& properties) {
    Writer writer;
    writer(properties);
    return writer.bytes().size();
}

const char* KindName(std::size_t kind) { return kind < kKindNames.size() ? kKindNames[kind] : "unknown"; }

EncodeResult Encode(const Message& message) {
    Writer writer;
    writer.Byte(static_cast<std::uint8_t>(message.index()));
    // visit supplies the concrete type, whose Fields function feeds its members to the writer
    // after the kind byte.
    std::visit([&](const auto& m) { std::remove_cvref_t<decltype(m)>::Fields(writer, m); }, message);
    // The size is known only once all is written, and an earlier error takes precedence over it.
    if (writer.error().empty() && writer.bytes().size() > kMaxMessageBytes)
        writer.Fail("a message of " + std::to_string(writer.bytes().size()) + " bytes is larger than the wire allows");
    EncodeResult result;
    if (!writer.error().empty()) {
        result.error = std::string(KindName(message.index())) + ": " + writer.error();
        return result;
    }
    result.bytes = std::move(writer.bytes());
    return result;
}

DecodeResult Decode(std::span<const std::uint8_t> bytes) {
    DecodeResult result;
    if (bytes.empty()) {
        result.error = "an empty message";
        return result;
    }
    if (bytes.size() > kMaxMessageBytes) {
        result.error = "a message of " + std::to_string(bytes.size()) + " bytes is larger than the wire allows";
        return result;
    }
    Reader reader(bytes);
    const std::uint8_t kind = reader.Byte();
    // Must come before the table lookup, which does not check its index.
    if (kind >= kDecoders.size()) {
        result.error = "unknown message kind " + std::to_string(kind);
        return result;
    }
    kDecoders[kind](reader, result.message);
    // Leftover bytes mean that the two sides disagree about the layout, so the message is refused
    // although its fields were read.
    if (reader.ok() && reader.remaining() != 0)
        reader.Fail(std::to_string(reader.remaining()) + " bytes follow the end of the message");
    if (!reader.ok()) {
        // The decoder may already have stored a message when trailing bytes are found, so it is
        // removed to keep message and error exclusive.
        result.message.reset();
        result.error = std::string(KindName(kind)) + ": " + reader.error();
    }
    return result;
}

}
