#include "engine/net/FrameReader.h"

namespace engine::net {

bool FrameReader::Append(std::span<const std::uint8_t> bytes) {
    if (Failed()) return false;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    Split();
    return !Failed();
}

void FrameReader::Split() {
    std::size_t pos = 0;
    while (pending_.size() - pos >= kPrefixBytes) {
        std::size_t size = 0;
        for (std::size_t i = 0; i < kPrefixBytes; ++i) size |= std::size_t{pending_[pos + i]} << (8 * i);
        if (size == 0 || size > kMaxFrameBytes) {
            error_ = "a frame of " + std::to_string(size) + " bytes (1 to " + std::to_string(kMaxFrameBytes) +
                     " are allowed)";
            pending_.clear();
            return;
        }
        if (pending_.size() - pos - kPrefixBytes < size) break;
        const auto body = pending_.begin() + static_cast<std::ptrdiff_t>(pos + kPrefixBytes);
        frames_.emplace_back(body, body + static_cast<std::ptrdiff_t>(size));
        pos += kPrefixBytes + size;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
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
