#pragma once

namespace QuillmoorGames::Stallwend {

// The kind of race the race scene is loaded for; stored as the plain int "gamemode".
enum class GameMode { FreeRun = 0, Network = 1, AI = 2 };

}
