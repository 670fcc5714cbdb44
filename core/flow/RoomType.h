#pragma once

namespace QuillmoorGames::Stallwend {

// The kind of room a scene plays in; a room's name begins with the member's name, which is
// the only record of its type.
enum class RoomType { MAIN = 0, RACE = 1, START = 2, INVALID = 3 };

}
