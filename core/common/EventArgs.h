#pragma once

namespace QuillmoorGames::Stallwend {

// The empty event data; events that carry data derive theirs from it.
struct EventArgs {};

}
