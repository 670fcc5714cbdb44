#pragma once

#include "core/flow/RoomType.h"

#include <array>
#include <string>
#include <string_view>

namespace QuillmoorGames::Stallwend {

// Room names: "<TYPE> <six digits> <display name>" for listed rooms, nine random characters
// for private one-player rooms (whose type reads INVALID, so they are never listed or joined).
class RoomNameUtility {
public:
    static constexpr std::array<const char*, 14> RandomRoomNameList{
        "Horse Lovers Room", "Pony Room",       "Mustang Room",     "Wild and Free", "Beautiful Horses",
        "Horsing Around",    "Valiant Horses",  "Happy Hooves",     "The Explorers", "Decorative Horses",
        "Show Horses",       "Wild Horses",     "Hungry Horses",    "Humble Horses"};
    static constexpr int SOLO_ROOM_NAME_LENGTH = 9;

    static std::string CreateFullRoomName(std::string_view displayName, RoomType type);
    static std::string GetRoomTypeString(RoomType type);
    // A number in 0..999999 written with six digits, leading zeros kept.
    static std::string CreateRandomRoomID();
    static std::string GetDisplayRoomName(std::string_view roomName);
    static RoomType GetRoomType(std::string_view roomName);
    static std::string GetRandomDisplayName();
    static std::string GetRandomRoomName(RoomType type);
    static std::string GetRandomRoomString();
};

}
