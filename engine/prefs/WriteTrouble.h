#pragma once

namespace engine::prefs {

// Why the durable store's latest changes wait in memory instead of on the disk. Those of a
// disk that is full, turned read-only or failing are written with the next change that can
// be, and when the game ends; a database opened read-only and a store kept in memory only
// write nothing before the game ends.
enum class WriteTrouble { None = 0, DiskFull = 1, ReadOnly = 2, Failing = 3, OpenedReadOnly = 4, MemoryOnly = 5 };

}
