#pragma once

namespace engine::prefs {

// Why the durable store's latest changes wait in memory instead of on the disk. They are
// written with the next change that can be, and when the game ends.
enum class WriteTrouble { None = 0, DiskFull = 1, ReadOnly = 2, Failing = 3 };

}
