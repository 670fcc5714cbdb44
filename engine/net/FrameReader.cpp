#include "engine/net/FrameReader.h"

#include <algorithm>

namespace engine::net {

namespace {
// The first allocation of a body that arrives in pieces; it doubles from there, up to the frame's length.
constexpr std::size_t kFirstPiece = 4096;
}

bool FrameReader::Append(std::span<const std::uint8_t> bytes) {
    if (Failed()) return false;
    while (!bytes.empty()) {
        if (prefixHave_ < kPrefixBytes) {
            const std::size_t take = std::min(kPrefixBytes - prefixHave_, bytes.size());
            std::copy_n(bytes.begin(), take, prefix_.begin() + static_cast<std::ptrdiff_t>(prefixHave_));
            prefixHave_ += take;
            bytes = bytes.subspan(take);
            if (prefixHave_ < kPrefixBytes) break;
            if (!TakeLength()) return false;
            // A frame that arrived whole is copied once, straight from what arrived.
            if (body_.empty() && bytes.size() >= length_) {
                Finish(wire::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length_)));
                bytes = bytes.subspan(length_);
                continue;
            }
        }
        const std::size_t take = std::min(length_ - body_.size(), bytes.size());
        Grow(take);
        body_.insert(body_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
        bytes = bytes.subspan(take);
        if (body_.size() == length_) Finish(std::move(body_));
    }
    return true;
}

bool FrameReader::TakeLength() {
    length_ = 0;
    for (std::size_t i = 0; i < kPrefixBytes; ++i) length_ |= std::size_t{prefix_[i]} << (8 * i);
    if (length_ != 0 && length_ <= kMaxFrameBytes) return true;
    Fail("a frame of " + std::to_string(length_) + " bytes (1 to " + std::to_string(kMaxFrameBytes) + " are allowed)");
    return false;
}

// Doubling, so that a body in many pieces is not copied for each, but never beyond its
// length: what is held stays within twice what arrived (or the first piece) and within the frame.
void FrameReader::Grow(std::size_t more) {
    const std::size_t needed = body_.size() + more;
    if (needed <= body_.capacity()) return;
    body_.reserve(std::min(length_, std::max({needed, 2 * body_.capacity(), kFirstPiece})));
}

void FrameReader::Finish(wire::Bytes body) {
    frames_.push_back(std::move(body));
    body_ = {};
    prefixHave_ = 0;
    ++finished_;
}

void FrameReader::Fail(const std::string& why) {
    error_ = why;
    body_ = {};
    prefixHave_ = 0;
}

std::optional<wire::Bytes> FrameReader::Next() {
    if (frames_.empty()) return std::nullopt;
    wire::Bytes frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

std::array<std::uint8_t, FrameReader::kPrefixBytes> FrameReader::Prefix(std::size_t size) {
    std::array<std::uint8_t, kPrefixBytes> prefix{};
    for (std::size_t i = 0; i < kPrefixBytes; ++i) prefix[i] = static_cast<std::uint8_t>(size >> (8 * i));
    return prefix;
}

}
