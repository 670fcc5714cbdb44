#pragma once

#include <array>
#include <string>
#include <string_view>

// The share pictures of the player-level post, one entry per player level (0 to 47): seven
// hosted pictures in a cycle; entry 0 is no address, so level 0 posts nothing.
class LevelUpImageURLDatabase {
public:
    static constexpr int ENTRIES = 48;
    static constexpr std::array<const char*, 7> PICTURES = {
        "https://images.stallwend.example/levelup/1.jpg", "https://images.stallwend.example/levelup/2.jpg",
        "https://images.stallwend.example/levelup/3.jpg", "https://images.stallwend.example/levelup/4.jpg",
        "https://images.stallwend.example/levelup/5.jpg", "https://images.stallwend.example/levelup/6.jpg",
        "https://images.stallwend.example/levelup/7.jpg"};

    LevelUpImageURLDatabase();

    std::array<std::string, ENTRIES> imageUrls;

    // The entry for a level; empty outside 0..47.
    std::string ForLevel(int level) const;
    // A well-formed absolute web address: a scheme, "://" and a host.
    static bool IsAbsoluteAddress(std::string_view text);
};
